// The realm's news: what happens in a game, raised by its screens as it happens (an order
// taken, a refusal, a job done, a spy report, the start and the end of the game). The one place
// such news comes from: the chronicle keeps it, the screen reader speaks it, the desktop is told
// of it. Nothing here changes the game: a listener hears, it never answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalund {

class Scheduler;

enum class EventKind : std::uint8_t {
    Start,    // the game began: Start on the setup screen
    Order,    // an order took effect: bought, started, sent
    Refusal,  // an order was refused; the text is its message box's
    Done,     // a timed job completed
    Report,   // a spy mission came back (or its Scout was lost)
    Over,     // the time of play ran out: "Game Over."
};

// The kind as a word of the chronicle: start, order, refusal, done, report, over.
std::string_view eventKindName(EventKind kind);

struct RealmEvent {
    // Game time: milliseconds of the game's clock since Start (0 for anything before it).
    std::int64_t ms = 0;
    EventKind kind = EventKind::Order;
    // A short sentence of what happened ("Homes: 2 bought for 2000 gold"), plain text; it may
    // hold the player's own names.
    std::string text;
};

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

    // Tells every listener. Start marks the moment game time counts from; Over is told once,
    // however many ticks find the time run out.
    void raise(EventKind kind, std::string text);

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool over() const { return over_; }
    // The clock's time of Start, in ms; 0 before it.
    [[nodiscard]] std::int64_t startedAt() const { return startedAt_; }
    // Game time now, in ms since Start; 0 before it.
    [[nodiscard]] std::int64_t gameMs() const;

private:
    const Scheduler& clock_;
    std::vector<RealmListener*> listeners_;
    bool started_ = false;
    bool over_ = false;
    std::int64_t startedAt_ = 0;
};

}  // namespace corvalund
