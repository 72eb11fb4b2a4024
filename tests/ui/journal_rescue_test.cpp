// Quit with part of the game not in its journal, on a real disk that is full: the box names the
// cause, and the game goes into another file, into its own once there is room, or is given up
// with a status that says so; what the journal already held is never lost.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/corvalund.h"
#include "journal/recorder.h"
#include "script/dump.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/journal/mounted.h"
#include "ui/session.h"

namespace corvalund::ui {
namespace {

using testing_mount::Mounted;

std::string contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The game as played, but for the status bar's clock, which a resumed game sets to the wall's.
std::string asPlayed(const Game& game) {
    std::string all;
    script::dumpGame(game, all);
    std::string out;
    for (std::string_view rest = all; !rest.empty();) {
        const std::size_t end = rest.find('\n') + 1;
        if (!rest.substr(0, end).starts_with("frmMain1.StatusBar1.Panel1 ")) {
            out += rest.substr(0, end);
        }
        rest.remove_prefix(end);
    }
    return out;
}

// Presses one button of each box as it opens, in order, and keeps what each box said.
class Answers {
public:
    explicit Answers(std::vector<std::function<QString()>> steps) : steps_(std::move(steps)) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible() || next_ >= steps_.size()) {
                return;
            }
            said.push_back(box->text() + QLatin1Char('\n') + box->informativeText());
            const QString pressed = steps_[next_++]();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == pressed) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << pressed.toStdString();
            box->done(0);
        });
        poll_.start();
    }
    std::vector<QString> said;

private:
    std::vector<std::function<QString()>> steps_;
    std::size_t next_ = 0;
    QTimer poll_;
};

QString press(const char* text) {
    return QString::fromUtf8(text);
}

class QuitOnAFullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(diskPath()));
        disk = std::make_unique<Mounted>(diskPath(), "size=64k");
        if (!disk->refused().empty()) {
            GTEST_SKIP() << "no tmpfs can be mounted here: " << disk->refused();
        }
        SessionOptions options;
        options.record = journal();
        std::ostringstream err;
        session = Session::open(options, Settings{}, err, [this] { return realMs; });
        ASSERT_TRUE(session) << err.str();
        session->onEnded = [this] { ended = true; };
        session->begin();
        Corvalund& game = session->game();
        for (const char c : std::string_view("Ann")) {
            game.input().typeChar(game.frmGamestart().txtRuler, static_cast<unsigned char>(c));
        }
        for (const char c : std::string_view("Vale")) {
            game.input().typeChar(game.frmGamestart().txtRealm, static_cast<unsigned char>(c));
        }
        game.input().click(game.frmGamestart().cmdStart);
        pass(20'000);
        // The disk fills up, the journal's last page too; the game goes on, 13 s of it and some
        // orders kept only in memory.
        Mounted::fill(filler());
        for (int i = 0; i < 1000 && !session->recorder()->unwritten(); ++i) {
            pass(100);
            game.input().click(i % 2 == 0 ? game.frmMain1().lblBuildings
                                          : game.frmMain1().lblOverview);
        }
        ASSERT_TRUE(session->recorder()->unwritten());
        written = contents(journal());
        pass(5'000);
        game.input().click(game.frmMain1().lblBuildings);
        pass(8'000);
        game.input().click(game.frmMain1().lblOverview);
        ASSERT_EQ(contents(journal()), written);
        left = asPlayed(game);
    }

    void pass(std::int64_t ms) {
        realMs += ms;
        session->clock().catchUp();
    }
    void quit() {
        testing::internal::CaptureStderr();
        session->game().input().click(session->game().frmMain1().lblQuit);
        ASSERT_TRUE(ended);
        status = session->exitStatus();
        session.reset();
        errors = testing::internal::GetCapturedStderr();
    }
    // The game the journal at path takes up.
    std::string resumedFrom(const QString& path) {
        SessionOptions options;
        options.resume = path;
        std::ostringstream err;
        auto again = Session::open(options, Settings{}, err, [] { return std::int64_t{0}; });
        EXPECT_TRUE(again) << err.str();
        return again ? asPlayed(again->game()) : std::string();
    }

    [[nodiscard]] QString diskPath() const { return dir.filePath(QStringLiteral("disk")); }
    [[nodiscard]] QString journal() const { return diskPath() + QStringLiteral("/realm.cvs"); }
    [[nodiscard]] QString filler() const { return diskPath() + QStringLiteral("/filler"); }

    QTemporaryDir dir;
    std::unique_ptr<Mounted> disk;
    std::unique_ptr<Session> session;
    std::int64_t realMs = 0;
    bool ended = false;
    int status = -1;      // the program's exit status
    std::string written;  // the journal as the disk filled up
    std::string left;     // the game as the player quit it
    std::string errors;
};

// The window closed at once and the program ended with 0; standard error alone said what was
// lost.
TEST_F(QuitOnAFullDisk, GivingUpIsAskedAndEndsWithAFailure) {
    Answers answers({[] { return press("&Give Up"); }});
    quit();
    EXPECT_EQ(status, 1);
    ASSERT_EQ(answers.said.size(), 1U);
    const std::string said = answers.said[0].toStdString();
    EXPECT_NE(said.find("The journal " + journal().toStdString() + " lacks the last "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(" lines of this game: No space left on device."), std::string::npos)
        << said;
    EXPECT_NE(errors.find(" lines of the game: they could not be written"), std::string::npos)
        << errors;
    EXPECT_EQ(contents(journal()), written) << "what was written stays";
}

TEST_F(QuitOnAFullDisk, TheGameCanBeSavedElsewhere) {
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.cvs"));
    const QString nowhere = diskPath() + QStringLiteral("/again.cvs");
    int asked = 0;
    session->askJournalFile = [&](const QString&) { return ++asked == 1 ? nowhere : elsewhere; };
    // The first file chosen is on the same full disk: said in the box, which stays.
    Answers answers(
        {[] { return press("&Save Elsewhere…"); }, [] { return press("&Save Elsewhere…"); }});
    quit();
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.said.size(), 2U);
    EXPECT_TRUE(answers.said[1].contains(QStringLiteral("could not be saved into ") + nowhere +
                                         QStringLiteral(": No space left on device")))
        << answers.said[1].toStdString();
    EXPECT_EQ(errors, "");
    EXPECT_EQ(contents(journal()), written);
    EXPECT_EQ(resumedFrom(elsewhere), left);
}

TEST_F(QuitOnAFullDisk, RoomMadeWhileTheBoxWaitsWritesTheJournal) {
    Answers answers({[] { return press("&Wait for Room"); },
                     [this] {
                         QFile::remove(filler());
                         return press("&Wait for Room");
                     }});
    quit();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answers.said.size(), 2U);
    EXPECT_TRUE(answers.said[1].startsWith(QStringLiteral("The journal ")));
    EXPECT_TRUE(answers.said[1].contains(QStringLiteral("There is no room yet.")));
    EXPECT_NE(errors.find("is written again, nothing lost"), std::string::npos) << errors;
    EXPECT_EQ(resumedFrom(journal()), left);
}

}  // namespace
}  // namespace corvalund::ui
