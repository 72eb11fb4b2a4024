/*
 * Moves a kept game back and forth in time and shows where it stands, on three tool bar rows that
 * sit in the game's main window or, without one, in a window of their own. Jumps from the buttons,
 * the timeline and the time box pass through jumpTo, steps between events through stepEvent, and
 * timer ticks through playFor; all three meet in goTo, which moves the Watch and then has place
 * and showPosition bring the rows up to date. The widgets can be built anew when the main window
 * changes, so the speed and the status words are kept in the Transport itself.
 */
#include "ui/watch/transport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLine>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/realm_events.h"
#include "game/corvalund.h"
#include "game/realm_figures.h"
#include "journal/watch.h"
#include "script/moment.h"
#include "ui/announcer.h"
#include "ui/mirror.h"

namespace corvalund::ui::watch {

namespace {

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
// The shortest wait between two ticks at any speed, and the fixed wait when playing as fast as it
// goes.
constexpr int kTickMs = 50;
// Played slowly, the bar wakes at least this often (the moment it shows moves by the second).
constexpr int kLongestTickMs = 1000;
// Faster than this, the events that pass are counted rather than said one by one.
constexpr int kMostSaid = 100;
// As fast as it goes: each step of the timer plays about this much real time.
constexpr qint64 kFastBudgetMs = 30;

// Kinds that share a colour here also share one group of lines in placeMarks, which sorts the
// marks by colour and not by kind.
QColor markColour(EventKind kind) {
    switch (kind) {
        case EventKind::Start:
        case EventKind::Over:
            return {0xFF, 0xFF, 0xFF};
        case EventKind::Order:
            return {0x60, 0xA0, 0xFF};
        case EventKind::Done:
            return {0x40, 0xD0, 0x90};
        case EventKind::Report:
            return {0xC0, 0x80, 0xFF};
        case EventKind::Refusal:
            return {0xFF, 0x60, 0x60};
        case EventKind::Cheat:
            return {0xFF, 0x80, 0x00};
        default:
            return {0x90, 0x90, 0x90};
    }
}

// The kinds a player steps through, by the word the chronicle gives them; "" for any.
struct KindChoice {
    const char* label;
    // The "Start and end" row holds only Start; stepEvent widens it to Over as well.
    int kind;  // -1 for every kind
};
// The rows stand in the same order as the entries of the kind_ box, and stepEvent looks the choice
// up by the box's index, so the box has to be filled from this table.
constexpr KindChoice kKinds[] = {
    {"Every event", -1},
    {"Orders", static_cast<int>(EventKind::Order)},
    {"Jobs done", static_cast<int>(EventKind::Done)},
    {"Reports", static_cast<int>(EventKind::Report)},
    {"Refusals", static_cast<int>(EventKind::Refusal)},
    {"Cheats", static_cast<int>(EventKind::Cheat)},
    {"Start and end", static_cast<int>(EventKind::Start)},
};

}  // namespace

// The whole game as a slider in seconds of the clock, its events drawn over it by kind.
class Timeline final : public QSlider {
public:
    // Keeps a reference to the watch, which has to outlive the slider.
    Timeline(const journal::Watch& watch, QWidget* parent)
        : QSlider(Qt::Horizontal, parent), watch_(watch) {
        // Whole seconds, rounded down: a recording of 90,500 ms ends at 90. The range is set once,
        // from the end as it is now.
        setRange(0, static_cast<int>(watch.endMs() / 1000));
        setSingleStep(60);
        setPageStep(3600);
        setMinimumWidth(320);
        setMinimumHeight(22);
    }

protected:
    // The handle of a long game moves a pixel every hour of play or so: the slider is drawn
    // again when it does, not at every second it plays (its value, which screen readers read,
    // is set each time all the same).
    void sliderChange(SliderChange change) override {
        // Qt has stored the new value before this call and emits valueChanged after it, so
        // returning early leaves out only the repaint. On a slider 400 pixels wide, a game of ten
        // hours (36,000 seconds) gives 90 seconds to a pixel.
        if (change == SliderValueChange) {
            const int at = QStyle::sliderPositionFromValue(minimum(), maximum(), value(), width());
            if (at == drawnAt_) {
                return;
            }
            drawnAt_ = at;
        }
        QSlider::sliderChange(change);
    }
    void resizeEvent(QResizeEvent* event) override {
        // No position is negative, so the next change of value is drawn whatever pixel it falls
        // on.
        drawnAt_ = -1;
        QSlider::resizeEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        // The marks are placed again only when the size differs from the one they were worked out
        // for, the first time because both start at -1. Marks added to the watch later would not
        // show until the next change of size.
        if (markedWidth_ != width() || markedHeight_ != height()) {
            placeMarks();
        }
        // Opened after the base class has painted, so that the lines lie over the groove and the
        // handle.
        QPainter painter(this);
        for (const Marks& marks : marks_) {
            painter.setPen(marks.colour);
            painter.drawLines(marks.lines);
        }
    }

private:
    struct Marks {
        QColor colour;
        QList<QLine> lines;
    };

