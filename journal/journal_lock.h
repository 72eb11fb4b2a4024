// Who may write a journal: one running copy of the game at a time, however the file is named.
#pragma once

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>
#include <string>

namespace corvalund::journal {

// Locks the journal open as file (named path by the player). The kernel's lock on the open file
// is shared by every path to it (a symbolic link, a hard link, a/../a/j.cvs) and goes with the
// copy that held it, however it ended; the lock file beside the file's real path says which
// host holds it, for a copy on another host of a shared home. A lock file of this host whose
// copy is gone (its process ended, its process id now another program's, or from before the
// last boot) is taken over. Nothing, with error saying why, when another copy holds the file.
std::unique_ptr<QLockFile> lockJournal(const QString& path, QFile& file, std::string& error);

// Why another copy holds the journal at path, as lockJournal would refuse it; empty when none
// does. Looks only: nothing is locked or written.
std::string whyInUse(const QString& path);

// The system's reason why nothing can be made at path (a file the game means to create).
std::string whyNotMade(const QString& path);

// Lets the lock go and removes its file. One that cannot be removed (its folder became
// read-only) is said in one line on standard error, with the reason, in place of Qt's own words.
void releaseLock(std::unique_ptr<QLockFile> lock);

}  // namespace corvalund::journal
