// The Qt mirror of the game: a window for every loaded screen and a widget for each of its
// elements, made when the screen loads and dropped when it unloads. The setup screen is a
// borderless window of its own, the main window a frame around an MDI area, and the child panes
// borderless sub-windows in that area.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/game.h"

class QMdiArea;
class QWidget;

namespace corvalund::ui {

class Announcer;
class ElementWidget;
class FocusKeeper;
class ScreenHost;

class Mirror final : public GameView {
public:
    explicit Mirror(Game& game);
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;
    ~Mirror() override;

    // Builds the windows of the screens that are loaded already (a game taken up again), the
    // main window first, in their present state.
    void adoptLoaded();

    void screenLoaded(Screen& screen) override;
    void screenUnloaded(Screen& screen) override;
    void ended() override;

    // Called when the program has ended (the last screen was unloaded).
    std::function<void()> onEnded;
    // Called with the main window once it is built, for what the front end adds to it.
    std::function<void(QWidget&)> onMainWindow;

    // Told of every change a widget shows: the element and the property redone.
    std::function<void(const Element&, Prop)> onUpdate;
    void noteUpdate(const Element& element, Prop prop) const {
        if (onUpdate) {
            onUpdate(element, prop);
        }
    }

    // While held (a watched game jumps through hours of play), the widgets only note what
    // changed; release shows each change once.
    void hold() { held_ = true; }
    void release();
    [[nodiscard]] bool held() const { return held_; }
    void noteHeld(ElementWidget& widget) { heldWidgets_.push_back(&widget); }
    void forgetHeld(ElementWidget& widget);

    // Tab (next) or Shift+Tab in the main window or a pane: false if no control takes it.
    bool moveFocus(bool next);
    // Qt moves the focus on: by Tab or Shift+Tab, or from a control the game has just hidden
    // or disabled, which the focus keeper places once the handler is done.
    bool focusNextPrev(bool next);
    // A widget has come into view.
    void widgetShown(QWidget& widget);
    // The host of the child pane whose surface holds the widget, or nullptr.
    [[nodiscard]] const ScreenHost* paneHolding(const QWidget& widget) const;
    // The Tab order of the pane on this surface; empty when it is no pane's.
    [[nodiscard]] std::vector<QWidget*> paneTabs(const QWidget& canvas) const;
    [[nodiscard]] FocusKeeper& focusKeeper() const { return *keeper_; }

    [[nodiscard]] Game& game() const { return game_; }
    // The widget of an element of a loaded screen, or nullptr.
    [[nodiscard]] QWidget* widget(const Element& element) const;
    // The window of a loaded screen: the top-level window, or a pane's sub-window.
    [[nodiscard]] QWidget* window(const Screen& screen) const;
    // The surface the screen's elements sit on.
    [[nodiscard]] QWidget* canvas(const Screen& screen) const;
    // The main window's MDI area, or nullptr while the main window is not loaded.
    [[nodiscard]] QMdiArea* mdiArea() const;
    // What screen readers hear of the realm's news; nullptr for a game that is not Corvalund.
    [[nodiscard]] Announcer* announcer() const { return announcer_.get(); }

private:
    [[nodiscard]] ScreenHost* host(const Screen& screen) const;
    // The main window's controls, then those of the panes in view, in Tab's order.
    [[nodiscard]] std::vector<QWidget*> tabRing() const;
    void readyNeighbours(const QWidget& focused) const;

    Game& game_;
    std::unordered_map<const Screen*, std::unique_ptr<ScreenHost>> hosts_;
    const Screen* main_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    std::unique_ptr<FocusKeeper> keeper_;
    bool held_ = false;
    std::vector<ElementWidget*> heldWidgets_;
};

// Ends the program as Quit does: every screen unloads, and the game reports its end.
void endAsQuit(Game& game);

}  // namespace corvalund::ui
