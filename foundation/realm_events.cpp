/*
 * Stamps what happens in the realm with game time, puts it into an English sentence and hands it
 * to the listeners. An event passes through raise, which updates the shared state (started, over,
 * the order counts, the pace), sets the time, has eventSentence build the text and then calls each
 * listener. Game time is kept as a pace: a clock reading, the game time at that reading and the
 * length of a tick, from which gameMsAt and clockMsAt convert either way. Listener and source
 * point at each other, and whichever is destroyed first undoes the link.
 */
#include "foundation/realm_events.h"

#include <algorithm>
#include <utility>

#include "foundation/numtext.h"
#include "foundation/scheduler.h"

namespace corvalund {

std::string_view eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Start:
            return "start";
        case EventKind::Order:
            return "order";
        case EventKind::Refusal:
            return "refusal";
        case EventKind::Done:
            return "done";
        case EventKind::Report:
            return "report";
        case EventKind::Over:
            return "over";
        case EventKind::Cheat:
            return "cheat";
        case EventKind::Income:
            return "income";
        case EventKind::Empty:
            return "empty";
    }
    // Reached only by a value that is none of the enumerators.
    return "order";
}

namespace {

// "2 Farm, 1 Granary"; "Mining Efficiency to level 3" with the research's joiner.
std::string itemList(const RealmEvent& event, std::string_view between) {
    std::string list;
    for (const EventItem& item : event.items) {
        if (!list.empty()) {
            list += ", ";
        }
        // An empty joiner puts the count before the name, any other puts it after.
        if (between.empty()) {
            list += NumText(item.count) + " " + item.name;
        } else {
            list += item.name + std::string(between) + NumText(item.count);
        }
    }
    return list;
}

// "; Surveyor training, 120 seconds": the countdown an order started.
std::string countdownPart(const RealmEvent& event) {
    return event.countdown.empty()
               ? std::string()
               : "; " + event.countdown + ", " + NumText(event.seconds) + " seconds";
}

std::string orderSentence(const RealmEvent& event) {
    // Spending is held as a negative amount, so the sign is turned for the sentence: -500 reads
    // 500. A free order reads 0, as NumText writes -0 without the sign.
    const std::string cost = NumText(-event.gold);
    switch (event.subject) {
        case Subject::Homes:
            return "Homes: " + NumText(event.count) + " bought for " + cost + " gold";
        // The name is that of the first item alone; further items are not mentioned.
        case Subject::UnitBuilding:
            return (event.items.empty() ? std::string() : event.items.front().name) +
                   ": built for " + cost + " gold";
        case Subject::Workplaces:
            return "Workplaces: " + itemList(event, "") + " ordered for " + cost + " gold" +
                   countdownPart(event);
        case Subject::Surveyors:
            return "Surveyors: " + NumText(event.count) + " ordered for " + cost + " gold" +
                   countdownPart(event);
        case Subject::Training:
            return "Training: " + itemList(event, "") + " ordered for " + cost + " gold" +
                   countdownPart(event);
        case Subject::Summoning:
            return "Summoning: " + itemList(event, "") + " ordered for " + NumText(-event.mana) +
                   " mana" + countdownPart(event);
        case Subject::Research:
            return "Research: " + itemList(event, " to level ") + " for " + cost + " gold";
        case Subject::Letter:
            return "Letter: sent to " + event.realm;
        case Subject::Parcel:
            return "Parcel: " + cost + " gold sent to " + event.realm;
        case Subject::SpyMission:
            return "Spy mission: " + event.detail + " on " + event.realm + countdownPart(event);
        default:
            return {};
    }
}

// What an empty order would have bought: "Homes", "Workplaces".
std::string_view orderName(Subject subject) {
    switch (subject) {
        case Subject::Homes:
            return "Homes";
        case Subject::Workplaces:
            return "Workplaces";
        case Subject::Surveyors:
            return "Surveyors";
        case Subject::Training:
            return "Training";
        case Subject::Summoning:
            return "Summoning";
        case Subject::Research:
            return "Research";
        default:
            return "Order";
    }
}

std::string cheatSentence(const RealmEvent& event) {
    switch (event.subject) {
        case Subject::Gold:
            return "Cheat: " + NumText(event.gold) + " gold";
        case Subject::ManaStock:
            return "Cheat: " + NumText(event.mana) + " mana";
        case Subject::UnitBuilding:
            return "Cheat: every unit building built";
        case Subject::Homes:
            return "Cheat: " + NumText(event.count) + " homes";
        case Subject::Clock:
            // Here count is the new length of a tick in clock milliseconds, the value raise stores
            // as tickMs; 1000 or more reads as normal.
            return event.count < 1000 ? "Cheat: fast clock" : "Cheat: normal clock";
        default:
            return "Cheat";
    }
}

std::string incomeSentence(const RealmEvent& event) {
    switch (event.subject) {
        case Subject::Tax:
            return "Tax: " + NumText(event.gold) + " gold";
        case Subject::Mining:
            return "Mining: " + NumText(event.gold) + " gold";
        default:
            return "Mana: " + NumText(event.mana) + " mana";
    }
}

// The spy report's items, in the order the sentence names them.
double itemCount(const RealmEvent& event, std::size_t at) {
    return at < event.items.size() ? event.items[at].count : 0;
}

}  // namespace

