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
        "https://a.example,b",  // a comma makes a list of it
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
