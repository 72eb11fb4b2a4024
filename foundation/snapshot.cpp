/*
 * Copies a game out as plain values and writes them back by position: a screen is known by its id,
 * an element by its place in the screen's list, a timer by both. Saving and loading branch on the
 * element's kind in the same way, so a field saved for a kind has its counterpart on the way back.
 * Restoring goes in a fixed order: screens first, then their elements, then the clock's queue, and
 * the random source and event state last.
 */
#include "foundation/snapshot.h"

#include <algorithm>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "foundation/virtual_clock.h"

namespace corvalund {

// Snapshot and RealmEvents name this struct a friend, so their private fields can be copied here
// without public setters for them. It has no data of its own.
struct SnapshotAccess {
    using State = Snapshot::ElementState;

    // Expects a freshly made state: panel texts are appended to strings, so a reused one would
    // keep its old entries in front.
    static void save(const Element& e, State& s) {
        s.text = e.text();
        s.foreColor = e.foreColor();
        s.enabled = e.enabled();
        s.visible = e.visible();
        switch (e.kind()) {
            case Kind::ComboBox:
            case Kind::ListBox: {
                const auto& list = static_cast<const ListControl&>(e);
                s.strings = list.items_;
                s.selected = list.selected_;
                break;
            }
            case Kind::ProgressBar:
                s.value = static_cast<const ProgressBar&>(e).value();
                break;
            case Kind::StatusBar:
                for (const StatusBar::Panel& panel : static_cast<const StatusBar&>(e).panelList()) {
                    s.strings.push_back(panel.text);
                }
                break;
            case Kind::Timer:
                s.interval = static_cast<const TickTimer&>(e).interval_;
                break;
            default:
                break;
        }
    }

    // Writes what differs, each through the element so that its view hears it; a timer's
    // ticks are the clock's to set afterwards.
    static void load(Element& e, const State& s) {
        switch (e.kind()) {
            case Kind::ComboBox:
            case Kind::ListBox: {
                auto& list = static_cast<ListControl&>(e);
                if (list.items_ != s.strings) {
                    list.items_ = s.strings;
                    list.notify(Prop::List);
                }
                list.selected_ = s.selected;
                break;
            }
            case Kind::ProgressBar:
                static_cast<ProgressBar&>(e).setValue(s.value);
                break;
            case Kind::StatusBar: {
                auto& bar = static_cast<StatusBar&>(e);
                for (std::size_t i = 0; i < s.strings.size(); ++i) {
                    // Panels are numbered from 1, the saved strings from 0: strings[0] goes to
                    // panel 1.
                    bar.setPanelText(static_cast<int>(i + 1), s.strings[i]);
                }
                break;
            }
            case Kind::Timer: {
                auto& timer = static_cast<TickTimer&>(e);
                timer.interval_ = s.interval;
                // Each timer starts out unarmed here; restore arms again just those with a saved
                // due time.
                timer.armed_ = false;
                break;
            }
            default:
                break;
        }
        if (e.text() != s.text) {
            e.Element::setText(s.text);
        }
        // The qualified call runs Element's own version even where the element's class overrides
        // it.
        e.Element::setEnabled(s.enabled);
        e.setVisible(s.visible);
        e.setForeColor(s.foreColor);
    }

