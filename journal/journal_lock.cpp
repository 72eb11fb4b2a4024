#include "journal/journal_lock.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>

#include "foundation/outside_text.h"
#include "journal/file_names.h"

namespace corvalund::journal {

namespace {

std::string inUse(const QString& path) {
    return path.toStdString() + ": in use by another running copy of Corvalund";
}

// The system's reason for a file at name that cannot be made or removed, and the folder named
// when it is the folder that refuses.
std::string withTheFolder(const QString& name, int why) {
    std::string reason = std::strerror(why);
    const QString folder = QFileInfo(name).absolutePath();
    if ((why == EACCES || why == EPERM || why == EROFS) &&
        ::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        reason += " (the folder " + folder.toStdString() + " is read-only)";
    }
    return reason;
}

// Removes the file at name; empty, or why it cannot be.
std::string whyNotRemoved(const QString& name) {
    if (::unlink(QFile::encodeName(name).constData()) == 0 || errno == ENOENT) {
        return {};
    }
    return withTheFolder(name, errno);
}

// The lock file beside the journal's real path. QLockFile names files as Qt does, a byte that
// is not UTF-8 as U+FFFD: the file's own name is given in that form, the same for every copy. A
// folder whose name is not UTF-8 is reached through a descriptor of it, kept open for the run.
QString lockFileOf(const QString& path) {
    const QString real = canonicalName(path);
    const qsizetype slash = real.lastIndexOf(QLatin1Char('/'));
    const QString folder = real.left(slash);
    const QString leaf =
        QFile::decodeName(QFile::encodeName(real.mid(slash + 1))) + QStringLiteral(".lock");
    if (QFile::encodeName(folder) == fileNameBytes(folder)) {
        return folder + QLatin1Char('/') + leaf;
    }
    static std::map<QString, int> folders;
    auto [at, added] = folders.try_emplace(folder, -1);
    if (added) {
        at->second = ::open(fileNameBytes(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    return QStringLiteral("/proc/self/fd/%1/").arg(at->second) + leaf;
}

QtMessageHandler beforeRelease = nullptr;

// Qt's warning about a lock file it could not remove, which the game says in its own words.
void withoutLockWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("Could not remove our own lock file"))) {
        return;
    }
    if (beforeRelease != nullptr) {
        beforeRelease(type, context, text);
    }
}

}  // namespace

void releaseLock(std::unique_ptr<QLockFile> lock) {
    if (!lock || !lock->isLocked()) {
        return;
    }
    const QString name = lock->fileName();
    beforeRelease = qInstallMessageHandler(withoutLockWarning);
    lock.reset();
    qInstallMessageHandler(beforeRelease);
    beforeRelease = nullptr;
    if (QFileInfo::exists(name)) {
        std::cerr << "corvalund: cannot remove the lock file " << printed(name.toStdString())
                  << ": " << whyNotRemoved(name)
                  << "; the next copy of the game here takes it over once it can remove it\n";
    }
}

std::string whyNotMade(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return withTheFolder(path, errno);
    }
    // Making an empty file needs no room; writing into it may.
    const char probe[] = "0\n";
    const bool wrote = ::write(fd, probe, sizeof probe - 1) == sizeof probe - 1;
    const int why = errno;
    ::close(fd);
    ::unlink(name.constData());
    return wrote ? std::string("the reason is unknown") : std::strerror(why);
}

std::string whyInUse(const QString& path) {
    std::string why;
    const std::unique_ptr<QFile> file = openFile(path, O_RDONLY, why);
    if (!file) {
        return {};
    }
    // Shared: it stands beside another look, and only a copy that writes holds the file whole.
    if (::flock(file->handle(), LOCK_SH | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? inUse(path) : std::string();
    }
    ::flock(file->handle(), LOCK_UN);
    QLockFile lock(lockFileOf(path));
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
    const QString lockName = lockFileOf(path);
    auto lock = std::make_unique<QLockFile>(lockName);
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
        if (const std::string why = whyNotRemoved(lockName); !why.empty()) {
            error = "cannot take over the lock file " + lockName.toStdString() +
                    ", left by a copy of Corvalund that is gone: " + why;
            return nullptr;
        }
        if (lock->tryLock(0)) {
            return lock;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            error = inUse(path);
            return nullptr;
        }
    }
    error = "cannot make the lock file " + lockName.toStdString() + ": " + whyNotMade(lockName);
    return nullptr;
}

}  // namespace corvalund::journal