    // The marks of a long game are thousands: each column of pixels gets one line of a colour,
    // worked out once for the slider's size rather than at every paint as the handle moves.
    void placeMarks() {
        // Three lists grow side by side here: colours, taken and marks_ hold the same colour at
        // the same index.
        markedWidth_ = width();
        markedHeight_ = height();
        marks_.clear();
        // A recording shorter than a second has a maximum of 0; the floor of 1 keeps the division
        // below from dividing by zero.
        const double span = std::max<double>(static_cast<double>(maximum()), 1.0);
        // Six pixels are left free at either end, and x adds the left six back. The floor of 1
        // covers a slider narrower than its margins.
        const int usable = std::max(width() - 12, 1);
        std::vector<std::vector<bool>> taken;
        std::vector<QColor> colours;
        for (const journal::Mark& mark : watch_.marks()) {
            const QColor colour = markColour(mark.kind);
            auto found = std::find(colours.begin(), colours.end(), colour);
            if (found == colours.end()) {
                colours.push_back(colour);
                // One column more than usable, since a mark at the very end lands on column usable
                // itself.
                taken.emplace_back(static_cast<std::size_t>(usable) + 1, false);
                marks_.push_back({colour, {}});
                found = std::prev(colours.end());
            }
            const auto index = static_cast<std::size_t>(found - colours.begin());
            // With a width of 412 and a maximum of 36,000 seconds, usable is 400; a mark at
            // 9,000,000 ms is second 9,000, a quarter of the way, so column 100 and x 106. The
            // clamp holds marks in the last part of a second, past the rounded maximum, within the
            // columns.
            const int at =
                std::clamp(static_cast<int>(std::lround(static_cast<double>(mark.clockMs) / 1000.0 /
                                                        span * usable)),
                           0, usable);
            // Checked by colour: two colours may both claim a column, and the one met later in the
            // list is painted on top.
            if (taken[index][static_cast<std::size_t>(at)]) {
                continue;
            }
            taken[index][static_cast<std::size_t>(at)] = true;
            const int x = 6 + at;
            // A short line at the top edge and another at the bottom, leaving the middle to the
            // handle.
            marks_[index].lines << QLine(x, 1, x, 6) << QLine(x, height() - 7, x, height() - 2);
        }
    }

