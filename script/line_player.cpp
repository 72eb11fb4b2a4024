/*
 * Reads a script line by line and turns each line into input to the game, a check or printed
 * output. The function play starts the loop in playLines, which hands each line to playLine; there
 * the head commands are tried first, then the primitives, then the rest. A message box in a
 * journal starts a nested playLines on the same input, so the line number, the flags and the
 * buffers are shared by all depths. A malformed line leaves through ScriptError and stops the run,
 * while a failed expectation is only noted in failed_ and play goes on.
 */
#include "script/line_player.h"

#include <charconv>
#include <exception>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "chronicle/history.h"
#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/outside_text.h"
#include "foundation/screen.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "script/driver.h"
#include "script/dump.h"
#include "script/line_reader.h"
#include "script/script_text.h"

namespace corvalund::script {

namespace {

// The limit is tested before the count is raised, so 200 boxes may be open and the next one stops
// the run.
constexpr std::size_t kMostBoxesOpen = 200;

// Why a read failed, as the system says it, after a colon; empty when unknown.
std::string because(const std::exception& e) {
    const auto* failure = dynamic_cast<const std::system_error*>(&e);
    // A stream failure is a system_error too, but its own category has only a general text. Just
    // the two categories that carry the system's error codes are worth quoting.
    if (failure == nullptr || (failure->code().category() != std::generic_category() &&
                               failure->code().category() != std::system_category())) {
        return {};
    }
    return ": " + failure->code().message();
}

}  // namespace

// The buffer is borrowed for this call only. An error outranks a failed expectation in the status
// returned.
int LinePlayer::play(std::streambuf& in) {
    in_ = &in;
    playLines(0);
    // A script that is empty or has nothing but head lines has not needed the game yet; it is
    // started here, so that a failing start is still reported.
    if (!stopped_ && !stage_.gameMade()) {
        try {
            game();
        } catch (const std::exception& e) {
            error_ = std::string("the game failed to start: ") + e.what();
            stopped_ = true;
        }
    }
    in_ = nullptr;
    // The start just above may have printed something after the last check made in the loop.
    outputLost();
    if (stopped_) {
        return kScriptError;
    }
    return failed_ ? kExpectFailed : kAllHeld;
}

// Depth is 0 for the script itself and otherwise the number of boxes open. A nested call returns
// when its box is answered, when the input ends or when the run stops; the outer call then
// finishes the line that opened the box and reads on from the shared position.
void LinePlayer::playLines(std::size_t depth) {
    std::string line;
    while (!stopped_) {
        LineRead read = LineRead::End;
        try {
            read = readLine(*in_, line);
        } catch (const std::exception& e) {
            // A folder on standard input, or a file the system fails to read.
            ++lineNumber_;
            error_ = "the script cannot be read" + because(e);
            stopped_ = true;
            return;
        }
        if (read == LineRead::End) {
            // With boxes open, each loop on the stack meets the end in turn. The flag lets atEnd
            // run once, and it tells messageBox that no further line can answer.
            if (!atFileEnd_) {
                atFileEnd_ = true;
                if (atEnd) {
                    atEnd();
                }
            }
            return;
        }
        ++lineNumber_;
        if (read == LineRead::Unended) {
            if (journal_) {
                // The game stopped while writing it: the window drops it, and so does a replay
                // here, or the two would play two games (`wait 367ms` cut to `wait 36`).
                cutLine_ = lineNumber_;
                continue;
            }
            // A last line without a newline can still carry the carriage return of a Windows line
            // ending, which would become part of the last word.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
        }
        // Some editors save a byte-order mark at the start of a UTF-8 file.
        if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3);
        }
        // The length and encoding tests sit inside the try because they too fail by ScriptError,
        // which must become this line's error and not leave play.
        try {
            if (read == LineRead::TooLong) {
                fail("the line is longer than " + std::to_string(kLongestLine) + " bytes");
            }
            if (!isValidUtf8(line)) {
                fail("the line is not valid UTF-8");
            }
            playLine(line);
        } catch (const ScriptError& e) {
            error_ = e.message;
            stopped_ = true;
        } catch (const std::exception& e) {
            // The first line that needs the game also starts it, so an exception here may come
            // from the start; whether the game was stored tells the two apart.
            error_ = std::string(stage_.gameMade() ? "the game failed: "
                                                   : "the game failed to start: ") +
                     e.what();
            stopped_ = true;
        }
        // This is also true when the line itself stopped the run, so afterLine does not see a line
        // that failed.
        if (outputLost()) {
            return;
        }
        if (afterLine) {
            afterLine();
        }
        // The innermost loop takes the flag and clears it, so one answer closes one box. With two
        // boxes open, the first `ok` returns from depth 2 and the loop at depth 1 goes on reading.
        if (depth > 0 && answered_) {
            answered_ = false;
            return;
        }
    }
}

