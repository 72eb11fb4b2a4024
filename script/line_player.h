// The commands of the script language, played one line at a time into a game that someone else
// owns: the driver's own, or the window's while a journal is resumed. What the run's head sets
// (the seed, the time of day, whether cheats are on) goes to the stage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/element.h"
#include "script/fields.h"

namespace corvalund {
class Game;
class VirtualClock;
}  // namespace corvalund

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::script {

// The journal format this driver writes and reads.
inline constexpr int kJournalFormat = 1;
// The cheat password of a replayed game whose head says `cheats on`: never the player's own,
// which no file holds.
inline constexpr std::string_view kStandInPassword = "replayed";

// Where the lines play.
class Stage {
public:
    virtual ~Stage() = default;
    // The game, made and started at the first line that needs it, so that the head comes first.
    virtual Game& game() = 0;
    [[nodiscard]] virtual bool gameMade() const = 0;
    virtual VirtualClock& clock() = 0;
    // `seed N` and `cheats on|off`, before the game is made.
    virtual void seed(std::uint64_t seed) = 0;
    virtual void cheats(bool on) = 0;
    // `timeofday HH:MM:SS`: the time of day at the present virtual time.
    virtual void timeOfDayNow(int secondsAfterMidnight) = 0;
    // The history kept of the game, for `history` and `events`; nullptr where none is kept.
    virtual const chronicle::History* history() { return nullptr; }
};

class LinePlayer {
public:
    // Values, message boxes, links and FAIL lines go to out, flushed per line.
    LinePlayer(Stage& stage, std::ostream& out) : stage_(stage), out_(out) {}
    LinePlayer(const LinePlayer&) = delete;
    LinePlayer& operator=(const LinePlayer&) = delete;

    // Plays every line of in; kAllHeld, kExpectFailed, or kScriptError with error() and
    // errorLine() saying why and where.
    int play(std::streambuf& in);
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::size_t errorLine() const { return lineNumber_; }
    // The line whose command ended the program, 0 while it runs.
    [[nodiscard]] std::size_t endedLine() const { return endedLine_; }
    // The line a journal's file ended in without its line feed, left out (0 when none was).
    [[nodiscard]] std::size_t cutLine() const { return cutLine_; }
    // Whether the first line was `journal 1`: message boxes then stay open until `ok`.
    [[nodiscard]] bool journal() const { return journal_; }

    // The game shows a box: printed, then answered at once; in a journal the lines after it
    // play while it is open, until an `ok` or the end of the file answers it.
    void messageBox(const std::string& text);
    void openUrl(const std::string& url);
    // The program has ended: printed; any command after it is an error.
    void ended();

    // Once, when the file ends, before the boxes still open are answered.
    std::function<void()> atEnd;
    // After every line played (a long replay shows how far it is).
    std::function<void()> afterLine;
    // Stops the run after the line being played, as an error saying why (a replay the player
    // gave up); the boxes still open unwind.
    void stop(std::string why);

private:
    struct FieldRef {
        int screen = -1;
        std::string_view element;  // empty for a screen's property
        Property property = Property::Text;
    };

    // Reads and plays lines until the file ends, a line fails, or the box at depth is answered.
    void playLines(std::size_t depth);
    void playLine(std::string_view line);
    bool outputLost();
    bool head(std::string_view command, std::string_view& rest);
    bool primitive(std::string_view command, std::string_view& rest);
    Game& game() { return stage_.game(); }
    void print(std::string_view head, std::string_view value);
    void ignored(std::string_view ref, std::string_view reason);

    FieldRef parseField(std::string_view text);
    int screenOf(std::string_view name);
    void readField(std::string_view text, std::string& out);
    // The element of an action, or nullptr (after printing why) when its screen is not loaded
    // or a message box is open.
    Element* actionTarget(std::string_view ref);
    // The same, ignored when the player could not reach it. A journal is held to the same
    // reach as a script: the window drops what a player could not reach while it replays one.
    Element* reachedTarget(std::string_view ref, bool takesText);
    TextBox& textBox(Element& element, std::string_view ref) const;

    void type(std::string_view ref, std::string_view text);
    void key(std::string_view ref, std::string_view name);
    void paste(std::string_view ref, std::string_view text);
    void select(std::string_view ref, std::string_view item);
    void click(std::string_view ref);
    void close(std::string_view screen);
    void wait(std::string_view duration);
    void expect(std::string_view field, std::string_view value);
    void expectMsgbox(std::string_view text);
    void readnumber(std::string_view text);
    // `history` (the samples as CSV) and `events` (a line each).
    void chronicle(std::string_view command, std::string_view rest);
    void numtext(std::string_view number);

    std::string unescaped(std::string_view text) const;

    Stage& stage_;
    std::ostream& out_;
    std::streambuf* in_ = nullptr;
    bool journal_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool stopped_ = false;    // a line failed; every open box unwinds
    bool atFileEnd_ = false;  // every open box is answered as it unwinds
    std::size_t openBoxes_ = 0;
    bool answered_ = false;  // `ok` answered the innermost box
    std::size_t lineNumber_ = 0;
    std::size_t endedLine_ = 0;
    std::size_t cutLine_ = 0;
    std::string error_;
    std::vector<std::string> boxes_;  // shown by the last command that was not get or expect
    std::string printed_;             // reused for every printed line
    std::string value_;               // reused for every value read
};

}  // namespace corvalund::script
