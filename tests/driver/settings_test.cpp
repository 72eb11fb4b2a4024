// The settings reader on temporary config folders: what is kept, what is dropped and said.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "settings/settings.h"

namespace corvalund {
namespace {

// Points XDG_CONFIG_HOME at a fresh folder for one test, and back afterwards.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The value is copied into a string before setenv runs, since a change to the environment
        // may invalidate the pointer getenv returned. saved_ stays empty when the variable was not
        // set at all.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            saved_ = old;
        }
        setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        // A variable that was unset is removed again rather than set to an empty string, so later
        // tests in the same process find the environment as it was.
        if (saved_) {
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Each write goes to a file of its own name, so no cached copy of an earlier one is read.
    void write(const QByteArray& contents) {
        // The path is the same on every call, and mkpath also succeeds when the folder is already
        // there, so one test can write many times. Truncate clears what the earlier case left.
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("corvalund")));
        QFile file(dir_.path() + QStringLiteral("/corvalund/corvalund.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed as it goes out of scope here, so a read() after this call
        // finds the whole contents on disk.
        file.write(contents);
    }

    // The stream is emptied first, so warnings() and warningLines() speak of the latest read
    // alone. A test must therefore check them before it reads again.
    Settings read() {
        warnings_.str({});
        return readSettings(warnings_);
    }
    [[nodiscard]] std::string warnings() const { return warnings_.str(); }
    // Counts line breaks, which equals the number of warnings as long as each one ends its line.
    [[nodiscard]] int warningLines() const {
        const std::string w = warnings_.str();
        return static_cast<int>(std::count(w.begin(), w.end(), '\n'));
    }

    // The path in the spelling the warnings are expected to use, for tests that compare a whole
    // warning.
    [[nodiscard]] std::string file() const {
        return QDir::toNativeSeparators(dir_.path() + QStringLiteral("/corvalund/corvalund.conf"))
            .toStdString();
    }

    // Each test gets a new fixture object and so a new folder, which is deleted with its contents
    // when the object goes.
    QTemporaryDir dir_;

private:
    std::optional<std::string> saved_;
    std::ostringstream warnings_;
};

// Nothing is written here, so even the corvalund folder is missing. That is the ordinary first run
// and must stay silent.
TEST_F(SettingsFile, NoFileGivesTheDefaultSiteAndNoCheats) {
    const Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>(kDefaultSite));
    EXPECT_EQ(s.cheatPassword, std::nullopt);
    EXPECT_EQ(warnings(), "");
}

