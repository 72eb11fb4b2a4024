// One window of the game: its elements with their design values, its place, its Load handler.
// A screen object lives from its loading to its unloading; loading again builds a fresh one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/element.h"

namespace corvalund {

class Game;

enum class ScreenKind : std::uint8_t { Setup, Main, Child };

// A front end's mirror of a screen.
class ScreenView {
public:
    virtual ~ScreenView() = default;
    virtual void visibilityChanged() = 0;
    virtual void raised() = 0;
    virtual void moved() = 0;
};

class Screen {
public:
    Screen(Game& game, std::string name, ScreenKind kind, std::string caption, int width,
           int height);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen();

    // The Load handler, run once each time the screen loads, after its design values are set.
    virtual void Load() {}

    [[nodiscard]] Game& game() const { return game_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] ScreenKind kind() const { return kind_; }
    [[nodiscard]] const std::string& caption() const { return caption_; }
    // What a screen reader calls the screen: its caption, unless its design names it (a pane
    // by its navigation entry, as a caption no player sees may say "Form1").
    [[nodiscard]] const std::string& accessibleName() const {
        return spokenName_.empty() ? caption_ : spokenName_;
    }
    [[nodiscard]] int width() const { return width_; }    // twips
    [[nodiscard]] int height() const { return height_; }  // twips
    [[nodiscard]] Color backColor() const { return backColor_; }

    [[nodiscard]] bool loaded() const { return loaded_; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] int top() const { return top_; }
    [[nodiscard]] int left() const { return left_; }
    void setTop(int twips);
    void setLeft(int twips);

    // Show makes the screen visible and brings it to the front; Hide keeps it loaded and
    // ticking; Unload discards it.
    void Show();
    void Hide();
    void Unload();

    // The element with this name, or nullptr.
    [[nodiscard]] Element* find(std::string_view name) const;
    [[nodiscard]] const std::vector<Element*>& elements() const { return order_; }
    // Enter on this screen presses its default button.
    [[nodiscard]] CommandButton* defaultButton() const { return defaultButton_; }

    void setView(ScreenView* view) { view_ = view; }
    [[nodiscard]] ScreenView* view() const { return view_; }

    // Called by the game.
    void markLoaded();
    void markUnloaded();
    void setVisibleFlag(bool on);
    void notifyRaised() const;

    // The screen's declarations add its elements, in the screen's order; shared pieces (a
    // countdown panel, a funding mission) add theirs the same way.
    template <class T, class... Args>
    T& add(std::string name, Element* container, Rect rect, Args&&... args) {
        auto element = std::make_unique<T>(*this, std::move(name), container, rect,
                                           std::forward<Args>(args)...);
        T& ref = *element;
        adopt(std::move(element));
        return ref;
    }
    // The two captions a screen's tables are made of: a heading, bold and orange, over or
    // beside the value it names, and the value, bold.
    Label& addHeading(std::string name, Element* container, Rect rect, std::string text);
    Label& addValue(std::string name, Element* container, Rect rect, std::string text);

protected:
    TickTimer& addTimer(std::string name, bool enabled, int interval = 1000);
    void setDefaultButton(CommandButton& button) { defaultButton_ = &button; }
    void setBackColor(Color color) { backColor_ = color; }
    void named(std::string words) { spokenName_ = std::move(words); }

private:
    void adopt(std::unique_ptr<Element> element);

    Game& game_;
    std::string name_;
    ScreenKind kind_;
    std::string caption_;
    std::string spokenName_;
    int width_;
    int height_;
    Color backColor_ = kGrey;
    bool loaded_ = false;
    bool visible_ = false;
    int top_ = 0;
    int left_ = 0;
    std::vector<std::unique_ptr<Element>> owned_;
    std::vector<Element*> order_;
    std::unordered_map<std::string_view, Element*> byName_;
    CommandButton* defaultButton_ = nullptr;
    ScreenView* view_ = nullptr;
};

}  // namespace corvalund
