// Watching a kept game from a moment, from another window: "Watch from here" on a row of the
// History window's table, Watch in the Kept Games window. The game is watched in a program of
// its own (`corvalund --watch FILE --at TIME`), so the window it was asked from, and any game
// it plays, stay as they are.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {
class HistoryWindow;
}  // namespace corvalund::ui::history

namespace corvalund::ui::watch {

// The command line of the program that watches the journal from a moment of play (ms since
// Start), or from its end when none is given.
[[nodiscard]] QStringList watchArguments(const QString& journal,
                                         std::optional<std::int64_t> gameMs = std::nullopt);

// Starts that program, this one's own executable; false, with why in error, when it did not
// start.
bool openWatched(const QString& journal, std::optional<std::int64_t> gameMs, QString& error);

// Gives the window's table a "Watch from here" entry in its context menu (the menu key
// opens it too, and Ctrl+Shift+W runs it), and its charts one at the moment under the pointer:
// watch is called with the moment of play of the current row of history, the window's, or
// with the chart's.
void offerWatchFromHere(history::HistoryWindow& window, const chronicle::History& history,
                        std::function<void(std::int64_t gameMs)> watch);

// The same, the journal's game watched in a program of its own; a message box over the window
// says why when it did not start.
void offerWatchFromHere(history::HistoryWindow& window, const chronicle::History& history,
                        const QString& journal);

}  // namespace corvalund::ui::watch