TEST_F(SettingsFile, KeepsAGoodSiteAndPassword) {
    write("[General]\nsite=http://realm.example.org:8080/games\ncheat_password=dragonet\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>("http://realm.example.org:8080/games"));
    EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet"));
    EXPECT_EQ(warnings(), "");
}

TEST_F(SettingsFile, KeepsGamesAndNotifiesOnlyWhenAskedPlainly) {
    EXPECT_FALSE(read().keepGames);
    EXPECT_FALSE(read().notify);
    // The pointer to member lets one loop run the same cases over both switches; otherwise is the
    // end of the warning that tells what the switch falls back to.
    struct Flag {
        const char* key;
        bool Settings::*field;
        const char* otherwise;
    };
    struct Case {
        const char* value;
        bool on;
        bool warned;
    };
    for (const Flag f : {Flag{"keep_games", &Settings::keepGames, "games are not kept"},
                         Flag{"notify", &Settings::notify, "the desktop is not told"}}) {
        // An unclear value counts as false and is warned about: keep_games=yes reads as false and
        // says "games are not kept". An empty value is warned about too, while a missing key, as
        // in the two reads above, just leaves the switch off.
        for (const Case c : {Case{"true", true, false}, Case{"false", false, false},
                             Case{"yes", false, true}, Case{"", false, true}}) {
            write(QByteArray("[General]\n") + f.key + "=" + c.value + "\n");
            EXPECT_EQ(read().*f.field, c.on) << f.key << "=" << c.value;
            EXPECT_EQ(warnings(), c.warned ? std::string("corvalund: the ") + f.key +
                                                 " setting is neither true nor false; " +
                                                 f.otherwise + "\n"
                                           : "")
                << f.key << "=" << c.value;
        }
    }
}

// A missing key and an empty one differ: without the key the default site is used in silence,
// while `site=` gives no site and a warning.
TEST_F(SettingsFile, AMissingSiteKeyMeansTheDefaultSite) {
    write("[General]\ncheat_password=dragonet\n");
    EXPECT_EQ(read().site, std::optional<std::string>(kDefaultSite));
    EXPECT_EQ(warnings(), "");
}

TEST_F(SettingsFile, DropsASiteThatIsNoWebAddress) {
    const char* bad[] = {
        "/home/player/index.html", "file:///etc/passwd", "javascript:alert(1)", "data:text/html,hi",
        "not an address",          "https://",           "ftp://example.org",   "",
        "https://exa mple.org",
        "https://a.example,b",  // no host has a comma
    };
    // A bad site leaves no site at all and does not fall back to the default. The password on the
    // next line must survive, and exactly one warning is due for each file.
    for (const char* site : bad) {
        write(QByteArray("[General]\nsite=") + site + "\ncheat_password=dragonet\n");
        const Settings s = read();
        EXPECT_EQ(s.site, std::nullopt) << site;
        EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet")) << site;
        EXPECT_EQ(warningLines(), 1) << site;
        EXPECT_NE(warnings().find("links will open nothing"), std::string::npos) << site;
    }
}

// Each value is the whole rest of its line: the site opened is the one written, and a site
// that cannot be taken is dropped with the reason.
TEST_F(SettingsFile, ReadsEachValueAsWritten) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* site;     // nullptr: dropped
        const char* warning;  // the one line said, or "" for none
    };
    const char* const dropped = nullptr;
    // 22 bytes of address and 3000 of path make 3022, past the limit of 2048 for a site but far
    // below the 16384 at which a whole line is skipped.
    const QByteArray longSite = "https://a.example.org/" + QByteArray(3000, 'a');
    // A semicolon or hash starts a comment at the head of a line but is plain text inside a value.
    // Quotes are taken off as a pair around the whole value; a lone one stays, so that value no
    // longer begins with http. A key ahead of any section counts as one under [General].
    const Case cases[] = {
        {"a semicolon", "[General]\nsite=https://a.example.org/p;x=1\n",
         "https://a.example.org/p;x=1", ""},
        {"a comma", "[General]\nsite=https://a.example.org/p?x=1,2\n",
         "https://a.example.org/p?x=1,2", ""},
        {"a hash", "[General]\nsite=https://a.example.org/p#top\n", "https://a.example.org/p#top",
         ""},
        {"blanks around key and value", "[General]\n  site =\t https://a.example.org/p  \n",
         "https://a.example.org/p", ""},
        {"outer quotes", "[General]\nsite=\"https://a.example.org/p;x=1\"\n",
         "https://a.example.org/p;x=1", ""},
        {"quotes inside are kept", "[General]\nsite=https://a.example.org/\"q\"\n", dropped,
         "corvalund: the site setting is not a valid address: invalid path (character '\"' not "
         "permitted); the links will open nothing\n"},
        {"a lone quote is kept", "[General]\nsite=\"https://a.example.org/\n", dropped,
         "corvalund: the site setting is not an http or https address; the links will open "
         "nothing\n"},
        {"no section", "site=https://a.example.org/\n", "https://a.example.org/", ""},
        {"a lowercase section, CRLF endings and a byte-order mark",
         "\xEF\xBB\xBF[general]\r\nsite=https://a.example.org/\r\n", "https://a.example.org/", ""},
        {"another section's key", "[Other]\nsite=https://a.example.org/\n", kDefaultSite, ""},
        {"comments", "; my realm\n# site=https://old.example\n[General]\n;site=https://b.example\n",
         kDefaultSite, ""},
        {"the last line of a key wins",
         "[General]\nsite=https://a.example.org/\nsite=https://b.example.org/\n",
         "https://b.example.org/", ""},
        {"an empty site", "[General]\nsite=\n", dropped,
         "corvalund: the site setting is empty; the links will open nothing\n"},
        {"no host", "[General]\nsite=https://\n", dropped,
         "corvalund: the site setting names no host; the links will open nothing\n"},
        {"another scheme", "[General]\nsite=ftp://a.example.org/\n", dropped,
         "corvalund: the site setting is not an http or https address; the links will open "
         "nothing\n"},
        {"far too long", "[General]\nsite=" + longSite + "\n", dropped,
         "corvalund: the site setting is too long (more than 2048 bytes); the links will open "
         "nothing\n"},
    };
    for (const Case& c : cases) {
        write(c.file);
        const Settings s = read();
        // The null pointer has to be tested before a std::string is built from it, as that
        // construction is undefined for null.
        EXPECT_EQ(s.site, c.site == nullptr ? std::nullopt : std::optional<std::string>(c.site))
            << c.what;
        // The whole text is compared, so an extra warning fails the case as surely as a wrong one.
        EXPECT_EQ(warnings(), c.warning) << c.what;
    }
}