    static Snapshot take(const Game& game, const VirtualClock& clock) {
        Snapshot shot;
        const Screen* main = game.mainWindow();
        auto add = [&shot](int id, const Screen& screen) {
            Snapshot::ScreenState& state = shot.screens_.emplace_back();
            state.id = id;
            state.visible = screen.visible();
            state.top = screen.top();
            state.left = screen.left();
            state.elements.resize(screen.elements().size());
            for (std::size_t i = 0; i < screen.elements().size(); ++i) {
                save(*screen.elements()[i], state.elements[i]);
            }
        };
        if (main != nullptr) {
            add(game.mainId_, *main);
        }
        for (int id = 0; id < game.screenCount(); ++id) {
            // The main window was added above, so its id is passed over to keep it from being
            // recorded twice.
            if (const Screen* screen = game.loaded(id); screen != nullptr && id != game.mainId_) {
                add(id, *screen);
            }
        }
        // A timer's address means nothing once its screen has been reloaded as a fresh object, so
        // it is kept as screen id and index: the third element of screen 4 becomes (4, 2).
        for (const VirtualClock::Entry& entry : clock.entries_) {
            const Screen& screen = entry.timer->screen();
            const auto& elements = screen.elements();
            const auto at = std::find(elements.begin(), elements.end(), entry.timer);
            shot.dues_.push_back({game.screenId(screen.name()),
                                  static_cast<std::size_t>(at - elements.begin()), entry.due,
                                  entry.order});
        }
        shot.now_ = clock.now_;
        shot.nextOrder_ = clock.nextOrder_;
        shot.random_ = game.random_;
        shot.events_ = game.events_.state_;
        return shot;
    }

    static void restore(const Snapshot& shot, Game& game, VirtualClock& clock) {
        Game::Event event(game);
        // Loaded first, unloaded after, so that the game never stands without a screen.
        for (const Snapshot::ScreenState& state : shot.screens_) {
            game.ref(state.id);
        }
        for (int id = 0; id < game.screenCount(); ++id) {
            const bool kept = std::any_of(shot.screens_.begin(), shot.screens_.end(),
                                          [id](const auto& s) { return s.id == id; });
            if (!kept && game.loaded(id) != nullptr) {
                game.Unload(id);
            }
        }
        // Relies on a screen having the same elements in the same order each time it loads. Values
        // set by a Load handler are overwritten here.
        for (const Snapshot::ScreenState& state : shot.screens_) {
            Screen& screen = *game.loaded(state.id);
            for (std::size_t i = 0; i < state.elements.size(); ++i) {
                load(*screen.elements()[i], state.elements[i]);
            }
            screen.setTop(state.top);
            screen.setLeft(state.left);
            if (screen.visible() != state.visible) {
                // Sets the flag instead of calling Show, which would also bring the screen to the
                // front.
                screen.setVisibleFlag(state.visible);
            }
        }
        // Drops whatever was queued before or during the loading above, so no timer is queued
        // twice.
        clock.entries_.clear();
        for (const Snapshot::Due& due : shot.dues_) {
            auto& timer =
                static_cast<TickTimer&>(*game.loaded(due.screen)->elements()[due.element]);
            timer.armed_ = true;
            // Queued directly, as arming would count a whole interval afresh. With the clock at
            // 4200 and a due time of 5000, the tick still comes after 800 ms.
            clock.entries_.push_back({&timer, due.due, due.order});
        }
        clock.now_ = shot.now_;
        clock.nextOrder_ = shot.nextOrder_;
        game.random_ = shot.random_;
        // Only the state is replaced; the listeners stay as they are and, with no call to raise,
        // are told nothing.
        game.events_.state_ = shot.events_;
    }
};

Snapshot Snapshot::take(const Game& game, const VirtualClock& clock) {
    return SnapshotAccess::take(game, clock);
}

// Leaves the snapshot unchanged, so one can be restored repeatedly.
void Snapshot::restore(Game& game, VirtualClock& clock) const {
    SnapshotAccess::restore(*this, game, clock);
}

std::size_t Snapshot::bytes() const {
    std::size_t n = sizeof *this + dues_.capacity() * sizeof(Due);
    for (const ScreenState& screen : screens_) {
        n += sizeof screen + screen.elements.capacity() * sizeof(ElementState);
        for (const ElementState& e : screen.elements) {
            // An estimate: text of capacity up to 15 is taken to sit inside the string object,
            // already counted by sizeof. A capacity of 20 adds 20, one of 15 adds nothing.
            n += e.text.capacity() > 15 ? e.text.capacity() : 0;
            for (const std::string& s : e.strings) {
                n += sizeof s + (s.capacity() > 15 ? s.capacity() : 0);
            }
        }
    }
    return n;
}

}  // namespace corvalund
