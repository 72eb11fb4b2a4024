// A random player: each action is picked from what a player could reach on the screens at that
// moment (a click, typing, a paste, a pick from a list, a key, a short wait), as the script
// driver lets a script reach it. Every action is also written as a script line, so a run that
// breaks a rule can be replayed with corvalund-script (see docs/reliability.md).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/platform.h"
#include "foundation/reach.h"
#include "foundation/screen.h"
#include "foundation/seeding.h"
#include "foundation/text.h"
#include "foundation/virtual_clock.h"
#include "game/corvalund.h"

namespace corvalund::reliability {

// The settings the reproductions are played with: those of tests/scripts/config.
inline Settings playSettings() {
    return Settings{std::string("https://corvalund.example.org"), std::string("dragonet")};
}

// The desktop as corvalund-script plays it: message boxes answered at once, links only noted,
// the time of day from midnight on, random seeds drawn from the seed and the virtual time
// exactly as the driver draws them, so that a recorded run replays with `--seed`.
class ScriptedDesktop final : public Platform {
public:
    ScriptedDesktop(const VirtualClock& clock, std::uint64_t seed) : clock_(clock), seed_(seed) {}

    void messageBox(const std::string& text) override {
        ++boxes;
        lastBox = text;
    }
    void openUrl(const std::string& /*url*/) override { ++links; }
    std::string timeOfDay() override {
        const std::int64_t s = (clock_.now() / 1000) % 86400;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
        return text;
    }
    std::uint64_t randomSeed() override { return drawnSeed(seed_, clock_.now(), drawn_++); }

    int boxes = 0;
    int links = 0;
    std::string lastBox;

private:
    const VirtualClock& clock_;
    std::uint64_t seed_;
    std::uint64_t drawn_ = 0;
};

// The script form of a text: the driver's escapes for backslash, CR, LF, tab, and blanks at
// either end (which an editor might trim).
inline std::string scriptText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == ' ' && (i == 0 || i + 1 == text.size())) {
            out += "\\s";
        } else {
            out += c;
        }
    }
    return out;
}

class Player {
public:
    // pick(n) gives a number in [0, n); n is never 0.
    using Pick = std::function<std::uint32_t(std::uint32_t)>;

    Player(Corvalund& game, VirtualClock& clock, Pick pick)
        : game_(game), clock_(clock), pick_(std::move(pick)) {}

    // Quit and Cancel end the program; a soak that must play to the end leaves them out.
    bool mayEnd = true;
    // Game milliseconds the player's own waits may still take; beyond it a wait is one second.
    std::int64_t waitBudgetMs = INT64_MAX;

    struct Done {
        std::string line;         // the action as a script line
        bool navigation = false;  // a click on a navigation label of the main window
    };

    // Plays one action.
    Done act() {
        collect();
        switch (pick_(10)) {
            case 0:
            case 1:
            case 2:
                if (!clickables_.empty()) {
                    return click(*clickables_[pick_(size(clickables_))]);
                }
                break;
            case 3:
            case 4:
                if (!boxes_.empty()) {
                    return type(*boxes_[pick_(size(boxes_))]);
                }
                break;
            case 5:
                if (!boxes_.empty()) {
                    return paste(*boxes_[pick_(size(boxes_))]);
                }
                break;
            case 6:
                if (!lists_.empty()) {
                    return select(*lists_[pick_(size(lists_))]);
                }
                break;
            case 7:
                if (!keyBoxes_.empty()) {
                    return key(*keyBoxes_[pick_(size(keyBoxes_))]);
                }
                break;
            default:
                break;
        }
        return wait();
    }

private:
    static std::uint32_t size(const auto& list) { return static_cast<std::uint32_t>(list.size()); }

    static std::string ref(const Element& e) { return e.screen().name() + "." + e.name(); }

    void collect() {
        clickables_.clear();
        boxes_.clear();
        keyBoxes_.clear();
        lists_.clear();
        for (int id = 0; id < game_.screenCount(); ++id) {
            const Screen* s = game_.loaded(id);
            if (s == nullptr) {
                continue;
            }
            for (Element* e : s->elements()) {
                if (whyUnreachable(*e, false) != nullptr) {
                    continue;
                }
                switch (e->kind()) {
                    case Kind::TextBox:
                        keyBoxes_.push_back(static_cast<TextBox*>(e));
                        if (!static_cast<const TextBox*>(e)->isLocked()) {
                            boxes_.push_back(static_cast<TextBox*>(e));
                        }
                        break;
                    case Kind::ComboBox:
                    case Kind::ListBox:
                        lists_.push_back(static_cast<ListControl*>(e));
                        break;
                    case Kind::Timer:
                        break;
                    default:
                        if (e->onClick && (mayEnd || !ends(*e))) {
                            clickables_.push_back(e);
                        }
                        break;
                }
            }
        }
    }

    static bool ends(const Element& e) {
        return (e.screen().name() == "frmMain1" && e.name() == "lblQuit") ||
               (e.screen().name() == "frmGamestart" && e.name() == "cmdCancel");
    }