bool LinePlayer::outputLost() {
    // Every line is flushed as it is printed, so a lost one shows at the line that printed it;
    // a run whose output is gone must not pass.
    if (out_ || stopped_) {
        // A run that has already stopped keeps its first error, even if the output is lost as
        // well.
        return stopped_;
    }
    error_ = "the output cannot be written";
    stopped_ = true;
    return true;
}

void LinePlayer::playLine(std::string_view line) {
    // Blank lines and comments return before the test for the ended program, so they may still
    // follow the end. The # must be the very first character.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
        return;
    }
    std::string_view rest = line;
    const std::string_view command = nextWord(rest);
    if (ended_) {
        fail("the program has ended; nothing more can be played");
    }
    if (command.empty()) {
        fail("a command starts the line, with no blank before it");
    }
    // Head commands are tried before the boxes are forgotten, so a `timeofday` line between a
    // click and its `expect msgbox` does not disturb the check.
    if (head(command, rest)) {
        return;
    }
    const bool checks = command == "get" || command == "expect" || command == "dump" ||
                        command == "history" || command == "events";
    // The list holds the boxes shown since the last command that acts. Checks leave it alone, so a
    // `get` may stand between a `click` and the `expect msgbox` that belongs to it.
    if (!checks) {
        boxes_.clear();
    }
    if (primitive(command, rest)) {
        return;
    }
    if (command == "type" || command == "paste" || command == "select") {
        const std::string_view ref = nextWord(rest);
        if (ref.empty()) {
            fail(std::string(command) + ": the element is missing");
        }
        const std::string text = unescaped(rest);
        if (command == "type") {
            type(ref, text);
        } else if (command == "paste") {
            paste(ref, text);
        } else {
            select(ref, text);
        }
    } else if (command == "key") {
        const std::string_view ref = nextWord(rest);
        key(ref, lastWord(rest, command));
    } else if (command == "click") {
        click(lastWord(rest, command));
    } else if (command == "close") {
        close(lastWord(rest, command));
    } else if (command == "wait") {
        wait(lastWord(rest, command));
    } else if (command == "get") {
        const std::string_view field = lastWord(rest, command);
        // readField appends to its output, so the buffer must be emptied first.
        value_.clear();
        readField(field, value_);
        print({}, value_);
    } else if (command == "expect") {
        const std::string_view field = nextWord(rest);
        if (field.empty()) {
            fail("expect: the field is missing");
        }
        if (field == "msgbox") {
            expectMsgbox(rest);
        } else {
            expect(field, rest);
        }
    } else if (command == "readnumber") {
        readnumber(rest);
    } else if (command == "numtext") {
        numtext(lastWord(rest, command));
    } else if (command == "dump") {
        if (!rest.empty()) {
            fail("dump: unexpected " + quoted(rest));
        }
        printed_.clear();
        dumpGame(game(), printed_);
        out_ << printed_ << std::flush;
    } else if (command == "history" || command == "events") {
        chronicle(command, rest);
    } else {
        fail("unknown command " + quoted(command));
    }
}

// The head of a run: what makes it repeatable, before the game starts.
bool LinePlayer::head(std::string_view command, std::string_view& rest) {
    if (command == "journal") {
        const std::string_view format = lastWord(rest, command);
        std::uint64_t number = 0;
        if (!readWhole(format, number) || number == 0) {
            fail("journal: bad format " + quoted(format));
        }
        // The format is tested before the place of the line, and before journal_ is set, since
        // that flag changes how message boxes and a cut last line are treated.
        if (number > static_cast<std::uint64_t>(kJournalFormat)) {
            fail("the journal is of format " + std::string(format) +
                 ", newer than this game reads (" + std::to_string(kJournalFormat) + ")");
        }
        if (lineNumber_ != 1) {
            fail("journal: only on the first line");
        }
        journal_ = true;
    } else if (command == "seed" || command == "cheats") {
        const std::string_view word = lastWord(rest, command);
        // Both commands feed the making of the game: the settings are copied into it, and it may
        // draw seeds while starting. A later change would come too late for that.
        if (stage_.gameMade()) {
            fail(std::string(command) + ": only at the head, before the game has started");
        }
        if (command == "seed") {
            std::uint64_t seed = 0;
            if (!readWhole(word, seed)) {
                fail("seed: bad seed " + quoted(word) +
                     " (a whole number from 0 to 18446744073709551615)");
            }
            stage_.seed(seed);
        } else if (word == "on" || word == "off") {
            stage_.cheats(word == "on");
        } else {
            fail("cheats: " + quoted(word) + " is neither on nor off");
        }
    } else if (command == "timeofday") {
        const std::string_view word = lastWord(rest, command);
        const auto time = parseTimeOfDay(word);
        if (!time) {
            fail("timeofday: bad time " + quoted(word) + " (HH:MM:SS, 00:00:00 to 23:59:59)");
        }
        stage_.timeOfDayNow(*time);
        // Unlike the seed, the time may be set in the middle of play, and a running game is told
        // of it. One not yet made is not started for this; it will ask for the time itself.
        if (stage_.gameMade()) {
            game().timeOfDaySet();
        }
    } else {
        return false;
    }
    return true;
}

