// A random player on the real widgets: each action is a mouse click, keys, a paste through the
// keyboard or the context menu, or a pick in a list, sent to a widget a player could see and
// reach at that moment (shown, enabled, not behind an open message box), so that what the game
// hears comes through the window's own input path. Message boxes are answered with their OK by
// key or by mouse; time passes only when the player's clock lets it.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/element.h"
#include "foundation/game.h"
#include "foundation/screen.h"
#include "ui/mirror.h"

namespace corvalund::testing {

class WindowPlayer {
public:
    // pick(n) gives a number in [0, n); n is never 0. letTimePass(ms) moves the window's clock
    // on by ms of real time and lets the ticks that fall due run.
    using Pick = std::function<std::uint32_t(std::uint32_t)>;
    using LetTimePass = std::function<void(std::int64_t)>;

    WindowPlayer(Game& game, ui::Mirror& mirror, Pick pick, LetTimePass letTimePass)
        : game_(game),
          mirror_(mirror),
          pick_(std::move(pick)),
          letTimePass_(std::move(letTimePass)) {
        // A message box runs its own event loop: it is answered from inside it.
        QObject::connect(&answerer_, &QTimer::timeout, [this] { answerBox(); });
        answerer_.start(0);
    }
    WindowPlayer(const WindowPlayer&) = delete;
    WindowPlayer& operator=(const WindowPlayer&) = delete;

    // Elements the player leaves alone (Quit, say, in a game that must go on).
    std::function<bool(const Element&)> avoid;
    // Real milliseconds a wait may take at most; a player thinks a little before each action.
    std::int64_t longestWaitMs = 301'000;
    // Whether time may pass while a message box is open, before its OK is pressed.
    bool waitInBoxes = false;
    std::size_t boxesAnswered = 0;

    // Plays one action.
    void act() {
        letTimePass_(pick_(4) == 0 ? 0 : pick_(700));
        collect();
        // Out of twelve: three clicks, two typings, two editing keys, a paste, two picks, and a
        // wait for the rest and whenever there is nothing of the kind to act on.
        const std::uint32_t roll = pick_(12);
        if (roll < 3 && !clickables_.empty()) {
            return click(any(clickables_));
        }
        if (roll >= 3 && roll < 8 && !boxes_.empty()) {
            const Element& box = any(boxes_);
            return roll < 5 ? type(box) : roll < 7 ? edit(box) : paste(box);
        }
        if (roll >= 8 && roll < 10 && !lists_.empty()) {
            return choose(any(lists_));
        }
        wait();
    }

    // Clicks an element's widget as a player does; false when no player could reach it.
    bool clickOn(const Element& element) {
        QWidget* w = reachable(element);
        if (w == nullptr) {
            return false;
        }
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
        return true;
    }

    // Types text into a box's widget, key by key.
    void typeInto(const Element& box, const QString& text) {
        if (QWidget* w = reachable(box)) {
            w->setFocus();
            QTest::keyClicks(w, text);
            settle();
        }
    }

    // Picks the item at index of a drop-down list from the keyboard: Home, then Down.
    void chooseIndex(const Element& list, int index) {
        if (QWidget* w = reachable(list)) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Home);
            for (int i = 0; i < index; ++i) {
                QTest::keyClick(w, Qt::Key_Down);
            }
            settle();
        }
    }

