// Who may write a journal: one copy of the game however the file is named, a lock left by a
// copy that is gone taken over, and every refusal with the system's reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "chronicle/history.h"
#include "journal/history_of.h"
#include "journal/journal_file.h"
#include "journal/journal_lock.h"
#include "journal/recorder.h"
#include "tests/journal/mounted.h"
#include "tests/journal/recorder_probe.h"

namespace corvalund::journal {
namespace {

QString fixture(const char* name) {
    return QStringLiteral(JOURNAL_FIXTURES "/") + QString::fromLatin1(name);
}

QString copyOfStarted(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("started.cvs"));
    EXPECT_TRUE(QFile::copy(fixture("started.cvs"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// A lock file as a copy of the game writes it: its process, its name, its host.
void writeLock(const QString& journal, qint64 pid, const QString& host) {
    QFile lock(journal + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\ncorvalund\n" + host.toUtf8() + "\n");
}

// A symbolic link or a hard link got a lock of its own: two windows wrote one file.
TEST(JournalLock, EveryPathToTheFileSharesOneLock) {
    QTemporaryDir dir;
    const QString path = copyOfStarted(dir);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a"))));
    const QString symlink = dir.filePath(QStringLiteral("a/symlink.cvs"));
    const QString hardLink = dir.filePath(QStringLiteral("a/hard.cvs"));
    ASSERT_TRUE(QFile::link(path, symlink));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()),
              0);
    const QString roundabout = dir.filePath(QStringLiteral("a/../started.cvs"));
    for (const QString& first : {path, hardLink}) {
        std::string error;
        auto held = openToResume(first, error);
        ASSERT_TRUE(held) << error;
        for (const QString& other : {path, symlink, hardLink, roundabout}) {
            error.clear();
            EXPECT_FALSE(openToResume(other, error)) << other.toStdString();
            EXPECT_EQ(error, other.toStdString() + ": in use by another running copy of Corvalund");
        }
    }
    std::string error;
    EXPECT_TRUE(openToResume(symlink, error)) << error;
}

// Looking at a game's history takes no lock and writes nothing, so the game another copy is
// playing can be looked at, and looking does not stop that copy.
TEST(JournalLock, AGameAnotherCopyPlaysCanBeLookedAt) {
    QTemporaryDir dir;
    const QString path = copyOfStarted(dir);
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    std::string error;
    auto held = openToResume(path, error);
    ASSERT_TRUE(held) << error;
    auto viewed = openToView(path, error);
    ASSERT_TRUE(viewed) << error;
    EXPECT_EQ(viewed->text, held->text);
    EXPECT_FALSE(viewed->file);
    EXPECT_FALSE(viewed->lock);
    const auto history = historyOf(path, error);
    ASSERT_TRUE(history) << error;
    EXPECT_GT(history->sampleCount(), 0U);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_FALSE(openToResume(path, error)) << "the copy playing it still holds it";
}

// A lock whose process ended, or whose process id now belongs to another program, refused the
// journal for good.
TEST(JournalLock, ALockOfThisHostWhoseCopyIsGoneIsTakenOver) {
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 gone = ended.processId() > 0 ? ended.processId() : 999'999;
    for (const qint64 pid : {other.processId(), gone, qint64{1}}) {
        QTemporaryDir dir;
        const QString path = copyOfStarted(dir);
        writeLock(path, pid, QSysInfo::machineHostName());
        std::string error;
        auto journal = openToResume(path, error);
        EXPECT_TRUE(journal) << "process " << pid << ": " << error;
    }
    other.kill();
    other.waitForFinished();
}

TEST(JournalLock, ALockOfAnotherHostIsNamedWithHowToClearIt) {
    QTemporaryDir dir;
    const QString path = copyOfStarted(dir);
    writeLock(path, 4242, QStringLiteral("lantern"));
    std::string error;
    EXPECT_FALSE(openToResume(path, error));
    EXPECT_EQ(error, path.toStdString() +
                         ": in use by Corvalund on the host lantern (process 4242); if no copy of "
                         "the game runs there, remove " +
                         path.toStdString() + ".lock");
}

// A folder made read-only while a game ran kept its lock file at Quit (with Qt's raw "Could not
// remove our own lock file"), and the next copy blamed it on "another running copy".
TEST(JournalLock, AFolderThatTurnedReadOnlyIsNamed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to play as a user whom permissions bind";
    }
    constexpr uid_t kNobody = 65534;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/started.cvs");
    ASSERT_TRUE(QFile::copy(fixture("started.cvs"), path));
    for (const QString& owned : {folder, path}) {
        ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    const QByteArray folderName = QFile::encodeName(folder);
    const std::string lockName = path.toStdString() + ".lock";
    const std::string readOnly =
        "Permission denied (the folder " + folder.toStdString() + " is read-only)";
    // As a player would: the lock taken, the folder made read-only, the game ended.
    EXPECT_EXIT(
        {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                std::_Exit(2);
            }
            std::string error;
            auto journal = openToResume(path, error);
            if (!journal || ::chmod(folderName.constData(), 0555) != 0) {
                std::_Exit(3);
            }
            releaseLock(std::move(journal->lock));
            std::_Exit(0);
        },
        // One line, the game's own: Qt's raw warning is not among it.
        ::testing::ExitedWithCode(0),
        "^corvalund: cannot remove the lock file [^\n]*\\.lock: Permission denied \\(the folder "
        "[^\n]* is read-only\\); the next copy of the game here takes it over once it can "
        "remove it\n$");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(lockName)));
    // The lock file left there names the cause, not another copy.
    EXPECT_EXIT(
        {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                std::_Exit(2);
            }
            std::string error;
            const bool taken = openToResume(path, error).has_value();
            std::_Exit(!taken && error ==
                                     "cannot take over the lock file " + lockName +
                                         ", left by a copy of Corvalund that is gone: " + readOnly
                           ? 0
                           : 4);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(folderName.constData(), 0755);
}

using testing_mount::Mounted;

TEST(JournalMessages, AMissingFolderIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nowhere/realm.cvs"));
    std::string error;
    EXPECT_FALSE(openNew(path, error));
    EXPECT_EQ(error, "cannot record into " + path.toStdString() + ": the folder " +
                         dir.filePath(QStringLiteral("nowhere")).toStdString() + " does not exist");
}

// Both were "cannot lock it beside the file", and a full disk "Unknown error".
TEST(JournalMessages, AReadOnlyOrFullFileSystemIsSaid) {
    QTemporaryDir dir;
    {
        Mounted readOnly(dir.path(), "size=64k,mode=0777");
        if (!readOnly.refused().empty()) {
            GTEST_SKIP() << "no tmpfs can be mounted here: " << readOnly.refused();
        }
        const QString path = copyOfStarted(dir);
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(dir.path()).constData(), nullptr,
                          MS_REMOUNT | MS_RDONLY, nullptr),
                  0)
            << std::strerror(errno);
        std::string error;
        EXPECT_FALSE(openToResume(path, error));
        EXPECT_EQ(error, "cannot write " + path.toStdString() + ": Read-only file system");
        error.clear();
        const QString fresh = dir.filePath(QStringLiteral("new.cvs"));
        EXPECT_FALSE(openNew(fresh, error));
        EXPECT_EQ(error, "cannot write " + fresh.toStdString() + ": Read-only file system");
    }
    Mounted full(dir.path(), "size=16k");
    ASSERT_EQ(full.refused(), "");
    {
        // A game under way when the disk fills up.
        const QString path = dir.filePath(QStringLiteral("playing.cvs"));
        std::string error;
        auto journal = openNew(path, error);
        ASSERT_TRUE(journal) << error;
        std::int64_t now = 0;
        Recorder recorder(std::move(journal->file), [&now] { return now; });
        ASSERT_TRUE(recorder.writeHead({1, "00:00:00", false}, error)) << error;
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(64 << 10, 'x'));
        filler.close();
        testing::internal::CaptureStderr();
        now = 5000;
        recorder.writeNote(std::string(5000, 'n'));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "corvalund: cannot write the journal " + path.toStdString() +
                      ": No space left on device; the game is kept in memory and written as "
                      "soon as it can be\n");
        RecorderProbe::abandon(recorder);
        QFile::remove(filler.fileName());
    }
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(64 << 10, 'x'));
    }
    const QString path = dir.filePath(QStringLiteral("realm.cvs"));
    std::string error;
    EXPECT_FALSE(openNew(path, error));
    EXPECT_EQ(error,
              "cannot make the lock file " + path.toStdString() + ".lock: No space left on device");
    EXPECT_FALSE(QFile::exists(path)) << "a journal refused is not left behind";
}

}  // namespace
}  // namespace corvalund::journal