void LinePlayer::messageBox(const std::string& text) {
    boxes_.push_back(text);
    print("msgbox: ", text);
    if (journal_ && openBoxes_ == kMostBoxesOpen && !stopped_) {
        // Each box open is a nested loop on the stack, in the window as here.
        error_ = "more than " + std::to_string(kMostBoxesOpen) + " message boxes open at once";
        stopped_ = true;
    }
    if (journal_ && !atFileEnd_ && !stopped_) {
        ++openBoxes_;
        playLines(openBoxes_);
        --openBoxes_;
        // At the end of the journal or after an error no line will answer the box any more. It is
        // answered below, so that the game's waiting code can return.
        if (!atFileEnd_ && !stopped_) {
            return;  // `ok` answered it
        }
    }
    game().input().answer();
}

// The first reason is kept; a later one does not replace it.
void LinePlayer::stop(std::string why) {
    if (!stopped_) {
        error_ = std::move(why);
        stopped_ = true;
    }
}

void LinePlayer::openUrl(const std::string& url) {
    print("open: ", url);
}

// The line is remembered because until refuses a journal whose program has ended.
void LinePlayer::ended() {
    ended_ = true;
    endedLine_ = lineNumber_;
    print("ended", {});
}

// The line is put together in printed_ and written in one piece, then flushed so that outputLost
// can see a failure. Neither argument may point into printed_, which is overwritten first.
void LinePlayer::print(std::string_view head, std::string_view value) {
    printed_.assign(head);
    appendPrinted(printed_, value);
    printed_ += '\n';
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
    out_.flush();
}

void LinePlayer::ignored(std::string_view ref, std::string_view reason) {
    printed_.assign("ignored: ");
    appendPrinted(printed_, ref);
    printed_ += " (";
    appendPrinted(printed_, reason);
    printed_ += ")\n";
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
    out_.flush();
}

std::string LinePlayer::unescaped(std::string_view text) const {
    std::string error;
    auto value = unescape(text, error);
    if (!value) {
        fail(error);
    }
    return std::move(*value);
}

// Looking up a name needs the game, so a script's first field reference starts it.
int LinePlayer::screenOf(std::string_view name) {
    const int id = game().screenId(name);
    if (id < 0) {
        fail("no screen " + quoted(name));
    }
    return id;
}

LinePlayer::FieldRef LinePlayer::parseField(std::string_view text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
        fail(quoted(text) +
             " is not a field (SCREEN.NAME, SCREEN.NAME.PROPERTY or "
             "SCREEN.PROPERTY)");
    }
    FieldRef ref;
    ref.screen = screenOf(text.substr(0, dot));
    std::string_view rest = text.substr(dot + 1);
    const std::size_t second = rest.find('.');
    // With a single dot the screen's own properties come first: `frmMain1.Visible` is the
    // screen's, while `frmMain1.lblGold` names an element and keeps the default property of
    // FieldRef.
    if (second == std::string_view::npos) {
        if (const auto p = screenProperty(rest)) {
            ref.property = *p;
        } else {
            ref.element = rest;
        }
        return ref;
    }
    ref.element = rest.substr(0, second);
    const std::string_view name = rest.substr(second + 1);
    const auto p = elementProperty(name);
    // Refusing `frmMain1..Text` here keeps a rule readField relies on: an empty element name means
    // a property of the screen.
    if (ref.element.empty() || !p) {
        fail("no property " + quoted(name) + " in " + quoted(text));
    }
    ref.property = *p;
    return ref;
}

