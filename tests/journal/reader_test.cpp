// Taking a journal up again: what is refused (by name and line, before anything starts), and
// what is taken up, from small fixture files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "game/corvalund.h"
#include "journal/journal_file.h"
#include "journal/resume.h"
#include "shell/frm_gamestart.h"
#include "shell/frm_main1.h"
#include "tests/journal/desk.h"

namespace corvalund::journal {
namespace {

// Runs journals through openToResume and openNew and, where one opens, replays its text into a
// fresh game on a virtual clock. resume() carries that whole path: it copies a fixture, opens the
// copy, replays it and leaves the outcome in a Resumed. Refusals are checked by their exact
// wording, successes by the state the game reached and by what is left in the file. The journals
// lie in a temporary folder of the test's own, so neither locks nor writes touch the fixtures.
QString fixture(const char* name) {
    return QStringLiteral(JOURNAL_FIXTURES "/") + QString::fromLatin1(name);
}

// A game to replay into, as the window makes it.
struct Resumed {
    // The order of these members matters: desk is built on clock, tap on desk, and game on clock
    // and tap, and C++ initialises them as declared.
    VirtualClock clock;
    Desk desk{clock, 0};
    PlatformTap tap{desk};
    Corvalund game{clock, tap, Settings{}};
    std::string error;  // with the journal's path as FILE
    // Taken from the opened journal before the replay; stays false when opening was refused.
    bool cut = false;
};

// Opens a copy of the fixture and replays it; error is empty when it was taken up.
void resume(const char* name, Resumed& into, QTemporaryDir& dir) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    // QFile::copy does not overwrite, so a copy left by an earlier call with the same name has to
    // go first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(fixture(name), path));
    // The copy inherits the fixture's permissions, which may be read-only, and a journal that
    // cannot be written is refused.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::string error;
    auto journal = openToResume(path, error);
    // The journal lives until this function returns, so its lock is held during the replay and
    // gone when the caller looks at the file.
    if (journal) {
        into.cut = journal->cut;
        Target target{into.game, into.clock, into.tap, [&] { into.game.start(); }, [](int) {}};
        // desk exists before game does, so it can be told of the game only now, ahead of the
        // replay.
        into.desk.game = &into.game;
        const Replayed replayed = replay(journal->text, target, [&] {
            // A failed ASSERT here leaves the lambda, not resume(); the text in error still
            // reaches into.error unless the replay fails too and overwrites it.
            ASSERT_TRUE(appendAfterWholeLines(*journal, error)) << error;
        });
        if (!replayed.ok) {
            error = atLine(path, replayed.line, replayed.error);
        }
    }
    const std::string named = path.toStdString();
    for (std::size_t at; (at = error.find(named)) != std::string::npos;) {
        error.replace(at, named.size(), "FILE");
    }
    into.error = error;
}

struct Refusal {
    const char* file;
    const char* error;
};

const Refusal kRefusals[] = {
    {"not_a_journal.cvs",
     "FILE line 1: not a journal of Corvalund (it does not begin with \"journal 1\")"},
    {"empty.cvs", "FILE line 1: not a journal of Corvalund (it does not begin with \"journal 1\")"},
    {"newer_format.cvs", "FILE line 1: the journal is of format 2, newer than this game reads (1)"},
    {"no_seed.cvs", "FILE line 3: the journal's head has no seed"},
    {"unknown_element.cvs", "FILE line 6: no element \"cmdStrat\" on frmGamestart"},
    {"bad_escape.cvs", "FILE line 5: unknown escape \\q"},
    {"not_utf8.cvs", "FILE line 4: the line is not valid UTF-8"},
    {"ended.cvs", "FILE line 6: the program had ended there; there is nothing to take up"},
};

TEST(Reader, RefusesWithTheFileAndTheLine) {
    QTemporaryDir dir;
    for (const Refusal& r : kRefusals) {
        // A new game for each row, so that nothing a refused journal had already replayed carries
        // over to the next.
        Resumed resumed;
        resume(r.file, resumed, dir);
        EXPECT_EQ(resumed.error, r.error) << r.file;
    }
}

TEST(Reader, RefusesAFolderAFileInUseAndOneItCannotWrite) {
    QTemporaryDir dir;
    std::string error;
    EXPECT_FALSE(openToResume(dir.path(), error));
    EXPECT_EQ(error, "cannot read " + dir.path().toStdString() + ": it is a folder");

    const QString path = dir.filePath(QStringLiteral("started.cvs"));
    ASSERT_TRUE(QFile::copy(fixture("started.cvs"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // Holds the lock to the end of this block; a second opening is refused even within the
        // same process.
        auto first = openToResume(path, error);
        ASSERT_TRUE(first) << error;
        EXPECT_FALSE(openToResume(path, error));
        EXPECT_EQ(error, path.toStdString() + ": in use by another running copy of Corvalund");
        // Only the refusal is checked: the file is both locked and not empty, and either would do.
        EXPECT_FALSE(openNew(dir.filePath(QStringLiteral("started.cvs")), error));
    }
    // The journal opened here is a temporary, so its lock is released at the end of the statement,
    // before the next opening.
    EXPECT_TRUE(openToResume(path, error)) << "the lock goes with the copy that held it";

    if (geteuid() != 0) {  // root writes whatever the permissions say
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        EXPECT_FALSE(openToResume(path, error));
        // rfind from position 0 asks whether the error starts with this text; the system's reason
        // after it is left open.
        EXPECT_EQ(error.rfind("cannot write " + path.toStdString() + ": ", 0), 0U) << error;
    }
}

TEST(Reader, RecordsOnlyIntoANewOrEmptyFile) {
    QTemporaryDir dir;
    std::string error;
    const QString used = dir.filePath(QStringLiteral("started.cvs"));
    ASSERT_TRUE(QFile::copy(fixture("started.cvs"), used));
    EXPECT_FALSE(openNew(used, error));
    EXPECT_EQ(error, used.toStdString() +
                         ": the file exists and is not empty; a new game is recorded only into a "
                         "new or empty file");
    const QString empty = dir.filePath(QStringLiteral("empty.cvs"));
    ASSERT_TRUE(QFile::copy(fixture("empty.cvs"), empty));
    QFile::setPermissions(empty, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(openNew(empty, error)) << error;
    EXPECT_TRUE(openNew(dir.filePath(QStringLiteral("new.cvs")), error)) << error;
}

// Reading a pipe or /dev/zero never ended, and a new game "recorded" into /dev/null was lost.
TEST(Reader, RefusesWhatIsNotAPlainFileBeforeOpeningIt) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.cvs"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // A link with a journal's name: it is judged by the device it leads to, while the error names
    // the link.
    const QString link = dir.filePath(QStringLiteral("zero.cvs"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& path : {fifo, link, QStringLiteral("/dev/null")}) {
        const std::string expected =
            path.toStdString() +
            ": not a plain file (a device, a pipe or a socket cannot hold a journal)";
        std::string error;
        EXPECT_FALSE(openToResume(path, error));
        EXPECT_EQ(error, expected);
        error.clear();
        EXPECT_FALSE(openNew(path, error));
        EXPECT_EQ(error, expected);
        // The refusal has to come before locking, or a stray lock file would be left beside the
        // device.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock"))) << path.toStdString();
    }
    std::string error;
    EXPECT_FALSE(openNew(dir.path(), error));
    EXPECT_EQ(error,
              dir.path().toStdString() + ": it is a folder; a new game is recorded into a file");
}

// Whatever followed the last line feed was taken for a line the power cut, and cut off the file:
// 50 MB that no journal line can be went with it.
TEST(Reader, RefusesAnEndlessLastLineAndLeavesTheFileAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.cvs"));
    const QByteArray bytes = QByteArray("journal 1\nseed 1\n") + QByteArray(3 << 20, '\0');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    std::string error;
    EXPECT_FALSE(openToResume(path, error));
    EXPECT_EQ(error, path.toStdString() +
                         " line 3: longer than any line of a journal, and without its end");
    EXPECT_EQ(QFileInfo(path).size(), bytes.size());
}

// A file was read whole before its first line was judged: one bigger than the memory ended the
// program instead of being refused.
TEST(Reader, RefusesABigFileByItsStartWithoutReadingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("disk.img"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is sparse: 2^40 bytes long with hardly any disk used. It reads as zeros, so its
        // start already fails to be "journal 1".
        if (!file.resize(qint64{1} << 40)) {
            GTEST_SKIP() << "no sparse file of a terabyte here";
        }
    }
    std::string error;
    EXPECT_FALSE(openToResume(path, error));
    EXPECT_EQ(error, path.toStdString() +
                         " line 1: not a journal of Corvalund (it does not begin with "
                         "\"journal 1\")");
}

TEST(Reader, TakesUpTheGameWhereItsJournalLeftIt) {
    QTemporaryDir dir;
    Resumed resumed;
    resume("started.cvs", resumed, dir);
    ASSERT_EQ(resumed.error, "");
    EXPECT_FALSE(resumed.cut);
    // Virtual milliseconds: the replay moves the clock 61.1 seconds on without waiting for them.
    EXPECT_EQ(resumed.clock.now(), 61'100);
    EXPECT_EQ(resumed.game.frmMain1().lblGold.text(), "6000");
}

// A game that is over can still be taken up, unlike ended.cvs, where the program itself had ended.
TEST(Reader, AGameThatWasOverIsTakenUpOver) {
    QTemporaryDir dir;
    Resumed resumed;
    resume("over.cvs", resumed, dir);
    ASSERT_EQ(resumed.error, "");
    EXPECT_EQ(resumed.game.frmMain1().lblRemaining.text(), "Game Over.");
}

TEST(Reader, ALastLineCutOffIsLeftOutOfTheGameAndTheFile) {
    QTemporaryDir dir;
    Resumed resumed;
    resume("cut_off.cvs", resumed, dir);
    ASSERT_EQ(resumed.error, "");
    EXPECT_TRUE(resumed.cut);
    // The game must not have seen the cut line, so the ruler's box is still empty.
    EXPECT_EQ(resumed.game.frmGamestart().txtRuler.text(), "");
    QFile file(dir.filePath(QStringLiteral("cut_off.cvs")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file now ends with a line feed, so what is recorded next starts on a line of its own.
    EXPECT_EQ(file.readAll().toStdString(),
              "journal 1\nseed 1\ntimeofday 00:00:00\ncheats off\nwait 100ms\n");
}

}  // namespace
}  // namespace corvalund::journal