    const journal::Watch& watch_;
    std::vector<Marks> marks_;
    int markedWidth_ = -1;
    int markedHeight_ = -1;
    int drawnAt_ = -1;  // the handle's place when last drawn, in pixels of the width
};

// The filter goes on the application, not on one widget, because the text boxes whose keys it
// takes belong to the game's window and come and go with it.
Transport::Transport(journal::Watch& watch, Corvalund& game, Mirror& mirror)
    : watch_(watch), game_(game), mirror_(mirror) {
    timer_.setInterval(kTickMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    QCoreApplication::instance()->installEventFilter(this);
}

// Sees the events of the whole application, so the cheap tests come first and everything but one
// of the bar's own keys, pressed in the bar's window, is let through.
bool Transport::eventFilter(QObject* watched, QEvent* event) {
    // A text box keeps Ctrl+Left, Ctrl+Home and the like for itself; the game's take no text in
    // a recording, and the box of a time to go to is short: the bar's keys work from them too.
    if (event->type() != QEvent::ShortcutOverride || bar_ == nullptr) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != bar_->window()) {
        return false;
    }
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // makeBar puts the key of each action it makes into keys_, so a new action is covered without
    // a change here.
    if (std::find(keys_.begin(), keys_.end(), pressed) == keys_.end()) {
        return false;
    }
    // An override that is accepted turns the key into plain typing. Left ignored, and with true
    // returned so that the text box does not get to accept it, the key goes on to Qt's shortcuts
    // and triggers the action.
    event->ignore();
    return true;
}

// The window of its own has no parent that would delete it. Rows in the game's main window are
// that window's children and go with it.
Transport::~Transport() {
    delete ownWindow_.data();
}

// Runs after every goTo, since the move may have opened, closed or replaced the game's main
// window. It builds the rows only when they are not yet in the right window; otherwise it just
// shows the position.
void Transport::place() {
    Screen* main = game_.mainWindow();
    auto* window = main == nullptr ? nullptr : qobject_cast<QMainWindow*>(mirror_.window(*main));
    if (window != nullptr) {
        if (bar_ == nullptr || bar_->window() != window) {
            // The old rows are children of this window and go with it; makeBar then sets the
            // widget pointers anew.
            delete ownWindow_.data();
            bar_ = makeBar(window);
            // From the bottom up: the moment and the status line, the buttons, the timeline.
            window->addToolBar(Qt::BottomToolBarArea, line_);
            window->addToolBarBreak(Qt::BottomToolBarArea);
            window->addToolBar(Qt::BottomToolBarArea, bar_);
            window->addToolBarBreak(Qt::BottomToolBarArea);
            window->addToolBar(Qt::BottomToolBarArea, row_);
            // The window grows by the height of the three rows, so that they take no room from the
            // game. This belongs inside the test above: done at every call, the window would grow
            // with each tick.
            window->resize(window->width(), window->height() + bar_->sizeHint().height() +
                                                row_->sizeHint().height() +
                                                line_->sizeHint().height());
        }
    } else if (ownWindow_ == nullptr) {
        ownWindow_ = new QWidget;
        ownWindow_->setWindowTitle(QStringLiteral("Corvalund: watching a kept game"));
        auto* layout = new QVBoxLayout(ownWindow_);
        bar_ = makeBar(ownWindow_);
        layout->addWidget(row_);
        layout->addWidget(bar_);
        layout->addWidget(line_);
        ownWindow_->show();
    }
    showPosition();
}

// Builds all three rows but returns only the one with the buttons; the other two are left in row_
// and line_, and the caller puts all of them into the window.
QToolBar* Transport::makeBar(QWidget* parent) {
    auto* bar = new QToolBar(QStringLiteral("Watching"), parent);
    // The variable bar is pointed at the second row further down, and this keeps the way back. The
    // two lambdas below copy bar as it is now, so the actions and buttons they make belong to the
    // first row wherever they are called.
    QToolBar* const bar_buttons = bar;
    bar->setObjectName(QStringLiteral("transport"));
    bar->setAccessibleName(QStringLiteral("Watching a kept game"));
    bar->setMovable(false);
    bar->setFloatable(false);
    auto action = [this, bar](const QString& text, const QKeySequence& key, auto&& done) {
        auto* a = new QAction(text, bar);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, done);
        // The keys work from anywhere in the window, the bar's buttons hidden or not.
        bar->window()->addAction(a);
        // Also read by eventFilter, which lets these keys through from text boxes.
        keys_.push_back(key);
        return a;
    };
    // The buttons show a short label; their names and tool tips say it all.
    auto button = [bar](QAction* a) {
        // Makes a button of an action. Actions that are not passed through here, such as Faster
        // and Slower, work by their key alone.
        bar->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
            b->setAccessibleName(a->text());
            b->setText(a->iconText());
        }
    };
    auto shortly = [](QAction* a, const QString& label) {
        a->setIconText(label);
        return a;
    };
    button(shortly(action(QStringLiteral("Start of the recording"),
                          QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { jumpTo(0); }),
                   QStringLiteral("|\u25C0")));
    button(shortly(action(QStringLiteral("Previous event"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                          [this] { stepEvent(-1); }),
                   QStringLiteral("\u25C0 Event")));
    // The time asked for may lie before the start or past the end, as jumpTo clamps it: an hour
    // back from minute 20 is the start.
    button(shortly(
        action(QStringLiteral("Back one hour"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left),
               [this] { jumpTo(watch_.now() - kHour); }),
        QStringLiteral("\u22121 h")));
    button(shortly(action(QStringLiteral("Back one minute"), QKeySequence(Qt::CTRL | Qt::Key_Left),
                          [this] { jumpTo(watch_.now() - kMinute); }),
                   QStringLiteral("\u22121 min")));
    QAction* play = action(QStringLiteral("Play"), QKeySequence(Qt::CTRL | Qt::Key_Space),
                           [this] { setPlaying(!playing()); });
    button(shortly(play, QStringLiteral("Play")));
    // Kept because setPlaying changes the button and its action between Play and Pause.
    play_ = qobject_cast<QToolButton*>(bar->widgetForAction(play));
    button(
        shortly(action(QStringLiteral("Forward one minute"), QKeySequence(Qt::CTRL | Qt::Key_Right),
                       [this] { jumpTo(watch_.now() + kMinute); }),
                QStringLiteral("+1 min")));
    button(shortly(action(QStringLiteral("Forward one hour"),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right),
                          [this] { jumpTo(watch_.now() + kHour); }),
                   QStringLiteral("+1 h")));
    button(shortly(action(QStringLiteral("Next event"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                          [this] { stepEvent(1); }),
                   QStringLiteral("Event \u25B6")));
    button(shortly(action(QStringLiteral("End of the recording"),
                          QKeySequence(Qt::CTRL | Qt::Key_End), [this] { jumpTo(watch_.endMs()); }),
                   QStringLiteral("\u25B6|")));

    // The second row: the speed, the timeline and the moment.
    auto* row = new QToolBar(QStringLiteral("Timeline"), parent);
    row->setObjectName(QStringLiteral("timeline"));
    row->setAccessibleName(QStringLiteral("Timeline of the kept game"));
    row->setMovable(false);
    row->setFloatable(false);
    row_ = row;
    bar = row;
    speed_ = new QComboBox(bar);
    // Entry and speed share one index, which is what setSpeed takes. A speed of 0 stands for no
    // fixed rate.
    for (const int speed : kSpeeds) {
        speed_->addItem(speed == 0 ? QStringLiteral("As fast as it goes")
                                   : QStringLiteral("%1 \u00D7").arg(speed));
    }
    // A bar built anew takes up the speed chosen on the one before.
    speed_->setCurrentIndex(speed_index_);
    speed_->setAccessibleName(QStringLiteral("Speed"));
    speed_->setToolTip(QStringLiteral("Speed (Ctrl+Up faster, Ctrl+Down slower)"));
    // The activated signal comes only from the player's choice, so setSpeed can set the index of
    // the box without being called again.
    connect(speed_, &QComboBox::activated, this, [this](int index) { setSpeed(index); });
    bar->addWidget(speed_);
    action(QStringLiteral("Faster"), QKeySequence(Qt::CTRL | Qt::Key_Up),
           [this] { setSpeed(speed_index_ + 1); });
    action(QStringLiteral("Slower"), QKeySequence(Qt::CTRL | Qt::Key_Down),
           [this] { setSpeed(speed_index_ - 1); });

    timeline_ = new Timeline(watch_, bar);
    timeline_->setAccessibleName(QStringLiteral("Timeline"));
    timeline_->setToolTip(
        QStringLiteral("Timeline (Ctrl+L): arrows a minute, Page Up and Page "
                       "Down an hour"));
    // Without the showing_ test, showPosition would start a jump of its own: at 90,500 ms it sets
    // the slider to 90, and the recording would be thrown back to 90,000 ms.
    connect(timeline_, &QSlider::valueChanged, this, [this](int seconds) {
        if (!showing_) {
            jumpTo(std::int64_t{seconds} * 1000);
        }
    });
    bar->addWidget(timeline_);
    action(QStringLiteral("Timeline"), QKeySequence(Qt::CTRL | Qt::Key_L),
           [this] { timeline_->setFocus(Qt::ShortcutFocusReason); });

    kind_ = new QComboBox(bar);
    for (const KindChoice& k : kKinds) {
        kind_->addItem(QString::fromUtf8(k.label));
    }
    kind_->setAccessibleName(QStringLiteral("Events to step through"));
    kind_->setToolTip(QStringLiteral("Events to step through (Ctrl+K)"));
    bar->addWidget(kind_);
    action(QStringLiteral("Events to step through"), QKeySequence(Qt::CTRL | Qt::Key_K),
           [this] { kind_->setFocus(Qt::ShortcutFocusReason); });

    goto_ = new QLineEdit(bar);
    goto_->setPlaceholderText(QStringLiteral("1d 04:00"));
    goto_->setAccessibleName(QStringLiteral("Go to time of play"));
    goto_->setToolTip(QStringLiteral("Go to a time of play: 3600, 90m, 1d 04:00 or end (Ctrl+G)"));
    goto_->setMaximumWidth(110);
    // What is typed is a time of play, and clockOf turns it into the clock the recording is moved
    // by. Text that cannot be read is answered aloud and moves nothing.
    connect(goto_, &QLineEdit::returnPressed, this, [this] {
        const auto moment = script::parseMoment(goto_->text().toStdString());
        if (!moment) {
            say(QStringLiteral("Not a time of play: write 3600, 90m, 1d 04:00 or end"));
            return;
        }
        jumpTo(watch_.clockOf(*moment));
    });
    bar->addWidget(goto_);
    action(QStringLiteral("Go to time of play"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        goto_->setFocus(Qt::ShortcutFocusReason);
        // The old time is selected, so that typing replaces it.
        goto_->selectAll();
    });

    // Back to the first row for the last two buttons and the return value.
    bar = bar_buttons;
    bar->addSeparator();
    button(shortly(action(QStringLiteral("Play from here"), QKeySequence(Qt::CTRL | Qt::Key_R),
                          [this] {
                              // Stopped before the handler runs, so that no tick moves the
                              // recording on from the moment the player chose.
                              setPlaying(false);
                              if (onPlayFromHere) {
                                  onPlayFromHere();
                              }
                          }),
                   QStringLiteral("Play from here")));
    button(shortly(action(QStringLiteral("Stop watching"), QKeySequence(Qt::CTRL | Qt::Key_W),
                          [this] {
                              setPlaying(false);
                              if (onClose) {
                                  onClose();
                              }
                          }),
                   QStringLiteral("Stop watching")));

    // The third row: the moment shown and the status line, with room of their own within the
    // window's width.
    auto* line = new QToolBar(QStringLiteral("Moment"), parent);
    line->setObjectName(QStringLiteral("moment"));
    line->setAccessibleName(QStringLiteral("Moment and status"));
    line->setMovable(false);
    line->setFloatable(false);
    line_ = line;
    time_ = new QLabel(line);
    time_->setTextFormat(Qt::PlainText);
    // Read as their text, as every label of the game is: a name of their own hid what they say.
    // Of a fixed size, so that the moment changing every second asks no new layout of the bar.
    time_->setFixedSize(time_->fontMetrics().horizontalAdvance(
                            QStringLiteral("Day 00, 00:00:00; gold 000000000000")),
                        time_->sizeHint().height());
    line->addWidget(time_);
    line->addSeparator();
    status_ = new QLabel(line);
    status_->setTextFormat(Qt::PlainText);
    // Words set before the bar was built, or shown on an earlier one, appear here.
    status_->setText(statusText_);
    // On one line: a label that wraps in a tool bar takes the height of several.
    status_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    line->addWidget(status_);
    return bar;
}

