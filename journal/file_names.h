// File names as the system has them: bytes, which need not be UTF-8. Qt's own decoding turns a
// byte that is not UTF-8 into U+FFFD, and the file can no longer be named. Here each such byte
// is held in the QString as the lone surrogate U+DC80 + byte, so that the bytes come back
// whole; a name that is UTF-8 is the same QString as Qt makes of it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace corvalund::journal {

QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameBytes(const QString& name);

// The bytes of the value of the option `--NAME VALUE` or `--NAME=VALUE` on the command line
// whose value, as Qt decoded it, is value (the last such: Qt's parser takes the last of an
// option given twice); nullptr when there is none.
const char* optionBytes(const char* name, const QString& value, int argc, char** argv);

// The file at name opened as open(2) opens it (O_CLOEXEC added), as a QFile that writes without a
// buffer; nullptr, with the system's reason in error, when it cannot be. The QFile's fileName()
// is name, or empty for a name that is not UTF-8 (Qt could not say it).
std::unique_ptr<QFile> openFile(const QString& name, int flags, std::string& error);

// What stat(2) says of the file at name (links followed).
struct FileState {
    bool exists = false;
    bool isDir = false;
    bool isFile = false;  // a plain file
    qint64 size = 0;
};
FileState stateOf(const QString& name);

// Name made absolute against the working folder, as named (links and ".." kept).
QString absoluteName(const QString& name);
// The folder that holds name, absolute, as named.
QString folderOf(const QString& name);
// Name with every link and ".." resolved (realpath(3)); empty when it names nothing.
QString canonicalName(const QString& name);
bool removeFile(const QString& name);
// Makes the folder and those above it that are missing; false, with the reason, if it cannot.
bool makeFolder(const QString& name, std::string& error);
// Puts text in the file at name whole: written into a file of its own beside it, synced, then
// renamed over it, so that a kill on the way leaves the file as it was. False, with the system's
// reason in error, when it cannot be.
bool replaceWhole(const QString& name, std::string_view text, std::string& error);

}  // namespace corvalund::journal
