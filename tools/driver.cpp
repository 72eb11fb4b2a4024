/*
 * Plays a script of one-line commands against a game whose time moves only when the script waits,
 * and turns the outcome into an exit code. The driver builds the game on its own clock and hands
 * itself over as platform and view, so message boxes, links and the end of the program come back
 * as printed lines. Each script line is read, checked and split into words, and its command
 * resolves a screen and element before it acts on or reads them. A script mistake throws and stops
 * the run, an action the game state rules out prints an "ignored" line, and a failed expectation
 * is remembered until the end.
 */
#include "tools/driver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/numtext.h"
#include "foundation/platform.h"
#include "foundation/reach.h"
#include "foundation/screen.h"
#include "foundation/seeding.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"
#include "tools/dump.h"
#include "tools/fields.h"
#include "tools/script_text.h"

namespace corvalund::script {

namespace {

// Longer lines are refused rather than held in memory.
constexpr std::size_t kLongestLine = 1U << 20;

// A line the driver cannot play; the run stops with it.
struct ScriptError {
    std::string message;
};

// ScriptError does not derive from std::exception, so run() can tell a mistake in the script from
// an exception thrown by the game and word the two differently.
[[noreturn]] void fail(std::string message) {
    throw ScriptError{std::move(message)};
}

std::string quoted(std::string_view text) {
    return "\"" + escaped(text) + "\"";
}

// The first word of rest, and rest moved past it and the one blank after it.
std::string_view nextWord(std::string_view& rest) {
    // Exactly one blank is consumed, so further blanks belong to what follows: "type A.B  x"
    // leaves " x" as the text to type. With no blank left, substr takes the whole rest, and rest
    // becomes empty.
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return word;
}

// The last word of a command: nothing may follow it.
std::string_view lastWord(std::string_view& rest, std::string_view command) {
    const std::string_view word = nextWord(rest);
    if (word.empty()) {
        fail(std::string(command) + ": a word is missing");
    }
    // A single trailing blank has already been swallowed by nextWord and passes; a second one is
    // left in rest and is refused.
    if (!rest.empty()) {
        fail(std::string(command) + ": unexpected " + quoted(rest) + " after " + quoted(word));
    }
    return word;
}

// The code points of a well-formed UTF-8 text, one at a time.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits.
    // For E2 82 AC, more is 2 and the mask 0x0F, so cp goes from 0x2 to 0x82 to 0x20AC.
    int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = lead & (0x3F >> more);
    // The size check keeps a sequence that is cut short from reading past the end of the text.
    for (; more > 0 && i < text.size(); --more) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// End means that no byte was left at all. A last line without a line feed still comes back as
// Line, and so does an empty line.
enum class LineRead : std::uint8_t { Line, End, TooLong };

// One line without its line feed (and without the CR of a CRLF ending).
LineRead readLine(std::streambuf& in, std::string& line) {
    line.clear();
    using Traits = std::streambuf::traits_type;
    int c = in.sbumpc();
    if (c == Traits::eof()) {
        return LineRead::End;
    }
    while (c != Traits::eof() && c != '\n') {
        // The test comes before the append, so a line of exactly 1048576 bytes passes and the next
        // byte makes it TooLong. The CR of a CRLF ending counts too, as it is removed only
        // afterwards. The rest of a refused line stays unread, because the run ends there.
        if (line.size() == kLongestLine) {
            return LineRead::TooLong;
        }
        line += static_cast<char>(c);
        c = in.sbumpc();
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return LineRead::Line;
}

// Why a read or write failed, as the system says it, after a colon; empty when unknown.
std::string because(const std::exception& e) {
    const auto* failure = dynamic_cast<const std::system_error*>(&e);
    // Only these two categories carry an operating system error. A stream failure may come with
    // the iostream category instead, whose message says nothing about the cause.
    if (failure == nullptr || (failure->code().category() != std::generic_category() &&
                               failure->code().category() != std::system_category())) {
        return {};
    }
    return ": " + failure->code().message();
}

// Serves one run of one game. The game holds on to this object as its platform and view, so a
// Driver must stay where it was built, which is why copying is deleted.
class Driver final : public Platform, public GameView {
public:
    Driver(std::ostream& out, std::ostream& err, const Options& options, Settings settings,
           const GameMaker& maker)
        : out_(out),
          err_(err),
          options_(options),
          owned_(maker.make(clock_, *this, std::move(settings))),
          game_(*owned_),
          firstScreen_(maker.firstScreen) {
        // The view is set once the members are ready and taken back in the destructor body, before
        // any member is destroyed. Otherwise the game, itself destroyed as a member, could still
        // call into a half-destroyed Driver.
        game_.setView(this);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver() override { game_.setView(nullptr); }

    int run(std::istream& script);

    // Platform
    void messageBox(const std::string& text) override {
        // The text is recorded before the box is answered, so boxes opened by the answer land
        // after it and expectMsgbox sees them in the order shown.
        boxes_.push_back(text);
        print("msgbox: ", text);
        // Answered with OK at once.
        game_.input().answer();
    }
    void openUrl(const std::string& url) override { print("open: ", url); }
    std::string timeOfDay() override {
        // The clock counts milliseconds and the option seconds: with a start of 3600 and a clock
        // at 90000, the time formatted is 3690.
        return formatTimeOfDay(options_.timeOfDay + clock_.now() / 1000);
    }
    std::uint64_t randomSeed() override {
        // Without a seed option the real clock is used, so runs differ. With one, the seed depends
        // on the option, the virtual time and a running count, which makes a run repeatable while
        // two draws at the same virtual moment still pass different counts.
        if (!options_.seed) {
            return static_cast<std::uint64_t>(
                std::chrono::high_resolution_clock::now().time_since_epoch().count());
        }
        return drawnSeed(*options_.seed, clock_.now(), seedsDrawn_++);
    }

    // GameView
    void screenLoaded(Screen& /*screen*/) override {}
    void screenUnloaded(Screen& /*screen*/) override {}
    void ended() override {
        // From here on play() refuses any further command, checks included; blank lines and
        // comments are still accepted.
        ended_ = true;
        print("ended", {});
    }

private:
    struct FieldRef {
        int screen = -1;
        // A view into the script line being played, so a FieldRef must not outlive that line.
        std::string_view element;  // empty for a screen's property
        Property property = Property::Text;
    };

    void play(std::string_view line);
    bool outputLost();
    void print(std::string_view head, std::string_view value);
    void ignored(std::string_view ref, std::string_view reason);

    FieldRef parseField(std::string_view text) const;
    int screenOf(std::string_view name) const;
    void readField(std::string_view text, std::string& out) const;
    // The element of an action, or nullptr (after printing why) when its screen is not loaded.
    Element* actionTarget(std::string_view ref);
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
    void numtext(std::string_view number);

    // Turns a bad escape into a script error, so callers get either a complete text or an
    // exception.
    std::string unescaped(std::string_view text) const {
        std::string error;
        auto value = unescape(text, error);
        if (!value) {
            fail(error);
        }
        return std::move(*value);
    }

    std::ostream& out_;
    std::ostream& err_;
    Options options_;
    // Must stay declared before owned_: the game receives a reference to the clock while it is
    // built, and members are destroyed in reverse order, so the clock also outlives the game.
    VirtualClock clock_;
    std::unique_ptr<Game> owned_;
    Game& game_;
    int firstScreen_;
    bool ended_ = false;
    // Set by a failed expectation and never reset; it decides the exit code once the whole script
    // has been played.
    bool failed_ = false;
    std::uint64_t seedsDrawn_ = 0;
    std::size_t lineNumber_ = 0;
    std::vector<std::string> boxes_;  // shown by the last command that was not get or expect
    std::string printed_;             // reused for every printed line
    std::string value_;               // reused for every value read
};

int Driver::run(std::istream& script) {
    // Lines are taken straight from the buffer because the reading functions of istream normally
    // catch an exception from it and only set badbit, which would make a failed read look like the
    // end of the script.
    std::streambuf* in = script.rdbuf();
    if (in == nullptr) {
        err_ << "error: no script to read\n";
        return kScriptError;
    }
    try {
        game_.start(firstScreen_);
    } catch (const std::exception& e) {
        err_ << "error: the game failed to start: " << e.what() << '\n';
        return kScriptError;
    }
    std::string line;
    for (;;) {
        LineRead read = LineRead::End;
        try {
            read = readLine(*in, line);
        } catch (const std::exception& e) {
            // A folder on standard input, or a file the system fails to read.
            err_ << "error line " << lineNumber_ + 1 << ": the script cannot be read" << because(e)
                 << std::endl;
            return kScriptError;
        }
        if (read == LineRead::End) {
            break;
        }
        // Counted before any check, so that every message about this line, failed expectations
        // included, names it.
        ++lineNumber_;
        // Some editors save a byte-order mark at the start of a UTF-8 file.
        if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3);
        }
        try {
            // Raised inside the try so that an overlong line is reported like any other script
            // error.
            if (read == LineRead::TooLong) {
                fail("the line is longer than " + std::to_string(kLongestLine) + " bytes");
            }
            if (!isValidUtf8(line)) {
                fail("the line is not valid UTF-8");
            }
            play(line);
        } catch (const ScriptError& e) {
            // Flushed first so that what the line printed appears ahead of its error when both
            // streams go to the same place.
            out_.flush();
            err_ << "error line " << lineNumber_ << ": " << e.message << std::endl;
            return kScriptError;
        } catch (const std::exception& e) {
            out_.flush();
            err_ << "error line " << lineNumber_ << ": the game failed: " << e.what() << std::endl;
            return kScriptError;
        }
        if (outputLost()) {
            return kScriptError;
        }
    }
    // Needed for a script without lines: the loop body never gets as far as its own check, yet
    // starting the game may already have printed something.
    if (outputLost()) {
        return kScriptError;
    }
    return failed_ ? kExpectFailed : kAllHeld;
}

bool Driver::outputLost() {
    // Every line is flushed as it is printed, so a lost one shows at the line that printed it;
    // a run whose output is gone must not pass.
    if (out_) {
        return false;
    }
    // Before the first line there is no number to give, so the message starts with a plain
    // "error:".
    err_ << "error" << (lineNumber_ == 0 ? "" : " line " + std::to_string(lineNumber_))
         << ": the output cannot be written" << std::endl;
    return true;
}

void Driver::play(std::string_view line) {
    // The first test also covers the empty line, which keeps front() valid. A comment needs its #
    // in the first column; after a blank it is taken for a misplaced command and refused.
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
    // These commands only look at the game, so the boxes of the last action stay available to
    // several expectations in a row. Boxes shown while the game starts can be checked too, until
    // the first acting command clears them.
    const bool checks = command == "get" || command == "expect" || command == "dump";
    if (!checks) {
        boxes_.clear();
    }
    if (command == "type" || command == "paste" || command == "select") {
        const std::string_view ref = nextWord(rest);
        if (ref.empty()) {
            fail(std::string(command) + ": the element is missing");
        }
        // The whole remainder is the text, blanks included, and it may be empty. It is unescaped
        // before the action begins, so a bad escape stops the run before a single character has
        // been typed.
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
        // readField appends to its argument, so the reused buffer has to be emptied first.
        value_.clear();
        readField(field, value_);
        print({}, value_);
    } else if (command == "expect") {
        const std::string_view field = nextWord(rest);
        if (field.empty()) {
            fail("expect: the field is missing");
        }
        // Cannot clash with a field, since parseField demands a dot.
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
        dumpGame(game_, printed_);
        out_ << printed_ << std::flush;
    } else {
        fail("unknown command " + quoted(command));
    }
}

// Overwrites printed_ before it reads value, so value must never be a view into printed_; this is
// why get uses the separate value_. The head is written as it stands and only the value is
// escaped.
void Driver::print(std::string_view head, std::string_view value) {
    printed_.assign(head);
    appendEscaped(printed_, value);
    printed_ += '\n';
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
    out_.flush();
}

void Driver::ignored(std::string_view ref, std::string_view reason) {
    printed_.assign("ignored: ");
    printed_ += ref;
    printed_ += " (";
    appendEscaped(printed_, reason);
    printed_ += ")\n";
    out_.write(printed_.data(), static_cast<std::streamsize>(printed_.size()));
    out_.flush();
}

int Driver::screenOf(std::string_view name) const {
    const int id = game_.screenId(name);
    // Only the name is checked here. A known screen may still be unloaded, which callers find out
    // through loaded().
    if (id < 0) {
        fail("no screen " + quoted(name));
    }
    return id;
}

Driver::FieldRef Driver::parseField(std::string_view text) const {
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
    if (second == std::string_view::npos) {
        // With two parts, a screen property wins over an element of the same name. Such an element
        // can still be read by spelling out its property, as in SCREEN.NAME.PROPERTY.
        if (const auto p = screenProperty(rest)) {
            ref.property = *p;
        } else {
            // The property keeps its default, Text.
            ref.element = rest;
        }
        return ref;
    }
    ref.element = rest.substr(0, second);
    const std::string_view name = rest.substr(second + 1);
    const auto p = elementProperty(name);
    if (ref.element.empty() || !p) {
        fail("no property " + quoted(name) + " in " + quoted(text));
    }
    ref.property = *p;
    return ref;
}

void Driver::readField(std::string_view text, std::string& out) const {
    const FieldRef ref = parseField(text);
    const Screen* screen = game_.loaded(ref.screen);
    // Handled before the null check below, so readScreenProperty receives nullptr for a screen
    // that is not loaded.
    if (ref.element.empty()) {
        readScreenProperty(screen, ref.property, out);
        return;
    }
    if (screen == nullptr) {
        // An ordinary value that a script can expect. Elements are looked up on the loaded screen
        // only, so a misspelt element name goes unnoticed here until the screen is loaded.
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

Element* Driver::actionTarget(std::string_view ref) {
    const std::size_t dot = ref.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == ref.size() ||
        ref.find('.', dot + 1) != std::string_view::npos) {
        fail(quoted(ref) + " is not an element (SCREEN.NAME)");
    }
    const Screen* screen = game_.loaded(screenOf(ref.substr(0, dot)));
    if (screen == nullptr) {
        // An unloaded screen is a state the game may be in, so the action is skipped and the run
        // goes on; a malformed or unknown name is a mistake in the script and stops it.
        ignored(ref, "not loaded");
        return nullptr;
    }
    Element* element = screen->find(ref.substr(dot + 1));
    if (element == nullptr) {
        fail("no element " + quoted(ref.substr(dot + 1)) + " on " + screen->name());
    }
    return element;
}

TextBox& Driver::textBox(Element& element, std::string_view ref) const {
    // The kind check is what makes the downcast below valid.
    if (element.kind() != Kind::TextBox) {
        fail(std::string(ref) + " is a " + std::string(kindName(element)) + ", not a text box");
    }
    return static_cast<TextBox&>(element);
}

void Driver::type(std::string_view ref, std::string_view text) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    TextBox& box = textBox(*element, ref);
    // Keeps the box alive should a handler unload its screen while we type.
    Game::Event event(game_);
    for (std::size_t i = 0; i < text.size();) {
        // Asked again before each character, because a handler run by the previous one may have
        // put the box out of reach. The characters already typed stay, the rest are dropped.
        if (const char* why = whyUnreachable(box, true)) {
            ignored(ref, why);
            return;
        }
        game_.input().typeChar(box, nextCodePoint(text, i));
    }
    // The loop never runs for an empty text, so the check is made once here to report an
    // unreachable box all the same.
    if (text.empty()) {
        if (const char* why = whyUnreachable(box, true)) {
            ignored(ref, why);
        }
    }
}

void Driver::key(std::string_view ref, std::string_view name) {
    struct KeyName {
        std::string_view name;
        int code;
        bool press;  // gives a character code, so raises KeyPress
    };
    static constexpr KeyName kKeys[] = {
        {"Backspace", 8, true}, {"Enter", 13, true}, {"Delete", 46, false},
        {"Shift", 16, false},   {"Left", 37, false}, {"Right", 39, false},
    };
    const KeyName* k = nullptr;
    for (const auto& candidate : kKeys) {
        if (candidate.name == name) {
            k = &candidate;
        }
    }
    // Checked before the element, so an unknown key stops the run even when the screen is not
    // loaded.
    if (k == nullptr) {
        fail("unknown key " + quoted(name) + " (Backspace, Enter, Delete, Shift, Left or Right)");
    }
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    TextBox& box = textBox(*element, ref);
    // Only Backspace changes the text; the other keys reach a locked box as well.
    if (const char* why = whyUnreachable(box, k->code == 8)) {
        ignored(ref, why);
        return;
    }
    Game::Event event(game_);
    if (k->code == 8) {
        game_.input().typeChar(box, U'\b');
        return;
    }
    if (k->press) {  // Enter: the only key besides Backspace that gives a character code
        game_.input().pressEnter(box);
        return;
    }
    // The keys without a character code, Delete, Shift, Left and Right, are played as a release
    // alone.
    game_.input().release(box, k->code);
}

void Driver::paste(std::string_view ref, std::string_view text) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    TextBox& box = textBox(*element, ref);
    if (const char* why = whyUnreachable(box, true)) {
        ignored(ref, why);
        return;
    }
    // The text goes in with one call, so a single check beforehand is enough, unlike in type(),
    // and an empty text needs no case of its own.
    game_.input().paste(box, text);
}

void Driver::select(std::string_view ref, std::string_view item) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    if (element->kind() != Kind::ComboBox && element->kind() != Kind::ListBox) {
        fail(std::string(ref) + " is a " + std::string(kindName(*element)) + ", not a list");
    }
    if (const char* why = whyUnreachable(*element, false)) {
        ignored(ref, why);
        return;
    }
    auto& list = static_cast<ListControl&>(*element);
    const auto& items = list.list();
    // The match is exact, and the first of several equal items is taken: "b" in a, b, b selects
    // index 1. A missing item is ignored rather than refused, since the list's content depends on
    // the game.
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
        ignored(ref, "no item " + std::string(item));
        return;
    }
    game_.input().select(list, static_cast<int>(found - items.begin()));
}