// Only the first refused order is answered; after that the flag keeps repeated clicks from saying
// the same again.
void Transport::refused() {
    if (refusedSaid_) {
        return;
    }
    refusedSaid_ = true;
    setStatus(
        QStringLiteral("This is a recording: it takes no orders. Play from here "
                       "(Ctrl+R) takes the game up from this moment."));
    say(statusText_);
}

void Transport::setStatus(const QString& words) {
    // Stored even when there is no label yet; makeBar reads it.
    statusText_ = words;
    if (status_ != nullptr) {
        status_->setText(words);
    }
}

QString Transport::status() const {
    return statusText_;
}

// The time of play, then "; gold 1500" if the main window's figures can be read, or the setup
// screen if the game has not started; otherwise the time stands alone.
QString Transport::where() const {
    QString words = QString::fromStdString(script::momentText(game_.events().gameMs()));
    const RealmFigures figures = readFigures(game_);
    if (figures.mainWindow) {
        words += QStringLiteral("; gold %1").arg(static_cast<qlonglong>(figures.gold));
    } else if (!game_.events().started()) {
        words += QStringLiteral("; the setup screen");
    }
    return words;
}

void Transport::say(const QString& words) {
    if (Announcer* announcer = mirror_.announcer()) {
        announcer->say(words);
    }
    // The words also stay as the description of the moment's label, where they can be read again
    // after they were spoken, or with no announcer at all.
    if (time_ != nullptr) {
        time_->setAccessibleDescription(words);
    }
}

