// What must hold in a realm after every player action and every stretch of time, however the
// game is played: the fuzzer of whole games and the soak both check it. Reads fields only of
// screens that are loaded, so checking never loads (and never changes) anything.
#pragma once

#include <string>
#include <string_view>

#include "buildings/workplaces.h"
#include "foundation/element.h"
#include "foundation/numtext.h"
#include "foundation/screen.h"
#include "foundation/text.h"
#include "game/corvalund.h"
#include "military/unit_catalogue.h"

namespace corvalund::reliability {

// The text of a field of a loaded screen, or nullptr when the screen is not loaded. A missing
// element of a loaded screen is itself a fault.
inline const std::string* fieldText(const Game& game, int screen, std::string_view name,
                                    std::string& fault) {
    const Screen* s = game.loaded(screen);
    if (s == nullptr) {
        return nullptr;
    }
    const Element* e = s->find(name);
    if (e == nullptr) {
        fault = s->name() + " has no element " + std::string(name);
        return nullptr;
    }
    return &e->text();
}

// True while a game is being played: Start has run and Quit has not.
inline bool playing(const Game& game) {
    return !game.ended() && game.loaded(kGamestart) == nullptr && game.loaded(kMain1) != nullptr;
}

inline int visibleChildPanes(const Game& game) {
    int shown = 0;
    for (int id = 0; id < game.screenCount(); ++id) {
        const Screen* s = game.loaded(id);
        if (s != nullptr && s->kind() == ScreenKind::Child && s->visible()) {
            ++shown;
        }
    }
    return shown;
}

// The first broken rule, described, or the empty text when all hold. `afterNavigation`: the
// last action was a click on a navigation label, so exactly one pane must be in front.
inline std::string checkRealm(const Game& game, bool afterNavigation) {
    std::string fault;
    auto number = [&](int screen, std::string_view name, double& value) {
        const std::string* text = fieldText(game, screen, name, fault);
        if (text == nullptr) {
            return false;
        }
        value = readNumber(*text);
        return true;
    };
    auto describe = [&](int screen, std::string_view name, std::string_view rule) {
        const Screen* s = game.loaded(screen);
        const Element* e = s->find(name);
        return s->name() + "." + std::string(name) + " = \"" + e->text() +
               "\": " + std::string(rule);
    };

    // Every screen that is loaded: progress within range, order boxes holding digits only.
    for (int id = 0; id < game.screenCount(); ++id) {
        const Screen* s = game.loaded(id);
        if (s == nullptr) {
            continue;
        }
        for (const Element* e : s->elements()) {
            if (e->kind() == Kind::ProgressBar) {
                const auto& bar = static_cast<const ProgressBar&>(*e);
                if (!(bar.value() >= bar.min() && bar.value() <= bar.max())) {
                    return s->name() + "." + e->name() + " Value " + std::to_string(bar.value()) +
                           " is outside " + std::to_string(bar.min()) + ".." +
                           std::to_string(bar.max());
                }
            } else if (e->kind() == Kind::TextBox) {
                const auto& box = static_cast<const TextBox&>(*e);
                if (box.digitsOnly() &&
                    (!isAllDigits(box.text()) ||
                     (box.maxLength() > 0 &&
                      utf16Length(box.text()) > static_cast<std::size_t>(box.maxLength())))) {
                    return s->name() + "." + e->name() + " = \"" + box.text() +
                           "\": an order box holds at most " + std::to_string(box.maxLength()) +
                           " digits and nothing else";
                }
            }
        }
    }
    if (!fault.empty()) {
        return fault;
    }
    if (!playing(game)) {
        return {};
    }

    double value = 0;
    for (const char* name : {"lblGold", "lblMana"}) {
        if (number(kMain1, name, value) && value < 0) {
            return describe(kMain1, name, "below zero");
        }
    }

    // Owned counts: units, homes, workplaces.
    double units = 0;
    bool allUnits = true;
    for (const Unit& unit : kUnits) {
        const std::string name = "lbl" + std::string(unit.stem);
        if (!number(kUnitsc, name, value)) {
            allUnits = false;
            continue;
        }
        if (value < 0) {
            return describe(kUnitsc, name, "owned count below zero");
        }
        units += value;
    }
    for (const Workplace& place : kWorkplaces) {
        if (number(kBuildingsc, place.owned, value) && value < 0) {
            return describe(kBuildingsc, place.owned, "owned count below zero");
        }
    }
    double military = 0;
    if (allUnits && number(kCorvalund, "lblMilitarysize", military) && military != units) {
        return describe(kCorvalund, "lblMilitarysize",
                        "the military size is not the " + NumText(units) + " units owned");
    }

    // The population is ten people a home, on all three screens that show it.
    double homes = 0;
    if (number(kBuildingsc, "lblHomes", homes)) {
        if (homes < 0) {
            return describe(kBuildingsc, "lblHomes", "owned count below zero");
        }
        const struct {
            int screen;
            const char* name;
        } kPopulation[] = {
            {kBuildingsc, "lblPeople"}, {kFundingc, "lblPeople"}, {kCorvalund, "lblPeople"}};
        for (const auto& field : kPopulation) {
            if (number(field.screen, field.name, value) && value != homes * 10) {
                return describe(field.screen, field.name,
                                "the population is not ten times the " + NumText(homes) + " homes");
            }
        }
    }
    if (!fault.empty()) {
        return fault;
    }

    if (afterNavigation && visibleChildPanes(game) != 1) {
        return std::to_string(visibleChildPanes(game)) +
               " panes are visible after a navigation click, not one";
    }
    return {};
}

}  // namespace corvalund::reliability
