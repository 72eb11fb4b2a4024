// The journal's writer: a game played through the input funnel on the virtual clock is
// recorded, and the driver's replay of the journal reaches the very same state.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/game.h"
#include "foundation/seeding.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/recorder.h"
#include "journal/resume.h"
#include "script/driver.h"
#include "script/dump.h"
#include "script/line_player.h"
#include "script/script_text.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/journal/desk.h"
#include "tests/journal/recorder_probe.h"

namespace corvalund::journal {
namespace {

QString readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

std::string replayed(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The settings at replay time are not the recording's: the journal's head decides.
    const int status = script::run(in, out, err, {}, Settings{std::nullopt, std::nullopt});
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(status, script::kScriptError);
    return out.str();
}

// A device that fills up: a write puts a few bytes down and fails, until room is made again.
class FillingFile final : public QFile {
public:
    using QFile::QFile;
    bool full = false;

protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (full) {
            QFile::writeData(data, std::min<qint64>(size, 3));
            return -1;
        }
        return QFile::writeData(data, size);
    }
};

// Once a write had failed nothing more was written, though the device had room again: the rest
// of the game was lost, the first cut line left in the file.
TEST(RecordingOnAFullDevice, KeepsWhatItCouldNotWriteUntilThereIsRoom) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.cvs"));
    auto file = std::make_unique<FillingFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    FillingFile& device = *file;
    std::int64_t now = 0;
    Recorder recorder(std::move(file), [&] { return now; });
    std::string error;
    ASSERT_TRUE(recorder.writeHead({7, "00:00:00", false}, error)) << error;
    const std::string head = "journal 1\nseed 7\ntimeofday 00:00:00\ncheats off\n";
    device.full = true;
    now = 5000;
    recorder.progress();
    now = 9000;
    recorder.progress();
    EXPECT_TRUE(RecorderProbe::failing(recorder));
    EXPECT_EQ(readAll(path).toStdString(), head) << "no part of a line is left in the file";
    device.full = false;
    now = 9500;
    recorder.progress();
    EXPECT_FALSE(RecorderProbe::failing(recorder));
    EXPECT_EQ(readAll(path).toStdString(), head + "wait 5000ms\nwait 4000ms\nwait 500ms\n");
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("game.cvs"));
        std::string error;
        auto opened = openNew(path, error);
        ASSERT_TRUE(opened) << error;
        lock = std::move(opened->lock);
        recorder =
            std::make_unique<Recorder>(std::move(opened->file), [this] { return clock.now(); });
        ASSERT_TRUE(recorder->writeHead({kSeed, "00:00:00", true}, error)) << error;
        desk.game = &game;
        game.input().setListener(recorder.get());
        tap.recordInto(recorder.get());
        game.start();
    }

    void type(TextBox& box, std::string_view text) {
        for (const char c : text) {
            game.input().typeChar(box, static_cast<unsigned char>(c));
        }
    }
    std::string state() const {
        std::string out;
        script::dumpGame(game, out);
        return out;
    }

    static constexpr std::uint64_t kSeed = 90210;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<QLockFile> lock;
    VirtualClock clock;
    Desk desk{clock, kSeed};
    PlatformTap tap{desk};
    // The stand-in password, so that the cheat page's box reads the same in the replay.
    Corvalund game{clock, tap,
                   Settings{std::string("https://corvalund.example.org"),
                            std::string(script::kStandInPassword)}};
    std::unique_ptr<Recorder> recorder;
};

TEST_F(Recording, WritesEachPrimitiveAfterItsWait) {
    clock.advance(1234);
    FrmGamestart& setup = game.frmGamestart();
    game.input().press(setup.txtRuler, 65);
    game.input().splice(setup.txtRuler, 0, 0, "A\t\\b\n");
    game.input().release(setup.txtRuler, 16, 1);
    game.input().paste(setup.txtRealm, "Ves sany");
    game.input().select(setup.cmbDiff, 1);
    game.input().close(setup);
    recorder->progress();
    clock.advance(20);
    recorder->progress();
    EXPECT_EQ(readAll(path).toStdString(),
              "journal 1\nseed 90210\ntimeofday 00:00:00\ncheats on\nwait 1234ms\n"
              "press frmGamestart.txtRuler 65\nsplice frmGamestart.txtRuler 0 0 A\\t\\\\b\\n\n"
              "release frmGamestart.txtRuler 16 1\npaste frmGamestart.txtRealm Ves sany\n"
              "pick frmGamestart.cmbDiff 1\nclose frmGamestart\nwait 20ms\n");
}

TEST_F(Recording, AReplayOfTheJournalReachesTheSameState) {
    FrmGamestart& setup = game.frmGamestart();
    clock.advance(700);
    game.input().click(setup.cmdStart);  // a box: the names are missing
    type(setup.txtRuler, "Aldric");
    clock.advance(333);
    type(setup.txtRealm, "Vessany");
    game.input().select(setup.cmbGold, 3);
    game.input().click(setup.cmdStart);
    for (int second = 0; second < 200; ++second) {
        clock.advance(997);
        if (second % 8 == 0) {
            recorder->progress();
        }
        if (second % 50 == 7) {
            game.input().click(game.frmMain1().lblBuildings);
        }
    }
    EXPECT_GE(desk.boxes, 1);
    recorder->progress();  // as every orderly end does
    const std::string replay = replayed(readAll(path).toStdString() + "dump\n");
    const std::string dump = state();
    ASSERT_GE(replay.size(), dump.size());
    EXPECT_EQ(replay.substr(replay.size() - dump.size()), dump);
}

TEST_F(Recording, AnActionThatEndedTheProgramLeavesTheJournal) {
    FrmGamestart& setup = game.frmGamestart();
    type(setup.txtRuler, "Al");
    clock.advance(5000);
    const std::string before = [&] {
        recorder->progress();
        return readAll(path).toStdString();
    }();
    game.input().click(setup.cmdCancel);
    ASSERT_TRUE(game.ended());
    recorder->dropLastAction();
    clock.advance(100);
    recorder->progress();
    EXPECT_EQ(readAll(path).toStdString(), before + "wait 100ms\n");
    // An end that came after time had passed, or after another line, drops nothing.
    recorder->dropLastAction();
    Action answer;
    answer.kind = Action::Kind::Answer;
    recorder->heard(answer);
    clock.advance(1);
    recorder->dropLastAction();
    EXPECT_EQ(readAll(path).toStdString(), before + "wait 100ms\nok\n");
}

}  // namespace
}  // namespace corvalund::journal