// The one place that moves the watch. With heard false the announcer stops listening during the
// move, or a jump over hours would speak each event on the way; it has to be put back under the
// same condition.
void Transport::goTo(std::int64_t clockMs, bool heard) {
    Announcer* announcer = mirror_.announcer();
    if (announcer != nullptr && !heard) {
        game_.events().unlisten(*announcer);
    }
    // Hold and release enclose the whole move and have to stay a pair.
    mirror_.hold();
    watch_.goTo(clockMs);
    mirror_.release();
    if (announcer != nullptr && !heard) {
        game_.events().listen(*announcer);
    }
    place();
}

// Passes over the events in silence and then says where it landed. Playing is not stopped: the
// next tick goes on from the new moment.
void Transport::jumpTo(std::int64_t clockMs) {
    goTo(std::clamp<std::int64_t>(clockMs, 0, watch_.endMs()), false);
    say(where());
}

void Transport::setPlaying(bool on) {
    if (on == playing()) {
        return;
    }
    if (on) {
        // Play at the end starts over, as there is nothing left to play.
        if (watch_.now() >= watch_.endMs()) {
            jumpTo(0);
        }
        // Started after the jump above, whose own duration would otherwise be played as part of
        // the first tick.
        since_.start();
        unsaidMs_ = 0;
        passed_ = 0;
        schedule();
        timer_.start();
    } else {
        timer_.stop();
        say(QStringLiteral("Paused, ") + where());
    }
    if (play_ != nullptr) {
        // The word names what the next press does, not the present state.
        const QString word = on ? QStringLiteral("Pause") : QStringLiteral("Play");
        QAction* action = play_->defaultAction();
        action->setText(word);
        action->setIconText(word);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            word, action->shortcut().toString(QKeySequence::NativeText)));
        play_->setText(word);
        // makeBar gave the button a name of its own, which does not follow the action's text, so
        // it is changed by hand.
        play_->setAccessibleName(word);
    }
}