// Appends the value to out. A screen that is not loaded is no error: its own properties can still
// be read, and its elements read as a fixed text, without a check that the element exists.
void LinePlayer::readField(std::string_view text, std::string& out) {
    const FieldRef ref = parseField(text);
    const Screen* screen = game().loaded(ref.screen);
    if (ref.element.empty()) {
        readScreenProperty(screen, ref.property, out);
        return;
    }
    if (screen == nullptr) {
        out += "(not loaded)";
        return;
    }
    const Element* element = screen->find(ref.element);
    if (element == nullptr) {
        fail("no element " + quoted(ref.element) + " on " + screen->name());
    }
    if (!hasProperty(*element, ref.property)) {
        fail(screen->name() + "." + element->name() + " (" + std::string(kindName(*element)) +
             ") has no property " + quoted(text.substr(text.rfind('.') + 1)));
    }
    readProperty(*element, ref.property, out);
}

void LinePlayer::wait(std::string_view duration) {
    const auto ms = parseDuration(duration);
    if (!ms) {
        fail("bad duration " + quoted(duration) +
             " (a number with an optional unit ms, s, m, h or d)");
    }
    // Past Game Over only the clock's tick runs, and it writes the time of day: a long wait
    // there (a journal's last, up to the end of play, or one that runs into the end) takes no
    // longer than the ticks of play it holds.
    Game& played = game();
    std::int64_t left = *ms;
    if (!played.over()) {
        // What comes back is the part of the wait not yet played. If the game is over 4 seconds
        // into `wait 10s`, 6000 ms are left for the call below; if it is not over, nothing is
        // left.
        left = stage_.clock().advanceUntil(left, [&played] { return played.over(); });
    }
    if (left > 0) {
        stage_.clock().advanceRepeating(left);
    }
}

// The comparison is exact, on the printed form of the value. A mismatch is printed and makes the
// run end with kExpectFailed, but the following lines are still played.
void LinePlayer::expect(std::string_view field, std::string_view value) {
    const std::string wanted = unescaped(value);
    value_.clear();
    readField(field, value_);
    if (value_ != wanted) {
        failed_ = true;
        printed_ = "FAIL line " + std::to_string(lineNumber_) + ": " + std::string(field) +
                   ": expected " + quoted(wanted) + ", found " + quoted(value_) + "\n";
        out_ << printed_ << std::flush;
    }
}

void LinePlayer::expectMsgbox(std::string_view text) {
    const bool none = text == "none";
    const std::string wanted = none ? std::string() : unescaped(text);
    // When a command showed several boxes, the last one is the one the player saw last.
    const bool held = none ? boxes_.empty() : !boxes_.empty() && boxes_.back() == wanted;
    if (!held) {
        failed_ = true;
        out_ << "FAIL line " << lineNumber_ << ": msgbox: expected "
             << (none ? std::string("none") : quoted(wanted)) << ", found "
             << (boxes_.empty() ? std::string("none") : quoted(boxes_.back())) << std::endl;
    }
}

void LinePlayer::readnumber(std::string_view text) {
    const double v = readNumber(unescaped(text));
    // Without a precision to_chars writes the shortest digits that read back as the same double.
    // That is at most 24 characters, so the buffer cannot run out and the error code needs no
    // test.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    print({}, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void LinePlayer::chronicle(std::string_view command, std::string_view rest) {
    // `history owned`: the counts by kind, as a long table.
    const bool owned = command == "history" && rest == "owned";
    if (!rest.empty() && !owned) {
        fail(std::string(command) + ": unexpected " + quoted(rest));
    }
    game();  // made at the first line that needs it, its history with it
    const chronicle::History* history = stage_.history();
    if (history == nullptr) {
        fail(std::string(command) + ": no history is kept here");
    }
    printed_.clear();
    if (owned) {
        history->writeOwned(printed_);
    } else if (command == "history") {
        history->writeCsv(printed_);
    } else {
        history->writeEvents(printed_);
    }
    out_ << printed_ << std::flush;
}

void LinePlayer::numtext(std::string_view number) {
    double v = 0;
    const char* end = number.data() + number.size();
    // from_chars would also take words such as inf and nan. The first character rules out most of
    // them, and the search for their letters catches `-inf`, which starts like a number.
    const bool decimal = !number.empty() && (number.front() == '-' || number.front() == '.' ||
                                             (number.front() >= '0' && number.front() <= '9'));
    const auto result = std::from_chars(number.data(), end, v);
    // Text left over, as in `12abc`, and a number too large for a double, as in `1e999`, are
    // refused too, so v is used only when the whole word was read.
    if (!decimal || result.ec != std::errc() || result.ptr != end ||
        number.find_first_of("iInN") != std::string_view::npos) {
        fail("bad number " + quoted(number));
    }
    print({}, NumText(v));
}

}  // namespace corvalund::script