void Driver::click(std::string_view ref) {
    Element* element = actionTarget(ref);
    if (element == nullptr) {
        return;
    }
    if (element->kind() == Kind::Timer) {
        fail(std::string(ref) + " is a timer: nothing a player can click");
    }
    if (const char* why = whyUnreachable(*element, false)) {
        ignored(ref, why);
        return;
    }
    game_.input().click(*element);
}

// An unknown screen name stops the run, while a known screen that is not loaded is passed over
// without an "ignored" line.
void Driver::close(std::string_view screen) {
    // The setup screen has no close box, the panes are borderless, and the main window's close
    // command is removed at its loading: a close box does nothing anywhere in this game.
    if (Screen* loaded = game_.loaded(screenOf(screen))) {
        game_.input().close(*loaded);
    }
}

void Driver::wait(std::string_view duration) {
    const auto ms = parseDuration(duration);
    if (!ms) {
        fail("bad duration " + quoted(duration) +
             " (a number with an optional unit ms, s, m, h or d)");
    }
    // No other command advances the clock, so commands without a wait between them are played at
    // the same virtual moment.
    clock_.advance(*ms);
}

void Driver::expect(std::string_view field, std::string_view value) {
    const std::string wanted = unescaped(value);
    value_.clear();
    readField(field, value_);
    // The whole value must match, and an omitted one expects an empty text. A mismatch is printed
    // and remembered, and the script plays on, so one run can show several failures.
    if (value_ != wanted) {
        failed_ = true;
        printed_ = "FAIL line " + std::to_string(lineNumber_) + ": " + std::string(field) +
                   ": expected " + quoted(wanted) + ", found " + quoted(value_) + "\n";
        out_ << printed_ << std::flush;
    }
}