std::string eventSentence(const RealmEvent& event) {
    switch (event.kind) {
        case EventKind::Start:
            return event.ruler + " of " + event.realm + " begins: " + NumText(event.seconds) +
                   " seconds of play, " + NumText(event.gold) + " gold, " + NumText(event.mana) +
                   " mana, " + event.detail;
        case EventKind::Order:
            return orderSentence(event);
        case EventKind::Refusal:
            return event.detail;
        case EventKind::Done:
            return event.countdown + " done";
        case EventKind::Report:
            if (event.subject == Subject::ScoutLost) {
                return "Spy report: the mission on " + event.realm + " failed, a Scout lost";
            }
            // The items are told apart by position alone: gold, mana, military, score. Whoever
            // fills the report must keep that order.
            return "Spy report on " + event.realm + ": " + NumText(itemCount(event, 0)) +
                   " gold, " + NumText(itemCount(event, 1)) + " mana, military " +
                   NumText(itemCount(event, 2)) + ", score " + NumText(itemCount(event, 3));
        case EventKind::Over:
            return "Game Over.";
        case EventKind::Cheat:
            return cheatSentence(event);
        case EventKind::Income:
            return incomeSentence(event);
        case EventKind::Empty:
            return std::string(orderName(event.subject)) + ": nothing ordered" +
                   countdownPart(event);
    }
    return {};
}

// The other fields keep their defaults for the caller to fill; ms and text are set by raise,
// whatever they held.
RealmEvent realmEvent(EventKind kind, Subject subject) {
    RealmEvent event;
    event.kind = kind;
    event.subject = subject;
    return event;
}

// Without this the source would keep a pointer to a destroyed listener and call it at the next
// event.
RealmListener::~RealmListener() {
    if (heardFrom_ != nullptr) {
        heardFrom_->unlisten(*this);
    }
}

RealmEvents::~RealmEvents() {
    const std::vector<RealmListener*> listeners = std::move(listeners_);
    // Every link is cleared before the first silenced() runs, so a listener may start listening to
    // another source from there without calling back into this one.
    for (RealmListener* listener : listeners) {
        listener->heardFrom_ = nullptr;
    }
    for (RealmListener* listener : listeners) {
        listener->silenced();
    }
}

// A listener hears one source at a time: joining a second leaves the first, and joining the same
// one again changes nothing, so no event is heard twice.
void RealmEvents::listen(RealmListener& listener) {
    if (listener.heardFrom_ == this) {
        return;
    }
    if (listener.heardFrom_ != nullptr) {
        listener.heardFrom_->unlisten(listener);
    }
    listeners_.push_back(&listener);
    listener.heardFrom_ = this;
}

void RealmEvents::unlisten(RealmListener& listener) {
    // A listener that belongs to another source, or to none, is left as it is.
    if (listener.heardFrom_ == this) {
        std::erase(listeners_, &listener);
        listener.heardFrom_ = nullptr;
    }
}

std::int64_t RealmEvents::clockNow() const {
    return clock_.now();
}

// Counts from the last change of pace, a tick being one second of game time. With tickMs 100 and
// the pace set at clock 5000 and game 0, clock 5250 gives 250 * 1000 / 100 = 2500.
std::int64_t RealmEvents::gameMsAt(std::int64_t clockMs) const {
    if (!state_.started) {
        return 0;
    }
    return state_.paceGameMs + (clockMs - state_.paceClockMs) * 1000 / state_.tickMs;
}

// The inverse of gameMsAt once the game has started: the first clock millisecond at which that
// game time is reached. A time at or before the last change of pace gives the moment of that
// change, as earlier paces are not kept.
std::int64_t RealmEvents::clockMsAt(std::int64_t gameMs) const {
    const std::int64_t ahead = gameMs - state_.paceGameMs;
    if (ahead <= 0) {
        return state_.paceClockMs;
    }
    // Adding 999 rounds up. With tickMs 100 and 2505 ahead, 250500 becomes 251; gameMsAt gives
    // 2510 there, but only 2500 one millisecond earlier.
    return state_.paceClockMs + (ahead * state_.tickMs + 999) / 1000;
}

void RealmEvents::raise(RealmEvent event) {
    const std::int64_t now = clock_.now();
    if (event.kind == EventKind::Over) {
        // The end is told once: a second Over is dropped before anyone hears it. Other kinds still
        // pass after the end.
        if (state_.over) {
            return;
        }
        state_.over = true;
    } else if (event.kind == EventKind::Start && !state_.started) {
        state_.started = true;
        state_.startedAt = now;
        state_.paceClockMs = now;
        state_.paceGameMs = 0;
    }
    event.ms = gameMsAt(now);
    // The stamp above was taken at the old pace and becomes the base of the new one, so game time
    // does not jump. Started at clock 0 with ticks of 1000, a change to 100 at clock 8000 keeps
    // 8000; at clock 9000 it is 8000 + 1000 * 1000 / 100 = 18000. Before the start the cheat is
    // told but the pace stays.
    if (event.kind == EventKind::Cheat && event.subject == Subject::Clock && event.count > 0 &&
        state_.started) {
        // From this moment on a second of game time is one tick of the new length.
        state_.paceGameMs = event.ms;
        state_.paceClockMs = now;
        state_.tickMs = static_cast<std::int64_t>(event.count);
    }
    if (event.kind == EventKind::Order) {
        // Counted by subject, so orders needs a slot for each Subject an Order may carry. An order
        // that bought nothing comes as Empty and is not counted.
        state_.orders[static_cast<std::size_t>(event.subject)] += 1;
    }
    event.text = eventSentence(event);
    // A listener may stop listening while it hears; the others still hear this event.
    const std::vector<RealmListener*> listeners = listeners_;
    for (RealmListener* listener : listeners) {
        // The copied pointer is only compared until it is found in the live list, so a listener
        // destroyed by an earlier one's handler is skipped without being touched. One that joins
        // during the round hears from the next event on.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            listener->happened(event);
        }
    }
}

}  // namespace corvalund
