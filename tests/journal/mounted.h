// A file system of the test's own: a tmpfs mounted on a folder (root only), with a file that
// fills it to the last byte.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace corvalund::testing_mount {

class Mounted {
public:
    Mounted(const QString& at, const char* options) : at_(QFile::encodeName(at)) {
        if (::mount("tmpfs", at_.constData(), "tmpfs", 0, options) != 0) {
            why_ = std::strerror(errno);
        }
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    ~Mounted() {
        if (why_.empty()) {
            ::umount2(at_.constData(), MNT_DETACH);
        }
    }
    [[nodiscard]] const std::string& refused() const { return why_; }

    // Writes the file at path until the device has no room left.
    static void fill(const QString& path) {
        QFile filler(path);
        if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) > 0) {
            }
            while (filler.write("x", 1) > 0) {
            }
        }
    }

private:
    QByteArray at_;
    std::string why_;
};

}  // namespace corvalund::testing_mount
