#include "journal/recorder.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "foundation/element.h"
#include "foundation/outside_text.h"
#include "foundation/screen.h"
#include "journal/file_names.h"
#include "journal/journal_lock.h"
#include "script/script_text.h"

namespace corvalund::journal {

namespace {

void appendRef(std::string& out, const Action& action) {
    out += action.screen->name();
    if (action.element != nullptr) {
        out += '.';
        out += action.element->name();
    }
}

// Writes all of data, or says why not. A write the device cuts short gives no reason of its own
// ("Unknown error"); the write of the rest that follows it fails with the system's.
bool writeWhole(QFileDevice& file, const char* data, qint64 size, QString& reason) {
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.write(data + done, size - done);
        if (n <= 0) {
            reason = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

// Into a QSaveFile, whose commit() takes a failed write of its buffer for success: the caller
// flushes before committing, and sees that write fail.
bool writeAll(QSaveFile& file, std::string_view text) {
    QString reason;
    return writeWhole(file, text.data(), static_cast<qint64>(text.size()), reason);
}

}  // namespace

Recorder::Recorder(std::unique_ptr<QFile> file, Now now, std::string before, QString name)
    : file_(std::move(file)),
      name_(name.isEmpty() ? file_->fileName() : std::move(name)),
      now_(std::move(now)),
      lastLine_(now_()),
      written_(file_->pos()),
      text_(std::move(before)) {}

Recorder::~Recorder() {
    finish();
    releaseLock(std::move(lock_));
}

void Recorder::finish() {
    if (pending_.empty() || savedElsewhere_) {
        return;
    }
    writePending();
    if (!pending_.empty()) {
        std::cerr << "corvalund: the journal " << printed(name_.toStdString()) << " lacks the last "
                  << std::count(pending_.begin(), pending_.end(), '\n')
                  << " lines of the game: they could not be written\n";
    }
}

bool Recorder::writeHead(const Head& head, std::string& error) {
    const std::string lines = "journal 1\nseed " + std::to_string(head.seed) + "\ntimeofday " +
                              head.timeOfDay + "\ncheats " + (head.cheats ? "on" : "off") + "\n";
    const auto size = static_cast<qint64>(lines.size());
    QString reason;
    if (!writeWhole(*file_, lines.data(), size, reason)) {
        error = reason.toStdString();
        file_->resize(written_);
        file_->seek(written_);
        return false;
    }
    written_ += size;
    text_ += lines;
    lastLine_ = now_();
    return true;
}

void Recorder::writeTimeOfDay(std::string_view hhmmss) {
    waitLine();
    write("timeofday " + std::string(hhmmss) + "\n");
}

void Recorder::writeNote(std::string_view note) {
    write("# " + script::escaped(note) + "\n");
}

void Recorder::heard(const Action& action) {
    // The clock has caught up before the funnel tells us: the wait ends at the action.
    const qint64 waitStart = written_ + static_cast<qint64>(pending_.size());
    waitLine();
    const qint64 start = written_ + static_cast<qint64>(pending_.size());
    line_.clear();
    switch (action.kind) {
        case Action::Kind::Press:
            line_ += "press ";
            appendRef(line_, action);
            line_ += ' ' + std::to_string(action.code);
            break;
        case Action::Kind::Splice:
            line_ += "splice ";
            appendRef(line_, action);
            line_ += ' ' + std::to_string(action.at) + ' ' + std::to_string(action.count) + ' ';
            script::appendEscaped(line_, action.text);
            break;
        case Action::Kind::Release:
            line_ += "release ";
            appendRef(line_, action);
            line_ += ' ' + std::to_string(action.code) + ' ' + std::to_string(action.shift);
            break;
        case Action::Kind::Paste:
            line_ += "paste ";
            appendRef(line_, action);
            line_ += ' ';
            script::appendEscaped(line_, action.text);
            break;
        case Action::Kind::Select:
            line_ += "pick ";
            appendRef(line_, action);
            line_ += ' ' + std::to_string(action.code);
            break;
        case Action::Kind::Click:
            line_ += "click ";
            appendRef(line_, action);
            break;
        case Action::Kind::Close:
            line_ += "close ";
            appendRef(line_, action);
            break;
        case Action::Kind::Answer:
            line_ += "ok";
            break;
    }
    line_ += '\n';
    write(line_);
    lastActionAt_ = start;
    // Once the game is over, the time that passed is written for the action alone.
    lastCutAt_ = over_ ? waitStart : start;
}

void Recorder::progress() {
    waitLine();
}

void Recorder::dropLastAction() {
    // Only while the action is the journal's last line and no time has passed since it: an
    // end that came later is none of its doing.
    if (lastActionAt_ < 0 || now_() != lastLine_) {
        return;
    }
    if (lastCutAt_ >= written_) {
        pending_.resize(static_cast<std::size_t>(lastCutAt_ - written_));
    } else if (file_->resize(lastCutAt_) && file_->seek(lastCutAt_)) {
        written_ = lastCutAt_;
        text_.resize(static_cast<std::size_t>(written_));
    } else {
        std::cerr << "corvalund: cannot take the last action out of the journal "
                  << printed(name_.toStdString()) << ": " << file_->errorString().toStdString()
                  << '\n';
    }
    lastActionAt_ = -1;
}

void Recorder::keepProgress(int periodMs, std::function<void()> catchUp) {
    progress_ = std::make_unique<QTimer>();
    progress_->setTimerType(Qt::CoarseTimer);
    progress_->setSingleShot(true);
    QObject::connect(progress_.get(), &QTimer::timeout, progress_.get(),
                     [this, periodMs, catchUp = std::move(catchUp)] {
                         // Started again first: should the catch-up open a message box, its
                         // event loop goes on writing progress.
                         progress_->start(periodMs);
                         if (catchUp) {
                             catchUp();
                         }
                         if (now_() - lastLine_ >= kProgressGapMs) {
                             progress();
                         }
                     });
    progress_->start(periodMs);
}

void Recorder::waitLine() {
    const std::int64_t now = now_();
    if (now <= lastLine_) {
        return;
    }
    write("wait " + std::to_string(now - lastLine_) + "ms\n");
}

void Recorder::stopProgress() {
    over_ = true;
    if (progress_) {
        progress_->stop();
    }
}

void Recorder::write(const std::string& line) {
    lastLine_ = now_();
    lastActionAt_ = -1;
    pending_ += line;
    writePending();
}

std::size_t Recorder::unwrittenLines() const {
    const auto lines = [](std::string_view text) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    return lines(pending_) + (misplaced_ ? lines(text_) : 0);
}

bool Recorder::tryAgain() {
    writePending();
    return !unwritten();
}

bool Recorder::saveAs(const QString& path, std::string& error) {
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || !writeAll(copy, text_) || !writeAll(copy, pending_) ||
        !copy.flush() || !copy.commit()) {
        error = copy.errorString().toStdString();
        return false;
    }
    savedElsewhere_ = true;
    pending_.clear();
    stopProgress();
    return true;
}

void Recorder::writePending() {
    if (savedElsewhere_) {
        return;
    }
    keepInPlace();
    if (pending_.empty()) {
        return;
    }
    // Unbuffered: what write returns has reached the file, and survives a kill of the program.
    const auto size = static_cast<qint64>(pending_.size());
    QString reason;
    if (writeWhole(*file_, pending_.data(), size, reason)) {
        written_ += size;
        text_ += pending_;
        pending_.clear();
        if (failing_) {
            failing_ = false;
            std::cerr << "corvalund: the journal " << printed(name_.toStdString())
                      << " is written again, nothing lost\n";
        }
        return;
    }
    // A line written in part would read as damaged: it goes, and everything not yet in the
    // file is kept here and tried again with each line, until the device has room again.
    file_->resize(written_);
    file_->seek(written_);
    reason_ = reason.toStdString();
    if (!failing_) {
        failing_ = true;
        std::cerr << "corvalund: cannot write the journal " << printed(name_.toStdString()) << ": "
                  << reason.toStdString()
                  << "; the game is kept in memory and written as soon as it can be\n";
    }
}

}  // namespace corvalund::journal

namespace corvalund::journal {

void Recorder::keepInPlace() {
    struct stat open {};
    struct stat named {};
    const QByteArray path = fileNameBytes(name_);
    if (::fstat(file_->handle(), &open) != 0) {
        return;
    }
    const char* what = nullptr;
    if (::stat(path.constData(), &named) != 0) {
        what = stateOf(folderOf(name_)).isDir ? "was removed" : "was removed with its folder";
    } else if (named.st_dev != open.st_dev || named.st_ino != open.st_ino) {
        what = "was replaced by another file";
    } else if (open.st_size < written_) {
        what = "was cut short";
    } else {
        return;
    }
    if (!misplaced_) {
        std::cerr << "corvalund: the journal " << printed(name_.toStdString()) << ' ' << what
                  << " while the game ran; it is written anew from the game's own copy\n";
    }
    std::string reason;
    if (writeAnew(reason)) {
        if (misplaced_) {
            std::cerr << "corvalund: the journal " << printed(name_.toStdString())
                      << " is written anew, nothing lost\n";
        }
        misplaced_ = false;
    } else {
        reason_ = reason;
        if (!misplaced_) {
            misplaced_ = true;
            std::cerr << "corvalund: cannot write the journal " << printed(name_.toStdString())
                      << " anew: " << reason << "; tried again with each line\n";
        }
    }
}

bool Recorder::writeAnew(std::string& reason) {
    const QString folder = folderOf(name_);
    if (std::string why; !makeFolder(folder, why)) {
        reason = "the folder " + folder.toStdString() + " cannot be made again: " + why;
        return false;
    }
    // A kill on the way leaves the path as it was, never half a journal.
    if (!replaceWhole(name_, text_, reason)) {
        return false;
    }
    auto file = openFile(name_, O_RDWR, reason);
    if (!file) {
        return false;
    }
    if (!file->seek(file->size())) {
        reason = file->errorString().toStdString();
        return false;
    }
    // The copy that holds the journal holds the new file too.
    ::flock(file->handle(), LOCK_EX | LOCK_NB);
    file_ = std::move(file);
    written_ = static_cast<qint64>(text_.size());
    renewLock();
    return true;
}

void Recorder::renewLock() {
    if (!lock_ || QFileInfo::exists(lock_->fileName())) {
        return;
    }
    // The lock file went with its folder: the old lock is let go over a stand-in of its own, so
    // that it finds a file to remove, and a new one is made beside the journal written anew.
    const QString name = lock_->fileName();
    {
        QFile standIn(name);
        if (!standIn.open(QIODevice::WriteOnly)) {
            return;
        }
    }
    lock_->unlock();
    auto lock = std::make_unique<QLockFile>(name);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
    }
}

}  // namespace corvalund::journal