void Transport::setSpeed(int index) {
    // Faster on the last entry and Slower on the first stay where they are and say the speed
    // again.
    speed_index_ = std::clamp(index, 0, static_cast<int>(std::size(kSpeeds)) - 1);
    if (speed_ != nullptr) {
        speed_->setCurrentIndex(speed_index_);
    }
    say(QStringLiteral("Speed ") + (speed_ != nullptr ? speed_->currentText() : QString()));
    if (playing()) {
        // The wait was worked out for the old speed. The real time since the last tick is still to
        // be played, and the next tick plays it at the new one.
        schedule();
    }
}

void Transport::tick() {
    // Reads the time since the last tick and starts counting anew in one step, so a late tick
    // plays more and nothing is lost: 130 ms instead of 50 play 130 ms' worth. Time spent in
    // playFor counts towards the next tick.
    playFor(since_.restart());
    // Harmless after playFor has stopped at the end, since setting the interval of a stopped timer
    // does not start it.
    schedule();
}

void Transport::schedule() {
    // Played slowly, the bar wakes when the game can change (a timer of the game's, a line of
    // the journal), as the game's own clock does, rather than a score of times a second.
    const int speed = kSpeeds[speed_index_];
    std::int64_t wait = kTickMs;
    if (speed > 0) {
        // Rounded up so as not to wake just short of the change: 1,234 ms ahead at speed 10 gives
        // 124 ms, which plays 1,240, where 123 would play 1,230. Speed 0 keeps the fixed wait and
        // is not divided by.
        wait = (watch_.nextChange() - watch_.now() + speed - 1) / speed;
    }
    timer_.setInterval(static_cast<int>(std::clamp<std::int64_t>(wait, kTickMs, kLongestTickMs)));
}