void Driver::expectMsgbox(std::string_view text) {
    // Compared before unescaping: the bare word none stands for no box at all, whereas an empty
    // text expects a box with nothing in it.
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

void Driver::readnumber(std::string_view text) {
    const double v = readNumber(unescaped(text));
    // The shortest form that reads back as the same double takes at most 24 characters, so the
    // conversion always fits. It may be scientific: 100000 prints as 1e+05.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    print({}, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void Driver::numtext(std::string_view number) {
    double v = 0;
    const char* end = number.data() + number.size();
    // from_chars also understands inf and nan. The first character rules those out, and the search
    // for i and n below catches them behind a minus sign, as in -inf. Trailing characters as in
    // 12x, and values out of range as in 1e999, are refused as well.
    const bool decimal = !number.empty() && (number.front() == '-' || number.front() == '.' ||
                                             (number.front() >= '0' && number.front() <= '9'));
    const auto result = std::from_chars(number.data(), end, v);
    if (!decimal || result.ec != std::errc() || result.ptr != end ||
        number.find_first_of("iInN") != std::string_view::npos) {
        fail("bad number " + quoted(number));
    }
    print({}, NumText(v));
}

}  // namespace

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings, const GameMaker& maker) {
    // The game lives inside the driver and is gone when this returns, so the streams need to last
    // only for the call.
    Driver driver(out, err, options, std::move(settings), maker);
    return driver.run(script);
}

int run(std::istream& script, std::ostream& out, std::ostream& err, const Options& options,
        Settings settings) {
    // A local is enough, because the maker is used only while the Driver is constructed.
    const GameMaker corvalund{
        [](Scheduler& scheduler, Platform& platform, Settings s) -> std::unique_ptr<Game> {
            return std::make_unique<Corvalund>(scheduler, platform, std::move(s));
        },
        kGamestart};
    return run(script, out, err, options, std::move(settings), corvalund);
}

}  // namespace corvalund::script
