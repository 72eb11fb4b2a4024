#include "ui/screen_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "foundation/screen.h"
#include "ui/announcer.h"
#include "ui/element_widgets.h"
#include "ui/focus_keeper.h"
#include "ui/headings.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/mirror.h"
#include "ui/order_keys.h"
#include "ui/screen_reader.h"
#include "ui/tab_order.h"

namespace corvalund::ui {

// The surface of a screen, in its back colour. An Enter that no element took presses the
// screen's default button.
class FormWidget final : public QWidget {
public:
    FormWidget(Screen& screen, QWidget* parent) : QWidget(parent), screen_(&screen) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qcolor(screen.backColor()));
        setPalette(pal);
    }
    void detach() { screen_ = nullptr; }
    std::function<void()> onResize;
    // Enter could not press the order: the words that say why.
    std::function<void(const QString&)> onRefused;

protected:
    // A close box does nothing anywhere in this game (Alt+F4 on the setup window included).
    void closeEvent(QCloseEvent* event) override {
        if (screen_ != nullptr) {
            event->ignore();
        } else {
            event->accept();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (screen_ != nullptr && enter && !event->isAutoRepeat()) {
            const auto* from = dynamic_cast<const ElementWidget*>(QApplication::focusWidget());
            const Element* focused = from != nullptr ? from->element() : nullptr;
            CommandButton* button = focused != nullptr && &focused->screen() == screen_
                                        ? enterButton(*focused)
                                        : screen_->defaultButton();
            if (button != nullptr && button->shownWithContainers()) {
                if (button->enabledWithContainers()) {
                    screen_->game().input().click(*button);
                    return;
                }
                // A key that does nothing says why, as the sheet shows it.
                const std::string why = whyNotPressable(*button);
                if (onRefused && !why.empty()) {
                    onRefused(qstr(why));
                    return;
                }
            }
        }
        QWidget::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onResize) {
            onResize();
        }
    }

private:
    Screen* screen_;
};

namespace {

const QString kIcon = QStringLiteral(":/assets/icon.svg");
// The MDI area behind the panes, a shade darker than the panes themselves.
constexpr Color kWorkspace = 0x262626;
// Room kept below a pane's lowest element.
constexpr int kPaneMarginTwips = 45;

// A pane's window is as tall as its design, or as its contents (shown or not) and a margin
// when they end higher: empty ground below them would only make the MDI area scroll.
int paneHeightTwips(const Screen& screen) {
    int bottom = 0;
    for (const Element* e : screen.elements()) {
        int top = e->rect().top + e->rect().height;
        for (const Element* c = e->container(); c != nullptr; c = c->container()) {
            top += c->rect().top;
        }
        bottom = std::max(bottom, top);
    }
    return std::min(screen.height(), bottom + kPaneMarginTwips);
}

// A window that a close request does not close until the game lets it.
template <class Base>
class Unclosable : public Base {
public:
    bool closable = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (closable) {
            event->accept();
        } else {
            event->ignore();
        }
    }
};

// A window whose Tab and Shift+Tab the mirror leads, through the main window and its panes.
template <class Base>
class TabLed : public Unclosable<Base> {
public:
    std::function<bool(bool next)> onTab;

protected:
    bool focusNextPrevChild(bool next) override {
        return (onTab && onTab(next)) || Base::focusNextPrevChild(next);
    }
};

// The game has no close command: the close box and Alt+F4 do nothing while it runs.
class MainWindow final : public TabLed<QMainWindow> {};

// A pane is shown and hidden by the game only (not by Ctrl+F4 of the MDI area).
class PaneWindow final : public TabLed<QMdiSubWindow> {};

