// The settings reader on temporary config folders: what is kept, what is dropped and said.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
            saved_ = old;
        }
        setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Each write goes to a file of its own name, so no cached copy of an earlier one is read.
    void write(const QByteArray& contents) {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("corvalund")));
        QFile file(dir_.path() + QStringLiteral("/corvalund/corvalund.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    Settings read() {
        warnings_.str({});
        return readSettings(warnings_);
    }
    [[nodiscard]] std::string warnings() const { return warnings_.str(); }
    [[nodiscard]] int warningLines() const {
        const std::string w = warnings_.str();
        return static_cast<int>(std::count(w.begin(), w.end(), '\n'));
    }

    QTemporaryDir dir_;

private:
    std::optional<std::string> saved_;
    std::ostringstream warnings_;
};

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

TEST_F(SettingsFile, KeepsGamesOnlyWhenAskedPlainly) {
    EXPECT_FALSE(read().keepGames);
    struct Case {
        const char* value;
        bool keep;
        bool warned;
    };
    for (const Case c : {Case{"true", true, false}, Case{"false", false, false},
                         Case{"yes", false, true}, Case{"", false, true}}) {
        write(QByteArray("[General]\nkeep_games=") + c.value + "\n");
        EXPECT_EQ(read().keepGames, c.keep) << c.value;
        EXPECT_EQ(warnings(), c.warned ? "corvalund: the keep_games setting is neither true nor "
                                         "false; games are not kept\n"
                                       : "")
            << c.value;
    }
}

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
    const QByteArray longSite = "https://a.example.org/" + QByteArray(3000, 'a');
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
        EXPECT_EQ(s.site, c.site == nullptr ? std::nullopt : std::optional<std::string>(c.site))
            << c.what;
        EXPECT_EQ(warnings(), c.warning) << c.what;
    }
}

TEST_F(SettingsFile, SkipsALineThatIsNoSettingAndSaysWhere) {
    write("[General]\nsite=https://a.example.org/\nhello\n=x\ncheat_password=dragonet\nbye\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::optional<std::string>("https://a.example.org/"));
    EXPECT_EQ(s.cheatPassword, std::optional<std::string>("dragonet"));
    EXPECT_EQ(warningLines(), 1);
    EXPECT_NE(warnings().find("line 3 of the settings file "), std::string::npos) << warnings();
    EXPECT_NE(warnings().find(" is neither a [section] nor KEY=VALUE; it is skipped, and 2 more "
                              "such lines\n"),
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
    for (const char* password : bad) {
        write(QByteArray("[General]\ncheat_password=\"") + password + "\"\n");
        const Settings s = read();
        EXPECT_EQ(s.cheatPassword, std::nullopt) << password;
        EXPECT_EQ(warningLines(), 1) << password;
        EXPECT_NE(warnings().find("cheats are off"), std::string::npos) << password;
        EXPECT_EQ(warnings().find("drag"), std::string::npos) << password;
    }
}

TEST_F(SettingsFile, OverlongValuesAreDropped) {
    write("[General]\nsite=https://example.org/" + QByteArray(3000, 'a') +
          "\ncheat_password=" + QByteArray(3000, 'b') + "\n");
    const Settings s = read();
    EXPECT_EQ(s.site, std::nullopt);
    EXPECT_EQ(s.cheatPassword, std::nullopt);
    EXPECT_EQ(warningLines(), 2);
    EXPECT_EQ(warnings().find("bbbbbbbb"), std::string::npos);
}

TEST_F(SettingsFile, UnreadableOrBinaryFilesCountAsMissing) {
    const QByteArray binary("[General]\nsite=https://x.example\0\xff\xfe", 35);
    const QByteArray latin1("[General]\ncheat_password=caf\xe9tier\n");
    const QByteArray huge = "[General]\n" + QByteArray(200 * 1024, '#');
    for (const QByteArray& contents : {binary, latin1, huge}) {
        write(contents);
        const Settings s = read();
        EXPECT_EQ(s.site, std::optional<std::string>(kDefaultSite));
        EXPECT_EQ(s.cheatPassword, std::nullopt);
        EXPECT_EQ(warningLines(), 1);
    }
    // A folder where the file should be.
    QFile::remove(dir_.path() + QStringLiteral("/corvalund/corvalund.conf"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("corvalund/corvalund.conf")));
    EXPECT_EQ(read().site, std::optional<std::string>(kDefaultSite));
    EXPECT_EQ(warningLines(), 1);
}

}  // namespace
}  // namespace corvalund