TEST_F(SettingsFile, SkipsALineThatIsNoSettingAndSaysWhere) {
    // The bad lines are 3 (`hello`), 4 (`=x`, whose key is empty) and 6 (`bye`). The first is
    // named by its number and the other two are only counted.
    write("[General]\nsite=https://a.example.org/\nhello\n=x\ncheat_password=dragonet\nbye\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>("https://a.example.org/"));
    EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet"));
    EXPECT_EQ(warnings(), "corvalund: the settings file " + file() +
                              ", line 3: neither a [section] nor KEY=VALUE; it is skipped, and 2 "
                              "more such lines\n");
}

// One bad byte costs its own line only: the site and the password around it still count.
TEST_F(SettingsFile, SkipsALineThatIsNotTextAlone) {
    struct Case {
        const char* what;
        QByteArray line;
    };
    // The NUL case needs its explicit size: 22 characters and the zero byte make 23, and without
    // it the array would end before the zero. The truncated sequence lacks its third byte, and the
    // overlong form spells a slash in two bytes, which UTF-8 forbids.
    const Case cases[] = {
        {"a NUL byte", QByteArray("site=https://x.example\0", 23)},
        {"a byte that is not UTF-8", "cheat_password=caf\xe9tier"},
        {"a truncated sequence", "\xe2\x82"},
        {"an overlong form", "site=https://\xc0\xaf.example"},
    };
    for (const Case& c : cases) {
        write("[General]\nsite=https://a.example.org/\n" + c.line +
              "\r\ncheat_password=dragonet\n");
        const Settings s = read();
        EXPECT_EQ(s.site, std::optional<std::string>("https://a.example.org/")) << c.what;
        EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet")) << c.what;
        EXPECT_EQ(warnings(), "corvalund: the settings file " + file() +
                                  ", line 3: not UTF-8 text; it is skipped\n")
            << c.what;
    }
    // A file of binary says one line, not one per line.
    write("[General]\n" + QByteArray(2000, '\xff') + "\n\xfe\n" + QByteArray(3, '\0') +
          "\nsite=https://b.example/\n");
    EXPECT_EQ(read().site, std::optional<std::string>("https://b.example/"));
    EXPECT_EQ(warnings(), "corvalund: the settings file " + file() +
                              ", line 2: not UTF-8 text; it is skipped, and 2 more such lines\n");
}

TEST_F(SettingsFile, AKeyThatIsNoSettingIsSaidWithTheKnownOnes) {
    write(
        "[General]\nSITE=https://a.example.org/\nsi te=https://b.example.org/\n"
        "cheat_pasword=dragonet\nkeep_games=true\n[Other]\ncolour=blue\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>(kDefaultSite));
    EXPECT_EQ(s.cheatPassword, std::nullopt);
    EXPECT_TRUE(s.keepGames);
    const std::string known =
        " (the settings are site, cheat_password, keep_games and notify); it is ignored\n";
    const std::string at = "corvalund: the settings file " + file() + ", line ";
    // Another section's keys are not the game's to judge; the password's value is never said.
    EXPECT_EQ(warnings(), at + "2: unknown setting \"SITE\"" + known + at +
                              "3: unknown setting \"si te\"" + known + at +
                              "4: unknown setting \"cheat_pasword\"" + known);
}

TEST_F(SettingsFile, UnknownKeysAreShownSafelyAndDoNotFlood) {
    // The bytes c2 9b are valid UTF-8 for a control character, so the line passes as text and its
    // key reaches the warning, where that character and the escape each become a question mark.
    // The second key has 40 letters, and 32 of them are shown.
    QByteArray file = "[General]\n\x1b[31mred\xc2\x9b=1\n" + QByteArray(40, 'k') + "=1\n";
    for (int i = 0; i < 500; ++i) {
        file += "x=1\n";
    }
    write(file);
    read();
    // There are 502 unknown keys: the first three get a line each and the fourth line sums up the
    // other 499, so a broken file cannot fill the terminal.
    EXPECT_EQ(warningLines(), 4) << warnings();
    EXPECT_NE(warnings().find("line 2: unknown setting \"?[31mred?\""), std::string::npos)
        << warnings();
    EXPECT_NE(warnings().find("line 3: unknown setting \"" + std::string(32, 'k') + "...\""),
              std::string::npos)
        << warnings();
    EXPECT_NE(warnings().find(" has 499 more unknown settings; they are ignored\n"),
              std::string::npos)
        << warnings();
}

TEST_F(SettingsFile, DropsABadPasswordWithoutSayingIt) {
    const char* bad[] = {"dragon",
                         "dragonets",
                         "Dragonet",
                         "drag0net",
                         "drägonet",
                         "dragonet "
                         "x",
                         "@Variant(\\0\\0\\0\\x7f)"};
    // The quotes around each value are taken off by the reader, so they keep the inner blank
    // without being part of the password. The last value looks like a serialized QSettings value
    // and must be treated as ordinary text.
    for (const char* password : bad) {
        write(QByteArray("[General]\ncheat_password=\"") + password + "\"\n");
        const Settings s = read();
        EXPECT_EQ(s.cheatPassword, std::nullopt) << password;
        EXPECT_EQ(warningLines(), 1) << password;
        EXPECT_NE(warnings().find("cheats are off"), std::string::npos) << password;
        // Several of these passwords begin with "drag", so finding it in the warning would mean
        // that the secret had been printed.
        EXPECT_EQ(warnings().find("drag"), std::string::npos) << password;
    }
}

// Both lines are short enough to be read, so each value is judged by its own setting and gives its
// own warning, two in all. The run of b's must not show up, as it is the password.
TEST_F(SettingsFile, OverlongValuesAreDropped) {
    write("[General]\nsite=https://example.org/" + QByteArray(3000, 'a') +
          "\ncheat_password=" + QByteArray(3000, 'b') + "\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::nullopt);
    EXPECT_EQ(s.cheatPassword, std::nullopt);
    EXPECT_EQ(warningLines(), 2);
    EXPECT_EQ(warnings().find("bbbbbbbb"), std::string::npos);
}

// A file that cannot be read is taken as missing, and the player is told why.
TEST_F(SettingsFile, AFileThatCannotBeReadIsSaidWithTheReason) {
    const QString path = dir_.path() + QStringLiteral("/corvalund/corvalund.conf");
    const std::string native = path.toStdString();
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("corvalund")));
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and get the path
        // as an argument.
        void (*make)(const std::string& path);
        const char* reason;
    };
    // The reasons are the system's own error texts, apart from the pipe's. Opening a pipe for
    // reading normally blocks until a writer comes, so a reader that did not check the file type
    // would hang this test. A link to nothing is warned about, though a file that is simply
    // missing is not.
    const Case cases[] = {
        {"a symlink loop",
         [](const std::string& p) { ASSERT_EQ(symlink(p.c_str(), p.c_str()), 0); },
         "Too many levels of symbolic links"},
        {"a symlink to nothing",
         [](const std::string& p) { ASSERT_EQ(symlink((p + ".gone").c_str(), p.c_str()), 0); },
         "No such file or directory"},
        {"a folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); },
         "Is a directory"},
        {"a pipe, which is not waited on",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a plain file"},
    };
    for (const Case& c : cases) {
        c.make(native);
        const Settings s = read();
        EXPECT_EQ(s.site, std::optional<std::string>(kDefaultSite)) << c.what;
        EXPECT_EQ(warnings(), "corvalund: cannot read the settings file " + native + ": " +
                                  c.reason + "; using the default settings\n")
            << c.what;
        // The name must be free before the next case, because symlink, mkdir and mkfifo all fail
        // on an existing one. remove takes the links and the pipe, rmdir the folder.
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path)) << c.what;
    }
    // A missing folder above the file is no file at all.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("corvalund")));
    read();
    EXPECT_EQ(warnings(), "");
}

