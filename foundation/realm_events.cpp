/*
 * Keeps the list of listeners and each listener's pointer back to its stream in step, so that
 * either side may be destroyed first. An event is stamped with game time, then handed round
 * synchronously in listening order.
 */
#include "foundation/realm_events.h"

#include <algorithm>
#include <utility>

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
    }
    return "order";
}

RealmListener::~RealmListener() {
    if (heardFrom_ != nullptr) {
        heardFrom_->unlisten(*this);
    }
}

RealmEvents::~RealmEvents() {
    // Every back pointer is cleared before the first silenced() call, so a listener that stops
    // listening or destroys itself there does not reach back into this stream.
    const std::vector<RealmListener*> listeners = std::move(listeners_);
    for (RealmListener* listener : listeners) {
        listener->heardFrom_ = nullptr;
    }
    for (RealmListener* listener : listeners) {
        listener->silenced();
    }
}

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
    if (listener.heardFrom_ == this) {
        std::erase(listeners_, &listener);
        listener.heardFrom_ = nullptr;
    }
}

std::int64_t RealmEvents::gameMs() const {
    return started_ ? clock_.now() - startedAt_ : 0;
}

void RealmEvents::raise(EventKind kind, std::string text) {
    // The flag is set before anyone is told, so an Over raised again by a listener returns here.
    if (kind == EventKind::Over) {
        if (over_) {
            return;
        }
        over_ = true;
    } else if (kind == EventKind::Start && !started_) {
        started_ = true;
        startedAt_ = clock_.now();
    }
    // Built after Start has set the zero, so the first Start carries 0; with Start at clock 5000,
    // an event at 7500 carries 2500.
    const RealmEvent event{gameMs(), kind, std::move(text)};
    // A listener may stop listening while it hears; the others still hear this event.
    const std::vector<RealmListener*> listeners = listeners_;
    for (RealmListener* listener : listeners) {
        // The live list decides: a listener removed by an earlier one is skipped. One that joins
        // meanwhile is not in the copy and hears from the next event on.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            listener->happened(event);
        }
    }
}

}  // namespace corvalund
