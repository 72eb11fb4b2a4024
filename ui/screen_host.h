// The windows and widgets of one loaded screen: the setup screen's window, the main window's
// frame around its MDI area, or a pane's sub-window, and a widget for each element.
#pragma once

#include <QPointer>
#include <QSize>

#include <unordered_map>
#include <vector>

#include "foundation/screen.h"

class QMdiArea;
class QWidget;

namespace corvalund::ui {

class ElementWidget;
class FormWidget;
class Mirror;

// The windows and widgets of one loaded screen.
class ScreenHost final : public ScreenView {
public:
    ScreenHost(Mirror& mirror, Screen& screen, QMdiArea* area);
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;
    ~ScreenHost() override;

    void visibilityChanged() override;
    void raised() override;
    void moved() override;

    // The screen unloads: every widget forgets its element; the windows go when the event
    // that unloaded it is over.
    void release();
    void detach();

    [[nodiscard]] QWidget* window() const { return window_.data(); }
    [[nodiscard]] QWidget* canvas() const;
    [[nodiscard]] QMdiArea* mdiArea() const { return mdi_.data(); }
    [[nodiscard]] QWidget* widgetOf(const Element& element) const {
        const auto it = byElement_.find(&element);
        return it == byElement_.end() ? nullptr : it->second;
    }

    // Tab goes through the screen's controls in the order of its design, the first of them
    // right after `after` (for a pane, the main window's last).
    void orderTabs(QWidget* after);
    [[nodiscard]] QWidget* lastTab() const { return tabs_.empty() ? nullptr : tabs_.back(); }
    [[nodiscard]] const std::vector<QWidget*>& tabs() const { return tabs_; }

private:
    // The windows of each kind of screen, with the form widget the elements go on.
    void makeSetupWindow();
    void makeMainWindow();
    void makePaneWindow(QMdiArea* area);
    QWidget* make(Element& element);
    void findBars();
    void layoutBars();
    void fitScrollRange();
    void focusFirstTab();
    void passOverEntries();

    struct Bar {
        QWidget* widget;
        Rect design;
        char side;  // 't'op, 'l'eft, 'b'ottom
    };

    Mirror& mirror_;
    Screen* screen_;
    ScreenKind kind_;
    QPointer<QWidget> window_;
    QPointer<FormWidget> canvas_;
    QPointer<QMdiArea> mdi_;
    std::vector<ElementWidget*> widgets_;
    std::unordered_map<const Element*, QWidget*> byElement_;
    std::vector<Bar> bars_;
    std::vector<QWidget*> tabs_;
    QSize design_;
    bool placed_ = false;
    bool detached_ = false;
};

// Whether Tab may stop at the widget now: shown, enabled and taking the focus by Tab.
bool takesTab(const QWidget& w);
// Where the game itself may put the focus: a control Tab reaches that is not greyed (a pane's
// first control, the one after a control taken away).
bool holdsFocus(const QWidget& w);

}  // namespace corvalund::ui
