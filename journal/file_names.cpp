/*
 * Carries file names between QString and the system's bytes without loss, and makes its file calls
 * with those bytes. fileNameFromBytes and fileNameBytes are the two directions: names given as
 * QString go through the second on their way to a system call, and what getcwd and realpath give
 * back comes in through the first. openFile hands such a name on to a QFile, and replaceWhole
 * builds a safe overwrite on the same bytes. Nothing is shared between calls.
 */
#include "journal/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace corvalund::journal {

namespace {

// A stray byte is 0x80 or more, so the escapes made here run from U+DD00 to U+DD7F: byte 0xE9
// becomes U+DD69. These are low surrogates, which valid UTF-8 never yields alone, so an escape
// cannot be mistaken for a real character.
constexpr char16_t kEscapeBase = 0xDC80;

// The length of the UTF-8 sequence at text[at], or 0 when none starts there (a stray byte, a
// sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF).
qsizetype sequenceAt(QByteArrayView text, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    char32_t least = 0;
    char32_t code = 0;
    // 0xC0 and 0xC1 could only start overlong forms, so they are no leads. The longer forms need
    // least for that: E0 80 80 gives code 0, below 0x800.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop, which reads up to at + length - 1.
    if (at + length > text.size()) {
        return 0;
    }
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // ED A0 80 decodes to 0xD800 and F4 90 80 80 to 0x110000; both have well-formed bytes and are
    // refused only here.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

QString fileNameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    qsizetype text = 0;  // where the run of UTF-8 not yet added starts
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // Only the checked run before the stray byte is decoded, so Qt finds nothing to replace.
        // For the bytes 61 E9 62, "a" is added, then U+DD69, and "b" after the loop.
        name += QString::fromUtf8(bytes.sliced(text, at - text));
        name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
        text = ++at;
    }
    name += QString::fromUtf8(bytes.sliced(text));
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype text = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t c = name[at].unicode();
        // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80, and
        // without this test its second half would be taken for an escape.
        const bool escaped = c >= kEscapeBase && c <= kEscapeBase + 0xFF &&
                             (at == 0 || !name[at - 1].isHighSurrogate());
        if (escaped) {
            bytes += QStringView(name).sliced(text, at - text).toUtf8();
            bytes += static_cast<char>(c - kEscapeBase);
            text = at + 1;
        }
    }
    bytes += QStringView(name).sliced(text).toUtf8();
    return bytes;
}

const char* optionBytes(const char* name, const QString& value, int argc, char** argv) {
    const std::string option = std::string("--") + name;
    // Backwards, so that the last match wins; argv[0] is the program and is left out.
    for (int i = argc - 1; i >= 1; --i) {
        const std::string_view arg = argv[i];
        const char* bytes = nullptr;
        if (arg.starts_with(option + "=")) {
            bytes = argv[i] + option.size() + 1;
        } else if (arg == option && i + 1 < argc) {
            bytes = argv[i + 1];
        }
        // The match is by decoded value, since that is all the caller has. The pointer returned
        // leads into argv, and the caller must not free it.
        if (bytes != nullptr && QString::fromLocal8Bit(bytes) == value) {
            return bytes;
        }
    }
    return nullptr;
}

std::unique_ptr<QFile> openFile(const QString& name, int flags, std::string& error) {
    // This open applies the flags, such as O_CREAT, to the exact bytes, and errno gives the reason
    // for a refusal.
    const int fd = ::open(fileNameBytes(name).constData(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // A name Qt can say is opened by it, so that the file knows its name.
    const bool named = QFile::encodeName(name) == fileNameBytes(name);
    auto file = named ? std::make_unique<QFile>(name) : std::make_unique<QFile>();
    const int access = flags & O_ACCMODE;
    const QIODevice::OpenMode mode = access == O_RDONLY   ? QIODevice::ReadOnly
                                     : access == O_WRONLY ? QIODevice::WriteOnly
                                                          : QIODevice::ReadWrite;
    // What is written goes straight to the file; what is read may be buffered.
    const QIODevice::OpenMode buffer =
        access == O_RDONLY ? QIODevice::NotOpen : QIODevice::Unbuffered;
    // The first descriptor has done its work; Qt opens the name again by mode alone.
    if (named) {
        ::close(fd);
        if (!file->open(mode | buffer)) {
            error = file->errorString().toStdString();
            return nullptr;
        }
        return file;
    }
    // On success the QFile owns fd and closes it; on failure it is still ours to close.
    if (!file->open(fd, mode | buffer, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file->errorString().toStdString();
        return nullptr;
    }
    return file;
}

FileState stateOf(const QString& name) {
    struct stat status {};
    // Any failure of stat counts as not existing, a folder that may not be searched included.
    if (::stat(fileNameBytes(name).constData(), &status) != 0) {
        return {};
    }
    return {true, S_ISDIR(status.st_mode), S_ISREG(status.st_mode),
            static_cast<qint64>(status.st_size)};
}

QString absoluteName(const QString& name) {
    if (name.startsWith(QLatin1Char('/'))) {
        return name;
    }
    std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    if (here == nullptr) {
        return name;
    }
    QString folder = fileNameFromBytes(here.get());
    // In the root folder the name already ends in a slash.
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder + name;
}

QString folderOf(const QString& name) {
    const QString absolute = absoluteName(name);
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    // "/a/b" gives "/a"; "/a" has its only slash at 0 and gives "/" rather than an empty name.
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

QString canonicalName(const QString& name) {
    std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(fileNameBytes(name).constData(), nullptr), &std::free);
    return real == nullptr ? QString() : fileNameFromBytes(real.get());
}

bool removeFile(const QString& name) {
    return ::unlink(fileNameBytes(name).constData()) == 0;
}

bool makeFolder(const QString& name, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(fileNameBytes(name).toStdString(), made);
    // The code is tested, not the returned bool, which is also false when the folder was already
    // there.
    if (made) {
        error = made.message();
        return false;
    }
    return true;
}

bool replaceWhole(const QString& name, std::string_view text, std::string& error) {
    const QByteArray target = fileNameBytes(name);
    // Beside the target, because rename cannot cross file systems. mkostemp writes the name it
    // chose over the X's, so temporary is the real name afterwards.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const auto fail = [&] {
        // Read first: close and unlink may change errno.
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(temporary.constData());
        return false;
    };
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        // A write may take only part of the text; the next round goes on from there.
        done += static_cast<std::size_t>(n);
    }
    // mkostemp makes the file 0600, hence the fchmod. The sync must come before the rename, or a
    // power cut could leave the name on a file whose text never reached the disk.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        return fail();
    }
    // fail() would close fd a second time, so this step cleans up by itself.
    if (::close(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

}  // namespace corvalund::journal
