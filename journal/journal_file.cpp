#include "journal/journal_file.h"

#include <QDir>

#include <fcntl.h>

#include <algorithm>
#include <string_view>

#include "journal/file_names.h"
#include "journal/journal_lock.h"
#include "script/line_player.h"
#include "script/line_reader.h"
#include "script/script_text.h"

namespace corvalund::journal {

namespace {

constexpr const char* kNotAJournal =
    "not a journal of Corvalund (it does not begin with \"journal 1\")";

std::unique_ptr<QFile> openAppending(const QString& path, std::string& error) {
    std::string why;
    auto file = openFile(path, O_RDWR | O_CREAT, why);
    if (file && !file->seek(file->size())) {
        why = file->errorString().toStdString();
        file.reset();
    }
    if (!file) {
        error = "cannot write " + path.toStdString() + ": " + why;
    }
    return file;
}

// The head: the first line names the format, then seed, timeofday and cheats in any order
// until the first action. Only what a resume needs before the game exists is taken here; the
// replay judges every line, these included.
bool readHead(const QString& path, std::string_view text, Head& head, std::string& error) {
    std::size_t lineNumber = 0;
    bool seeded = false;
    if (text.empty()) {
        error = atLine(path, 1, kNotAJournal);
        return false;
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::string_view line = text.substr(at, end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::string_view rest = line;
        const std::string_view command = script::nextWord(rest);
        if (lineNumber == 1) {
            std::uint64_t format = 0;
            if (command != "journal" || !script::readWhole(rest, format) || format == 0) {
                error = atLine(path, 1, kNotAJournal);
                return false;
            }
            if (format > static_cast<std::uint64_t>(script::kJournalFormat)) {
                error = atLine(path, 1,
                               "the journal is of format " + std::string(rest) +
                                   ", newer than this game reads (" +
                                   std::to_string(script::kJournalFormat) + ")");
                return false;
            }
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (command == "seed") {
            seeded = script::readWhole(rest, head.seed);
        } else if (command == "cheats") {
            head.cheats = rest == "on";
        } else if (command == "timeofday") {
            head.timeOfDay = std::string(rest);
        } else {
            break;
        }
    }
    if (!seeded) {
        error = atLine(path, lineNumber, "the journal's head has no seed");
        return false;
    }
    return true;
}

// A device, a pipe or a socket (or a link to one) is no journal: reading one may never end, and
// what is written to one is gone.
bool notAPlainFile(const QString& path, const FileState& state, std::string& error) {
    if (!state.exists || state.isDir || state.isFile) {
        return false;
    }
    error = path.toStdString() +
            ": not a plain file (a device, a pipe or a socket cannot hold a journal)";
    return true;
}

}  // namespace

std::string atLine(const QString& path, std::size_t line, const std::string& message) {
    return path.toStdString() + " line " + std::to_string(line) + ": " + message;
}

std::optional<OpenJournal> openNew(const QString& path, std::string& error) {
    const FileState state = stateOf(path);
    if (notAPlainFile(path, state, error)) {
        return std::nullopt;
    }
    if (state.isDir) {
        error = path.toStdString() + ": it is a folder; a new game is recorded into a file";
        return std::nullopt;
    }
    if (state.exists && state.size > 0) {
        error = path.toStdString() +
                ": the file exists and is not empty; a new game is "
                "recorded only into a new or empty file";
        return std::nullopt;
    }
    if (const QString folder = folderOf(path); !stateOf(folder).isDir) {
        error = "cannot record into " + path.toStdString() + ": the folder " +
                QDir::toNativeSeparators(folder).toStdString() + " does not exist";
        return std::nullopt;
    }
    const bool existed = state.exists;
    OpenJournal journal;
    journal.file = openAppending(path, error);
    if (!journal.file) {
        return std::nullopt;
    }
    journal.lock = lockJournal(path, *journal.file, error);
    if (!journal.lock) {
        journal.file.reset();
        if (!existed) {
            removeFile(path);
        }
        return std::nullopt;
    }
    return journal;
}

namespace {

// The file at path, readable and a plain file, that starts as a journal; nothing, with error,
// otherwise. Its bytes are not read yet.
std::unique_ptr<QFile> openReadable(const QString& path, std::string& error) {
    const FileState state = stateOf(path);
    if (notAPlainFile(path, state, error)) {
        return nullptr;
    }
    std::string why = "it is a folder";
    std::unique_ptr<QFile> reading = state.isDir ? nullptr : openFile(path, O_RDONLY, why);
    if (!reading) {
        error = "cannot read " + path.toStdString() + ": " + why;
        return nullptr;
    }
    // A file that is not a journal is judged by its start: a big one is never read whole.
    if (const QByteArray start = reading->peek(8); start.size() == 8 && start != "journal ") {
        error = atLine(path, 1, kNotAJournal);
        return nullptr;
    }
    return reading;
}

// Reads the whole lines and the head; a cut last line is left out and said in `cut`.
bool readWholeLines(const QString& path, QFile& reading, OpenJournal& journal, std::string& error) {
    const QByteArray bytes = reading.readAll();
    reading.close();
    journal.text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::size_t lastFeed = journal.text.rfind('\n');
    const std::size_t whole = lastFeed == std::string::npos ? 0 : lastFeed + 1;
    if (!readHead(path, std::string_view(journal.text).substr(0, whole), journal.head, error)) {
        return false;
    }
    journal.cut = whole < journal.text.size();
    journal.lines = static_cast<std::size_t>(std::count(
        journal.text.begin(), journal.text.begin() + static_cast<std::ptrdiff_t>(whole), '\n'));
    // A power cut leaves part of one line; more than the longest line is damage, and cutting it
    // off the file would throw away what may be someone's data.
    if (journal.text.size() - whole > script::kLongestLine) {
        error = atLine(path, journal.lines + 1,
                       "longer than any line of a journal, and without its end");
        return false;
    }
    journal.text.resize(whole);
    return true;
}

}  // namespace

std::optional<OpenJournal> openToResume(const QString& path, std::string& error) {
    const std::unique_ptr<QFile> reading = openReadable(path, error);
    if (!reading) {
        return std::nullopt;
    }
    OpenJournal journal;
    journal.file = openAppending(path, error);
    if (!journal.file) {
        return std::nullopt;
    }
    journal.lock = lockJournal(path, *journal.file, error);
    if (!journal.lock) {
        return std::nullopt;
    }
    // Read once the file is ours: another copy may have been writing it until now.
    if (!readWholeLines(path, *reading, journal, error)) {
        return std::nullopt;
    }
    return journal;
}

std::optional<OpenJournal> openToView(const QString& path, std::string& error) {
    const std::unique_ptr<QFile> reading = openReadable(path, error);
    OpenJournal journal;
    if (!reading || !readWholeLines(path, *reading, journal, error)) {
        return std::nullopt;
    }
    return journal;
}

}  // namespace corvalund::journal

namespace corvalund::journal {

bool appendAfterWholeLines(OpenJournal& journal, std::string& error) {
    const auto whole = static_cast<qint64>(journal.text.size());
    if ((journal.cut && !journal.file->resize(whole)) || !journal.file->seek(whole)) {
        error = "cannot write " + journal.file->fileName().toStdString() + ": " +
                journal.file->errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace corvalund::journal
