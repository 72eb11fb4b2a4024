// The kept games: with keep_games on, every game the window starts is recorded into a journal of
// its own in the player's data folder, named after the moment it began. Nothing prunes them;
// the player removes them.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalund::journal {

// The note a journal gets once its game is over: a finished game is known without a replay.
inline constexpr std::string_view kGameOverNote = "Game Over.";

// Where kept games go: the application's data folder (XDG_DATA_HOME, else ~/.local/share),
// corvalund/games.
QString keptGamesFolder();

// A kept game's name for a game started at `started`, the nth of that second.
QString keptGameName(const QString& folder, const QDateTime& started, int n);

struct KeptFile {
    QString path;
    QDateTime started;     // from its name; else when the file was made
    QDateTime lastPlayed;  // when it was last written
};

// The journals of the folder, the game started last first.
std::vector<KeptFile> keptGames(const QString& folder);

// Whether a journal's text says its game was over.
bool notesGameOver(std::string_view text);

// The note line a game taken up from a moment of another gets after the lines it copied from
// it: "# from NAME at Day 0, 00:01:40" and its line feed, the name on one line.
std::string fromNoteLine(std::string_view original, std::int64_t gameMs);
// What a journal's text says it was taken up from: "from NAME at Day 0, 00:01:40", the last such
// note (one copied from the original's own original comes before); empty for none.
std::string madeFrom(std::string_view text);

}  // namespace corvalund::journal