private:
    const Element& any(const std::vector<const Element*>& list) {
        return *list[pick_(static_cast<std::uint32_t>(list.size()))];
    }

    // The widget, when a player could act on it now.
    QWidget* reachable(const Element& element) const {
        QWidget* w = mirror_.widget(element);
        if (w == nullptr || !w->isVisible() || !w->isEnabled()) {
            return nullptr;
        }
        QWidget* modal = QApplication::activeModalWidget();
        return modal == nullptr || modal->isAncestorOf(w) ? w : nullptr;
    }

    void collect() {
        clickables_.clear();
        boxes_.clear();
        lists_.clear();
        for (int id = 0; id < game_.screenCount(); ++id) {
            const Screen* s = game_.loaded(id);
            if (s == nullptr) {
                continue;
            }
            for (Element* e : s->elements()) {
                if ((avoid && avoid(*e)) || reachable(*e) == nullptr) {
                    continue;
                }
                switch (e->kind()) {
                    case Kind::TextBox:
                        boxes_.push_back(e);
                        break;
                    case Kind::ComboBox:
                    case Kind::ListBox:
                        lists_.push_back(e);
                        break;
                    case Kind::Label:
                    case Kind::CommandButton:
                        // Mostly what does something; now and then a plain label.
                        if (e->onClick || pick_(8) == 0) {
                            clickables_.push_back(e);
                        }
                        break;
                    default:
                        break;
                }
            }
        }
    }

    // Posted events (a deferred delete after an unload) are done before the next action.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void click(const Element& e) {
        QWidget* w = reachable(e);
        // A button also takes Space or Enter when it has the focus.
        if (e.kind() == Kind::CommandButton && pick_(4) == 0) {
            w->setFocus();
            QTest::keyClick(w, pick_(2) == 0 ? Qt::Key_Space : Qt::Key_Return);
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        settle();
    }

    // Mostly digits, as a player orders; now and then what a digit filter must stop, and
    // characters from other scripts for the name boxes.
    QString character() {
        static constexpr char32_t kOthers[] = {
            U'a', U'Z',      U'-',      U'.',      U' ',      U'+',      U'e',         U'\\',
            U'%', U'\u00E9', U'\u05D0', U'\u0627', U'\u4E2D', U'\u0301', U'\U0001F600'};
        const char32_t ch = pick_(3) != 0 ? U'0' + pick_(10) : kOthers[pick_(std::size(kOthers))];
        return QString::fromUcs4(&ch, 1);
    }

    void type(const Element& box) {
        QWidget* w = reachable(box);
        w->setFocus();
        const std::uint32_t length = 1 + pick_(8);
        for (std::uint32_t i = 0; i < length && reachable(box) == w; ++i) {
            const QString text = character();
            const QChar first = text.front();
            const Qt::Key key = first.isDigit()
                                    ? static_cast<Qt::Key>(Qt::Key_0 + first.digitValue())
                                : first.isLetter() && first.unicode() < 128
                                    ? static_cast<Qt::Key>(first.toUpper().unicode())
                                    : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, w, key, text, Qt::NoModifier);
            if (reachable(box) == w) {
                QTest::sendKeyEvent(QTest::Release, w, key, text, Qt::NoModifier);
            }
        }
        settle();
    }

    // The keys that move the cursor, select, delete, cut and undo, and Enter.
    void edit(const Element& box) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        };
        static const Key kKeys[] = {
            {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Right, Qt::NoModifier},     {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Left, Qt::ShiftModifier},
            {Qt::Key_Home, Qt::ShiftModifier},   {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Shift, Qt::NoModifier},
        };
        QWidget* w = reachable(box);
        w->setFocus();
        const Key& k = kKeys[pick_(std::size(kKeys))];
        QTest::keyClick(w, k.key, k.mods);
        settle();
    }

    // A clip on the clipboard, pasted with Ctrl+V, Shift+Insert or the context menu's Paste.
    void paste(const Element& box) {
        static constexpr std::string_view kClips[] = {"12",
                                                      "007",
                                                      "-5",
                                                      "1E+15",
                                                      "2.5",
                                                      "999999999999999999999",
                                                      "",
                                                      "12 apples",
                                                      "\u05E9\u05DC\u05D5\u05DD",
                                                      "\U0001F600\U0001F600",
                                                      " 1 000 ",
                                                      "line\nbreak"};
        QString clip;
        if (pick_(2) == 0) {
            for (std::uint32_t digits = pick_(12); digits > 0; --digits) {
                clip += QChar(u'0' + pick_(10));
            }
        } else {
            const std::string_view c = kClips[pick_(std::size(kClips))];
            clip = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
        }
        QGuiApplication::clipboard()->setText(clip);
        QWidget* w = reachable(box);
        w->setFocus();
        switch (pick_(3)) {
            case 0:
                QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
                break;
            case 1:
                QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            default:
                pasteFromMenu(*w);
                break;
        }
        settle();
    }

    // The menu runs its own event loop: its Paste is triggered from inside it.
    void pasteFromMenu(QWidget& w) {
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            for (QAction* action : menu->actions()) {
                if (isPaste(*action) && action->isEnabled()) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            menu->close();
        });
        // As a right click gives it: to the viewport of a multi-line box, which takes the mouse.
        auto* area = qobject_cast<QAbstractScrollArea*>(&w);
        QWidget& target = area != nullptr ? *area->viewport() : w;
        const QPoint at = target.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
        QApplication::sendEvent(&target, &event);
    }

    // The Paste of a box's standard context menu, by its name where Qt gives one, else by its
    // (translated) text.
    static bool isPaste(const QAction& action) {
        const QString text = action.text();
        return action.objectName() == QLatin1String("edit-paste") ||
               text.startsWith(QCoreApplication::translate("QLineEdit", "&Paste")) ||
               text.startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste"));
    }

    // A drop-down list from the keyboard or its popup; a list box by a click on an item.
    void choose(const Element& list) {
        QWidget* w = reachable(list);
        const int count = static_cast<const ListControl&>(list).listCount();
        if (count == 0) {
            return wait();
        }
        const int index = static_cast<int>(pick_(static_cast<std::uint32_t>(count)));
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setFocus();
            if (pick_(2) == 0) {
                QTest::keyClick(combo, Qt::Key_Home);
                for (int i = 0; i < index; ++i) {
                    QTest::keyClick(combo, Qt::Key_Down);
                }
            } else {
                QTest::keyClick(combo, pick_(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
            }
        } else if (auto* box = qobject_cast<QListWidget*>(w)) {
            QListWidgetItem* item = box->item(index);
            box->scrollToItem(item);
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                              box->visualItemRect(item).center());
        }
        settle();
    }

    // A few seconds mostly; now and then long enough for a countdown or a spy mission to end.
    void wait() {
        static constexpr std::int64_t kSeconds[] = {1, 1, 2, 3, 5, 10, 59, 121, 301};
        letTimePass_(std::min(longestWaitMs, kSeconds[pick_(std::size(kSeconds))] * 1000));
    }

    // The innermost open box is answered, now and then after time has passed with it open.
    void answerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() ||
            std::find(answering_.begin(), answering_.end(), box) != answering_.end()) {
            return;
        }
        // A tick while this one is open may open another inside it: that one is answered first.
        answering_.push_back(box);
        if (waitInBoxes && pick_(3) == 0) {
            // A timer does not fire again while its slot runs: a box a tick opens now is
            // answered by a timer of its own.
            QTimer::singleShot(0, &answerer_, [this] { answerBox(); });
            letTimePass_(1 + pick_(3000));
        }
        if (QApplication::activeModalWidget() == box) {
            ++boxesAnswered;
            if (pick_(2) == 0) {
                QTest::keyClick(box, Qt::Key_Return);
            } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        }
        answering_.pop_back();
    }

    Game& game_;
    ui::Mirror& mirror_;
    Pick pick_;
    LetTimePass letTimePass_;
    QTimer answerer_;
    std::vector<QMessageBox*> answering_;
    std::vector<const Element*> clickables_;
    std::vector<const Element*> boxes_;
    std::vector<const Element*> lists_;
};

}  // namespace corvalund::testing
