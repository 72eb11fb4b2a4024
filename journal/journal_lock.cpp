/*
 * Guards a journal with two locks, taken in a fixed order: the kernel's lock on the open file,
 * then a lock file beside it that names the host and process. The first settles the matter between
 * copies on this host, which is what allows a leftover lock file of this host to be removed. The
 * caller keeps both the open file and the returned lock for as long as it writes, since closing
 * the file gives up the kernel's lock.
 */
#include "journal/journal_lock.h"

#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvalund::journal {

namespace {

std::string inUse(const QString& path) {
    return path.toStdString() + ": in use by another running copy of Corvalund";
}

}  // namespace

std::string whyNotMade(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL refuses a file that is already there, so the unlink below removes the probe's own
    // file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // Making an empty file needs no room; writing into it may.
    const char probe[] = "0\n";
    const bool wrote = ::write(fd, probe, sizeof probe - 1) == sizeof probe - 1;
    // Kept at once, as close and unlink may overwrite errno.
    const int why = errno;
    ::close(fd);
    ::unlink(name.constData());
    return wrote ? std::string("the reason is unknown") : std::strerror(why);
}

std::string whyInUse(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Shared: it stands beside another look, and only a copy that writes holds the file whole.
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? inUse(path) : std::string();
    }
    ::flock(file.handle(), LOCK_UN);
    // Never locked here, only asked for its contents, so its destructor leaves the lock file in
    // place.
    QLockFile lock(QFileInfo(path).canonicalFilePath() + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
        host != QSysInfo::machineHostName()) {
        return path.toStdString() + ": in use by Corvalund on the host " + host.toStdString() +
               " (process " + std::to_string(pid) + ")";
    }
    return {};
}

std::unique_ptr<QLockFile> lockJournal(const QString& path, QFile& file, std::string& error) {
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK
                    ? inUse(path)
                    : "cannot lock " + path.toStdString() + ": " + std::strerror(errno);
        return nullptr;
    }
    // Symbolic links are resolved first, so a link to games/j.cvs also leads to games/j.cvs.lock.
    const QString lockName = QFileInfo(path).canonicalFilePath() + QStringLiteral(".lock");
    auto lock = std::make_unique<QLockFile>(lockName);
    // Zero turns off expiry by age; a game may well outlast the default thirty seconds.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        return lock;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString app;
        if (lock->getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
            host != QSysInfo::machineHostName()) {
            error = path.toStdString() + ": in use by Corvalund on the host " + host.toStdString() +
                    " (process " + std::to_string(pid) +
                    "); if no copy of the game runs there, remove " + lockName.toStdString();
            return nullptr;
        }
        // This host's copies all take the kernel's lock, which is ours: the copy that made the
        // lock file is gone.
        QFile::remove(lockName);
        if (lock->tryLock(0)) {
            return lock;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            error = inUse(path);
            return nullptr;
        }
    }
    // Reached when the failure was not a held lock; QLockFile gives only a kind of error, so a
    // probe finds the system's reason.
    error = "cannot make the lock file " + lockName.toStdString() + ": " + whyNotMade(lockName);
    return nullptr;
}

}  // namespace corvalund::journal
