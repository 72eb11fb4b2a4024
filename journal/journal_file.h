// Opening a journal: a new one to record into, or one to take up again. Each is locked for as
// long as it is open, so that a second running copy of the game cannot write into it too.
#pragma once

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "journal/recorder.h"

namespace corvalund::journal {

struct OpenJournal {
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QFile> file;  // open for appending
    std::string text;             // its whole lines, for a resume
    Head head;
    std::size_t lines = 0;  // whole lines
    bool cut = false;       // the last line had no line feed and was dropped
};

// FILE for a new game's journal: refused when it exists and is not empty.
std::optional<OpenJournal> openNew(const QString& path, std::string& error);

// FILE to take up again: readable, writable, a journal of a format this game reads, with a
// head. A last line without its line feed (the power went) is left out of text, and `cut`
// says so. The lines after the head are judged when they are played.
std::optional<OpenJournal> openToResume(const QString& path, std::string& error);
// FILE only to be looked at (its history): the refusals of openToResume but for writing and
// the lock, so a finished game on a read-only disk, or one another copy is playing, can be
// viewed; nothing is opened for writing and `file` and `lock` stay empty.
std::optional<OpenJournal> openToView(const QString& path, std::string& error);
// Once the replay has taken: a cut-off last line goes from the file, and what the game writes
// from now on follows its whole lines.
bool appendAfterWholeLines(OpenJournal& journal, std::string& error);

// "FILE line N: message", as every refusal of a journal is worded.
std::string atLine(const QString& path, std::size_t line, const std::string& message);

}  // namespace corvalund::journal
