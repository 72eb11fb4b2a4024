/*
 * Holds a screen's state and elements and passes changes on to the attached view, if there is one.
 * Place and visibility are reported only when the value really changes. Show, Hide and Unload
 * change nothing here but ask the game, which works on the screen through the mark and flag
 * methods.
 */
#include "foundation/screen.h"

#include "foundation/game.h"

namespace corvalund {

Screen::Screen(Game& game, std::string name, ScreenKind kind, std::string caption, int width,
               int height)
    : game_(game),
      name_(std::move(name)),
      kind_(kind),
      caption_(std::move(caption)),
      width_(width),
      height_(height) {}

Screen::~Screen() = default;

void Screen::setTop(int twips) {
    if (twips != top_) {
        top_ = twips;
        if (view_ != nullptr) {
            view_->moved();
        }
    }
}

void Screen::setLeft(int twips) {
    if (twips != left_) {
        left_ = twips;
        if (view_ != nullptr) {
            view_->moved();
        }
    }
}

void Screen::Show() {
    game_.Show(game_.screenId(name_));
}
void Screen::Hide() {
    game_.Hide(game_.screenId(name_));
}
void Screen::Unload() {
    game_.Unload(game_.screenId(name_));
}

Element* Screen::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Screen::adopt(std::unique_ptr<Element> element) {
    // The plain pointer is taken first because the last line moves ownership away. The map's keys
    // are views, so the name must live as long as the element. With a duplicate name emplace keeps
    // the first: find returns that one, though the second is still owned and listed.
    Element* raw = element.get();
    byName_.emplace(raw->name(), raw);
    order_.push_back(raw);
    owned_.push_back(std::move(element));
}

TickTimer& Screen::addTimer(std::string name, bool enabled, int interval) {
    // A timer has no place on the screen, hence no container and an empty rectangle.
    return add<TickTimer>(std::move(name), nullptr, Rect{}).design(enabled, interval);
}

Label& Screen::addHeading(std::string name, Element* container, Rect rect, std::string text) {
    return addValue(std::move(name), container, rect, std::move(text)).fore(kOrange);
}

Label& Screen::addValue(std::string name, Element* container, Rect rect, std::string text) {
    return add<Label>(std::move(name), container, rect).caption(std::move(text)).bold();
}

void Screen::markLoaded() {
    // Set before the timers are told, so a timer that asks its screen already finds it loaded.
    loaded_ = true;
    for (Element* e : order_) {
        if (e->kind() == Kind::Timer) {
            static_cast<TickTimer*>(e)->screenLoaded();
        }
    }
}

void Screen::markUnloaded() {
    loaded_ = false;
    for (Element* e : order_) {
        if (e->kind() == Kind::Timer) {
            static_cast<TickTimer*>(e)->screenUnloaded();
        }
    }
}

void Screen::setVisibleFlag(bool on) {
    if (on != visible_) {
        visible_ = on;
        if (view_ != nullptr) {
            view_->visibilityChanged();
        }
    }
}

void Screen::notifyRaised() const {
    // No state is compared here: the view hears of every raise, even of a screen already in front.
    if (view_ != nullptr) {
        view_->raised();
    }
}

}  // namespace corvalund