void Transport::playFor(qint64 realMs) {
    const int speed = kSpeeds[speed_index_];
    const std::int64_t now = watch_.now();
    QElapsedTimer took;
    took.start();
    const std::int64_t step = speed == 0 ? fastStep_ : realMs * speed;
    // At least 1 ms, so that a tick with no measured time still moves on, and not past the end. At
    // speed 10, a tick of 50 ms plays 500 ms.
    const std::int64_t to = std::min(now + std::max<std::int64_t>(step, 1), watch_.endMs());
    // Up to 100 times, the events are told as the game told them; faster, a count of them
    // with the moment, once a second.
    const bool heard = speed > 0 && speed <= kMostSaid;
    if (!heard) {
        for (const journal::Mark& mark : watch_.marks()) {
            // Counts marks after now up to and including to. The next tick starts from this to, so
            // a mark on the border is counted once.
            passed_ += static_cast<int>(mark.clockMs > now && mark.clockMs <= to);
        }
    }
    goTo(to, heard);
    if (speed == 0) {
        // The step feels its way to the budget: 8,000 ms played in 12 ms of real time becomes
        // 16,000 next time, and played in 45 ms becomes 4,000. It is not halved below a second of
        // the game.
        fastStep_ = took.elapsed() < kFastBudgetMs ? fastStep_ * 2
                                                   : std::max<std::int64_t>(fastStep_ / 2, 1000);
    }
    unsaidMs_ += realMs;
    // Real time is summed over the ticks, so the speech comes about once a second however fast the
    // game runs.
    if (!heard && unsaidMs_ >= 1000) {
        unsaidMs_ = 0;
        say(where() + QStringLiteral("; %1 events passed").arg(passed_));
        passed_ = 0;
    }
    if (to >= watch_.endMs()) {
        // Stopping says "Paused" first; the end is said after it, so that it is what remains in
        // the label's description.
        setPlaying(false);
        say(where() + QStringLiteral("; the end of the recording"));
    }
}

void Transport::stepEvent(int direction) {
    // A box with nothing chosen has index -1, which is read as the first row, every event.
    const int chosen = kind_ != nullptr ? kKinds[std::max(kind_->currentIndex(), 0)].kind : -1;
    auto fits = [chosen](const journal::Mark& mark) {
        if (chosen < 0) {
            return true;
        }
        if (chosen == static_cast<int>(EventKind::Start)) {
            return mark.kind == EventKind::Start || mark.kind == EventKind::Over;
        }
        return static_cast<int>(mark.kind) == chosen;
    };
    // Both searches leave out marks at this very moment, or a step would find the event it already
    // stands on. With marks at 1,000, 5,000, 5,000 and 9,000 ms, steps forward from 1,000 go to
    // the first 5,000 and then to 9,000. They count on the marks being in order of time.
    const std::int64_t now = watch_.now();
    const auto& marks = watch_.marks();
    const journal::Mark* found = nullptr;
    if (direction > 0) {
        const auto it = std::find_if(marks.begin(), marks.end(), [&](const journal::Mark& m) {
            return m.clockMs > now && fits(m);
        });
        found = it == marks.end() ? nullptr : &*it;
    } else {
        // Searched from the back, so the first fit is the nearest one before now.
        const auto it = std::find_if(marks.rbegin(), marks.rend(), [&](const journal::Mark& m) {
            return m.clockMs < now && fits(m);
        });
        found = it == marks.rend() ? nullptr : &*it;
    }
    if (found == nullptr) {
        say(direction > 0 ? QStringLiteral("No later event") : QStringLiteral("No earlier event"));
        return;
    }
    // Calls goTo and not jumpTo, which would say the place once without the event and again with
    // it.
    goTo(found->clockMs, false);
    say(where() + QStringLiteral(": ") + QString::fromStdString(found->text));
}

void Transport::showPosition() {
    // Tells the timeline's handler that the change of value comes from here. An early return added
    // below would have to clear it, or the slider would no longer answer the player.
    showing_ = true;
    const QString words = where();
    if (timeline_ != nullptr) {
        timeline_->setValue(static_cast<int>(watch_.now() / 1000));
        timeline_->setAccessibleDescription(words);
    }
    if (time_ != nullptr) {
        time_->setText(words);
    }
    showing_ = false;
}

}  // namespace corvalund::ui::watch