// A file past 64 KiB was dropped whole: one line of 100 MB cost the site and the password.
TEST_F(SettingsFile, ALineTooLongIsSkippedAlone) {
    write("[General]\nsite=https://a.example.org/\nsite=" + QByteArray(100 << 20, 'x') +
          "\ncheat_password=dragonet\n");
    Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>("https://a.example.org/"));
    EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet"));
    EXPECT_EQ(warnings(), "corvalund: the settings file " + file() +
                              ", line 3: longer than any setting (more than 16384 bytes); it is "
                              "skipped\n");

    // The file is read a piece at a time: a CRLF split between two pieces is one line break.
    QByteArray split = "[General]\n";
    while (split.size() < 64 * 1024 - 100) {
        split += "# " + QByteArray(97, 'c') + "\n";
    }
    split +=
        "#" + QByteArray(64 * 1024 - split.size() - 2, 'c') + "\r\nhello\nsite=https://b.example/";
    write(split);
    s = read();
    EXPECT_EQ(s.site, std::optional<std::string>("https://b.example/"));
    // The site line has no line break, so the last one in the file ends `hello` and their count is
    // its line number: 658 here. A split CRLF taken as two breaks would report 659.
    const int hello = static_cast<int>(split.count('\n'));
    EXPECT_EQ(warnings(), "corvalund: the settings file " + file() + ", line " +
                              std::to_string(hello) +
                              ": neither a [section] nor KEY=VALUE; it is skipped\n");
}

}  // namespace
}  // namespace corvalund
