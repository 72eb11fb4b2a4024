// The realm's news: what happens in a game, raised by its screens as it happens (an order
// taken, a refusal, a job done, a spy report, a cheat, a payment of income, the start and the
// end of the game). The one place such news comes from: the chronicle keeps it, the screen
// reader speaks it, the desktop is told of it. Each event carries its facts as data (what it
// concerns, what it cost or brought, the countdown it started); its sentence is made from them
// here, in one place. Nothing here changes the game: a listener hears, it never answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalund {

class Scheduler;

enum class EventKind : std::uint8_t {
    Start,    // the game began: Start on the setup screen
    Order,    // an order took effect: bought, started, sent
    Refusal,  // an order was refused; the detail is its message box's text
    Done,     // a timed job completed
    Report,   // a spy mission came back (or its Scout was lost)
    Over,     // the time of play ran out: "Game Over."
    Cheat,    // a cheat changed the realm (or its clock)
    Income,   // an income timer paid: tax, mining, mana
    Empty,    // an order was pressed with every box empty: nothing was bought
};
inline constexpr std::size_t kEventKindCount = 9;

// The kind as a word of the chronicle: start, order, refusal, done, report, over, cheat,
// income, empty.
std::string_view eventKindName(EventKind kind);

// What an event concerns.
enum class Subject : std::uint8_t {
    None,          // start, refusal, done, over
    Homes,         // count: homes bought (the homes cheat: homes granted)
    Workplaces,    // items: each kind ordered with its count
    UnitBuilding,  // items: the building(s) built
    Surveyors,     // count: surveyors ordered
    Training,      // items: each unit kind ordered with its count; paid in gold
    Summoning,     // items: as training; paid in mana
    Research,      // items: each line bought with the level it reaches
    Letter,        // realm: written to
    Parcel,        // realm: sent to; gold: what it took
    SpyMission,    // realm: spied on; detail: the mission ("Basic")
    SpyReport,     // realm; items: the report's gold, mana, military and score
    ScoutLost,     // realm: the mission failed, a Scout lost
    Tax,           // gold: paid
    Mining,        // gold: paid
    Mana,          // mana: gathered
    Gold,          // the gold cheat: gold granted
    ManaStock,     // the mana cheat: mana granted
    Clock,         // the clock cheats: count is the new tick, in ms
};

// One thing an event names with its number: "2 Farm", "Mining Efficiency to level 3".
struct EventItem {
    std::string name;
    double count = 0;
};

struct RealmEvent {
    // Game time: milliseconds of the game's own time since Start, as its clock counts it (0 for
    // anything before it).
    std::int64_t ms = 0;
    EventKind kind = EventKind::Order;
    Subject subject = Subject::None;
    std::vector<EventItem> items;
    double count = 0;
    // Gold and mana it brought (positive) or cost (negative).
    double gold = 0;
    double mana = 0;
    // The countdown the order started, or the one that is done, with its seconds.
    std::string countdown;
    double seconds = 0;
    // The player's own names: the ruler (at Start), the realm (at Start: the player's; else the
    // realm written to, sent to or spied on).
    std::string ruler;
    std::string realm;
    // The difficulty at Start, the mission of a spy order, the text of a refusal.
    std::string detail;
    // A short sentence made from the facts ("Homes: 2 bought for 2000 gold"), plain text; it may
    // hold the player's own names.
    std::string text;
};

// The sentence of an event's facts, as `text` holds it once raised.
std::string eventSentence(const RealmEvent& event);

// An event of a kind and what it concerns, its other facts to be filled in.
RealmEvent realmEvent(EventKind kind, Subject subject = Subject::None);

class RealmEvents;

// A listener hears one stream at a time, and stops hearing it when it goes: whichever of the two
// goes first, neither is left holding the other.
class RealmListener {
public:
    RealmListener() = default;
    RealmListener(const RealmListener& /*other*/) {}
    RealmListener& operator=(const RealmListener& /*other*/) { return *this; }
    virtual ~RealmListener();
    // After the event has taken effect, inside the handler that raised it.
    virtual void happened(const RealmEvent& event) = 0;
    // The stream goes away with its game: nothing more is told, and the listener lets go of it.
    virtual void silenced() {}

private:
    friend class RealmEvents;
    RealmEvents* heardFrom_ = nullptr;
};

class RealmEvents {
public:
    explicit RealmEvents(const Scheduler& clock) : clock_(clock) {}
    RealmEvents(const RealmEvents&) = delete;
    RealmEvents& operator=(const RealmEvents&) = delete;
    ~RealmEvents();

    // Listeners hear every later event, in the order they started listening; one that listened
    // to another stream stops hearing that one.
    void listen(RealmListener& listener);
    void unlisten(RealmListener& listener);

    // Stamps the event with the game time, writes its sentence and tells every listener. Start
    // marks the moment game time counts from; Over is told once, however many ticks find the
    // time run out; a clock cheat changes the pace of game time from its moment on.
    void raise(RealmEvent event);

    [[nodiscard]] bool started() const { return state_.started; }
    [[nodiscard]] bool over() const { return state_.over; }
    // The clock's time of Start, in ms; 0 before it.
    [[nodiscard]] std::int64_t startedAt() const { return state_.startedAt; }
    // Game time now, in ms since Start; 0 before it. A second of game time is a tick of the
    // game's clock: under the fast clock cheat it passes in 50 ms of the clock.
    [[nodiscard]] std::int64_t gameMs() const { return gameMsAt(clockNow()); }
    // The game time of a moment of the clock (at or after the last change of pace).
    [[nodiscard]] std::int64_t gameMsAt(std::int64_t clockMs) const;
    // The first moment of the clock whose game time is at least gameMs, from the last change of
    // pace on.
    [[nodiscard]] std::int64_t clockMsAt(std::int64_t gameMs) const;

    // How many orders of a subject took effect so far (letters and parcels sent, say).
    [[nodiscard]] double ordersOf(Subject subject) const {
        return state_.orders[static_cast<std::size_t>(subject)];
    }

    // What the stream knows of the game so far, copied whole by a watched game's checkpoints.
    struct State {
        bool started = false;
        bool over = false;
        std::int64_t startedAt = 0;
        // Game time runs from the last change of pace: paceGameMs at the clock's paceClockMs,
        // a second of it every tickMs of the clock.
        std::int64_t paceClockMs = 0;
        std::int64_t paceGameMs = 0;
        std::int64_t tickMs = 1000;
        std::array<double, static_cast<std::size_t>(Subject::Clock) + 1> orders{};
    };

private:
    // A watched game's checkpoints copy the state out and put it back (foundation/snapshot.h).
    friend struct SnapshotAccess;
    [[nodiscard]] std::int64_t clockNow() const;

    const Scheduler& clock_;
    std::vector<RealmListener*> listeners_;
    State state_;
};

}  // namespace corvalund