void centre(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace

ScreenHost::ScreenHost(Mirror& mirror, Screen& screen, QMdiArea* area)
    : mirror_(mirror), screen_(&screen), kind_(screen.kind()) {
    switch (kind_) {
        case ScreenKind::Setup:
            makeSetupWindow();
            break;
        case ScreenKind::Main:
            makeMainWindow();
            break;
        case ScreenKind::Child:
            makePaneWindow(area);
            break;
    }
    for (Element* element : screen.elements()) {
        make(*element);
    }
    canvas_->onRefused = [this](const QString& why) {
        if (mirror_.announcer() != nullptr) {
            mirror_.announcer()->say(why);
        }
    };
    linkCaptions(screen, [this](const Element& e) { return widgetOf(e); });
    tabs_ = tabOrder(screen, [this](const Element& e) { return widgetOf(e); });
    spaceAbuttingHeadings(screen, [this](const Element& e) { return widgetOf(e); });
    for (Element* element : screen.elements()) {
        addShortcut(*window_, *element, widgetOf(*element));
    }
    if (kind_ == ScreenKind::Main) {
        findBars();
        canvas_->onResize = [this] { layoutBars(); };
        window_->resize(design_);
        layoutBars();
    }
    moved();
    visibilityChanged();
}

ScreenHost::~ScreenHost() {
    detach();
    delete window_.data();
}

// The setup screen: a frameless window of its design size.
void ScreenHost::makeSetupWindow() {
    canvas_ = new FormWidget(*screen_, nullptr);
    canvas_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    canvas_->setWindowTitle(qstr(screen_->caption()));
    canvas_->setFixedSize(px(screen_->width()), px(screen_->height()));
    window_ = canvas_.data();
}

// The main window: its form around the MDI area where the panes open.
void ScreenHost::makeMainWindow() {
    auto* main = new MainWindow;
    // No close button; minimise, maximise, move and resize stay.
    main->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    main->setWindowTitle(qstr(screen_->caption()));
    main->onTab = [this](bool next) { return mirror_.focusNextPrev(next); };
    if (QFile::exists(kIcon)) {
        main->setWindowIcon(QIcon(kIcon));
    }
    canvas_ = new FormWidget(*screen_, main);
    main->setCentralWidget(canvas_);
    mdi_ = new QMdiArea(canvas_);
    mdi_->setBackground(qcolor(kWorkspace));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    window_ = main;
}

// A pane: a frameless sub-window of the main window's MDI area, no taller than its contents.
void ScreenHost::makePaneWindow(QMdiArea* area) {
    const QSize size(px(screen_->width()), px(paneHeightTwips(*screen_)));
    canvas_ = new FormWidget(*screen_, nullptr);
    canvas_->setFixedSize(size);
    if (area == nullptr) {
        // A game without a main window: the pane stands alone.
        canvas_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window_ = canvas_.data();
        return;
    }
    auto* pane = new PaneWindow;
    // The pane's name, heard as the focus comes into it.
    pane->setAccessibleName(qstr(screen_->accessibleName()));
    pane->onTab = [this](bool next) { return mirror_.focusNextPrev(next); };
    pane->setAttribute(Qt::WA_DeleteOnClose, false);
    pane->setWidget(canvas_);
    area->addSubWindow(pane, Qt::FramelessWindowHint);
    pane->resize(size);
    window_ = pane;
}

// Containers first, so that an element's widget is made inside its container's.
QWidget* ScreenHost::make(Element& element) {
    if (QWidget* done = widgetOf(element)) {
        return done;
    }
    QWidget* parent = canvas_.data();
    if (element.container() != nullptr && element.container()->kind() != Kind::Timer) {
        if (QWidget* inside = make(*element.container())) {
            parent = inside;
        }
    }
    ElementWidget* made = createElementWidget(element, mirror_, parent);
    if (made == nullptr) {
        return nullptr;
    }
    widgets_.push_back(made);
    byElement_.emplace(&element, &made->widget());
    return &made->widget();
}

// The main window's bars: elements of the window itself along its top, left and bottom edges.
// The MDI area fills what they leave free, and follows when the window is resized.
void ScreenHost::findBars() {
    int right = 0;
    int bottom = 0;
    for (Element* e : screen_->elements()) {
        if (e->container() == nullptr && e->kind() != Kind::Timer) {
            right = std::max(right, e->rect().left + e->rect().width);
            bottom = std::max(bottom, e->rect().top + e->rect().height);
        }
    }
    if (right == 0 || bottom == 0) {
        right = screen_->width();
        bottom = screen_->height();
    }
    design_ = QSize(px(right), px(bottom));
    for (Element* e : screen_->elements()) {
        QWidget* w = widgetOf(*e);
        const Rect& r = e->rect();
        if (e->container() != nullptr || w == nullptr || r.width <= 0 || r.height <= 0) {
            continue;
        }
        if (r.top == 0 && r.width >= r.height) {
            bars_.push_back({w, r, 't'});
        } else if (r.left == 0 && r.height > r.width) {
            bars_.push_back({w, r, 'l'});
        } else if (r.left == 0 && r.top + r.height >= bottom - 15) {
            bars_.push_back({w, r, 'b'});
        } else if (r.left == 0 && r.width >= right - 15) {
            bars_.push_back({w, r, 'b'});
        }
    }
}

void ScreenHost::layoutBars() {
    if (canvas_.isNull() || mdi_.isNull()) {
        return;
    }
    const int w = canvas_->width();
    const int h = canvas_->height();
    int topEdge = 0;
    int bottomEdge = h;
    int leftEdge = 0;
    for (const Bar& bar : bars_) {
        const QRect r = pxRect(bar.design);
        if (bar.side == 't') {
            bar.widget->setGeometry(r.x(), r.y(), std::max(0, w - r.x()), r.height());
            topEdge = std::max(topEdge, r.bottom() + 1);
        } else if (bar.side == 'b') {
            const int y = h - (design_.height() - r.y());
            bar.widget->setGeometry(r.x(), y, std::max(0, w - r.x()), r.height());
            bottomEdge = std::min(bottomEdge, y);
        }
    }
    for (const Bar& bar : bars_) {
        if (bar.side == 'l') {
            const QRect r = pxRect(bar.design);
            bar.widget->setGeometry(r.x(), r.y(), r.width(), std::max(0, bottomEdge - r.y()));
            leftEdge = std::max(leftEdge, r.right() + 1);
        }
    }
    mdi_->setGeometry(leftEdge, topEdge, std::max(0, w - leftEdge),
                      std::max(0, bottomEdge - topEdge));
    mdi_->lower();
}

void ScreenHost::visibilityChanged() {
    if (screen_ == nullptr || window_.isNull()) {
        return;
    }
    if (!screen_->visible()) {
        window_->hide();
        fitScrollRange();
        return;
    }
    if (kind_ != ScreenKind::Child && !placed_) {
        placed_ = true;
        centre(*window_);
    }
    // A description may be read from the state of other screens ("needs the Sword Shop"),
    // which changes while this one is out of view.
    for (ElementWidget* w : widgets_) {
        w->renameForReaders();
    }
    window_->show();
    fitScrollRange();
    if (kind_ != ScreenKind::Child) {
        window_->raise();
        window_->activateWindow();
    }
}

// A pane comes into view from its top-left corner, and the MDI area scrolls over the panes in
// view only. The area works out its scroll range when a pane moves or is resized, not when one
// is shown or hidden: a taller pane hidden before would otherwise leave room to scroll past
// the end of the one in front.
void ScreenHost::fitScrollRange() {
    auto* pane = qobject_cast<QMdiSubWindow*>(window_.data());
    QMdiArea* area = pane != nullptr ? pane->mdiArea() : nullptr;
    if (area == nullptr) {
        return;
    }
    if (screen_->visible()) {
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        moved();
    }
    QResizeEvent same(pane->size(), pane->size());
    QCoreApplication::sendEvent(pane, &same);
}

void ScreenHost::raised() {
    if (screen_ == nullptr || window_.isNull() || !screen_->visible()) {
        return;
    }
    window_->raise();
    if (auto* pane = qobject_cast<QMdiSubWindow*>(window_.data())) {
        if (QMdiArea* area = pane->mdiArea()) {
            area->setActiveSubWindow(pane);
        }
        if (playingByKeys()) {
            focusFirstTab();
        } else {
            passOverEntries();
        }
    } else {
        window_->activateWindow();
    }
}

void ScreenHost::orderTabs(QWidget* after) {
    QWidget* previous = after;
    for (QWidget* w : tabs_) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, w);
        }
        previous = w;
    }
}