    static bool isNavigation(const Element& e) {
        static constexpr std::string_view kNavigation[] = {
            "lblOverview", "lblPostage", "lblFunding", "lblHere",    "lblBuildings", "lblResearch",
            "lblUnits",    "lblSpy",     "lblMap",     "lblOptions", "lblVersion"};
        return e.screen().name() == "frmMain1" &&
               std::find(std::begin(kNavigation), std::end(kNavigation), e.name()) !=
                   std::end(kNavigation);
    }

    Done click(Element& e) {
        Done done{"click " + ref(e), isNavigation(e)};
        e.click();
        return done;
    }

    // Mostly digits, as a player orders; now and then what a digit filter must stop, and
    // characters from other scripts for the name boxes.
    char32_t character() {
        static constexpr char32_t kOthers[] = {
            U'a',      U'Z',      U'-',      U'.',      U' ',      U'+',
            U'e',      U'\t',     U'\r',     U'\n',     U'\\',     U'%',
            U'\u00E9', U'\u0301', U'\u05D0', U'\u0627', U'\u4E2D', U'\U0001F600',
            U'\u200F', U'\u0000', U'\u007F', U'\uFEFF'};
        if (pick_(3) != 0) {
            return U'0' + pick_(10);
        }
        return kOthers[pick_(std::size(kOthers))];
    }

    Done type(TextBox& box) {
        const std::uint32_t length = 1 + pick_(box.digitsOnly() ? 7 : 30);
        std::string typed;
        for (std::uint32_t i = 0; i < length; ++i) {
            const char32_t ch = character();
            // The driver types a script's text, which cannot carry a NUL.
            if (ch == 0) {
                continue;
            }
            typed += utf8FromCodePoint(ch);
        }
        Done done{"type " + ref(box) + " " + scriptText(typed)};
        Game::Event event(game_);
        for (std::size_t i = 0; i < typed.size();) {
            if (whyUnreachable(box, true) != nullptr) {
                break;
            }
            std::size_t end = i + 1;
            while (end < typed.size() &&
                   (static_cast<unsigned char>(typed[end]) & 0xC0U) == 0x80U) {
                ++end;
            }
            box.typeChar(decode(std::string_view(typed).substr(i, end - i)));
            i = end;
        }
        return done;
    }

    static char32_t decode(std::string_view utf8) {
        const auto lead = static_cast<unsigned char>(utf8[0]);
        if (lead < 0x80) {
            return lead;
        }
        const int more = static_cast<int>(utf8.size()) - 1;
        char32_t cp = lead & (0x3FU >> more);
        for (int i = 1; i <= more; ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3FU);
        }
        return cp;
    }

    Done paste(TextBox& box) {
        static constexpr std::string_view kClips[] = {"12 apples",
                                                      "007",
                                                      "-5",
                                                      "1E+15",
                                                      "2.5",
                                                      "999999999999999999999",
                                                      "",
                                                      "\u05E9\u05DC\u05D5\u05DD",
                                                      "\U0001F600\U0001F600",
                                                      " 1 000 ",
                                                      "1,000",
                                                      "e9"};
        std::string clip;
        if (pick_(2) == 0) {
            const std::uint32_t digits = pick_(18);
            for (std::uint32_t i = 0; i < digits; ++i) {
                clip += static_cast<char>('0' + pick_(10));
            }
        } else {
            clip = kClips[pick_(std::size(kClips))];
        }
        Done done{"paste " + ref(box) + " " + scriptText(clip)};
        box.paste(clip);
        return done;
    }

    Done select(ListControl& list) {
        if (list.listCount() == 0) {
            return wait();
        }
        const std::string item = list.item(static_cast<int>(pick_(size(list.list()))));
        Done done{"select " + ref(list) + " " + scriptText(item)};
        Game::Event event(game_);
        list.select(item);
        return done;
    }

    // Backspace or Enter, played as the driver plays the key command.
    Done key(TextBox& box) {
        const bool enter = pick_(3) == 0;
        Done done{"key " + ref(box) + (enter ? " Enter" : " Backspace")};
        if (whyUnreachable(box, !enter) != nullptr) {
            return done;
        }
        Game::Event event(game_);
        if (!enter) {
            box.typeChar(U'\b');
            return done;
        }
        pressEnter(box);
        return done;
    }

    // A few seconds mostly; now and then long enough for a countdown or a spy mission to end.
    Done wait() {
        static constexpr std::int64_t kSeconds[] = {1, 1, 2, 3, 5, 10, 59, 121, 301};
        std::int64_t ms = kSeconds[pick_(std::size(kSeconds))] * 1000;
        if (ms > waitBudgetMs) {
            ms = 1000;
        }
        waitBudgetMs -= std::min(ms, waitBudgetMs);
        clock_.advance(ms);
        return Done{"wait " + std::to_string(ms / 1000)};
    }

    Corvalund& game_;
    VirtualClock& clock_;
    Pick pick_;
    std::vector<Element*> clickables_;
    std::vector<TextBox*> boxes_;
    std::vector<TextBox*> keyBoxes_;
    std::vector<ListControl*> lists_;
};

}  // namespace corvalund::reliability