// A pane that the player opens from the keyboard takes the focus to its first control, entries
// included, every time it is opened. A screen reader names the pane as the focus comes into it
// from elsewhere; opened again from inside, it is named aloud, with the control when the focus
// was there already (a screen reader says nothing of a focus that stays; of one that moves it
// says the control itself, which the line would have said a second time).
void ScreenHost::focusFirstTab() {
    if (canvas_.isNull() || !window_->window()->isVisible()) {
        return;
    }
    const bool fromInside = mirror_.focusKeeper().leftDuringEvent(*canvas_);
    for (QWidget* w : tabs_) {
        if (holdsFocus(*w)) {
            w->setFocus(Qt::ShortcutFocusReason);
            if (fromInside && mirror_.announcer() != nullptr && screen_ != nullptr) {
                const QString pane = qstr(screen_->accessibleName());
                if (mirror_.focusKeeper().lostDuringEvent() == w) {
                    mirror_.announcer()->sayWhereFocusIs(pane, *w);
                } else {
                    mirror_.announcer()->say(pane + u'.');
                }
            }
            return;
        }
    }
}

// A pane brought up by the mouse has always taken the focus to its first box or button (its
// cursor, or the dotted ring of a button, shows there); the entries that Tab reaches now do
// not change that.
void ScreenHost::passOverEntries() {
    const QWidget* focused = QApplication::focusWidget();
    if (canvas_.isNull() || (focused != nullptr && canvas_->isAncestorOf(focused) &&
                             dynamic_cast<const Pressable*>(focused) == nullptr)) {
        return;
    }
    for (QWidget* w : tabs_) {
        if (holdsFocus(*w) && dynamic_cast<Pressable*>(w) == nullptr) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ScreenHost::moved() {
    // The panes sit at their Top and Left in the MDI area; the windows stay centred.
    if (screen_ != nullptr && kind_ == ScreenKind::Child && !window_.isNull() &&
        qobject_cast<QMdiSubWindow*>(window_.data()) != nullptr) {
        window_->move(px(screen_->left()), px(screen_->top()));
    }
}

void ScreenHost::detach() {
    if (detached_) {
        return;
    }
    detached_ = true;
    for (ElementWidget* w : widgets_) {
        w->detach();
    }
    widgets_.clear();
    byElement_.clear();
    bars_.clear();
    if (!canvas_.isNull()) {
        canvas_->detach();
        canvas_->onResize = nullptr;
    }
    if (auto* main = dynamic_cast<MainWindow*>(window_.data())) {
        main->closable = true;
    }
    if (auto* pane = dynamic_cast<PaneWindow*>(window_.data())) {
        pane->closable = true;
    }
    screen_ = nullptr;
}

void ScreenHost::release() {
    detach();
    if (!window_.isNull()) {
        window_->hide();
        // A widget of this screen may be the one whose event is being handled.
        window_->deleteLater();
        window_ = nullptr;
    }
}

bool takesTab(const QWidget& w) {
    return w.isVisible() && w.isEnabled() && (w.focusPolicy() & Qt::TabFocus) != 0;
}

bool holdsFocus(const QWidget& w) {
    const auto* element = dynamic_cast<const ElementWidget*>(&w);
    return takesTab(w) && (element == nullptr || !element->greyed());
}

QWidget* ScreenHost::canvas() const {
    return canvas_.data();
}

}  // namespace corvalund::ui
