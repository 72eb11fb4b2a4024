#include "ui/element_widgets.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResource>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/game.h"
#include "foundation/screen.h"
#include "foundation/text.h"
#include "ui/look.h"
#include "ui/mirror.h"

namespace corvalund::ui {

// ---- the binding ----------------------------------------------------------------------

ElementWidget::ElementWidget(Element& element, Mirror& mirror, QWidget& self)
    : element_(&element), mirror_(mirror), self_(self) {
    element.setView(this);
}

void ElementWidget::detach() {
    if (element_ != nullptr) {
        if (element_->view() == this) {
            element_->setView(nullptr);
        }
        element_ = nullptr;
    }
}

void ElementWidget::changed(Prop prop) {
    if (element_ == nullptr) {
        return;
    }
    mirror_.noteUpdate(*element_, prop);
    switch (prop) {
        case Prop::Visible:
            self_.setVisible(element_->visible());
            break;
        case Prop::Enabled:
            self_.setEnabled(element_->enabled());
            break;
        case Prop::ForeColor:
            restyle();
            break;
        default:
            refresh(prop);
            break;
    }
}

void ElementWidget::showAll() {
    const Style& style = element_->style();
    self_.setGeometry(pxRect(element_->rect()));
    self_.setFont(styleFont(style));
    QString tip = qstr(style.toolTip);
    // Tool tips are shown as written, never as markup.
    if (Qt::mightBeRichText(tip)) {
        tip = QStringLiteral("<qt>") + tip.toHtmlEscaped() + QStringLiteral("</qt>");
    }
    self_.setToolTip(tip);
    if (style.pointer != Pointer::Default) {
        self_.setCursor(qcursor(style.pointer));
    }
    restyle();
    refresh(Prop::List);
    refresh(Prop::Text);
    refresh(Prop::Value);
    refresh(Prop::Panel);
    self_.setEnabled(element_->enabled());
    self_.setHidden(!element_->visible());
}

namespace {

// Foreground colours for every colour group, the disabled one greyed.
void setTextColour(QWidget& w, Color fore) {
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, qcolor(fore));
    pal.setColor(QPalette::Text, qcolor(fore));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8A, 0x8A, 0x8A));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x8A, 0x8A));
    w.setPalette(pal);
}

// ---- labels ---------------------------------------------------------------------------

class LabelView final : public QLabel, public ElementWidget {
public:
    LabelView(Element& label, Mirror& mirror, QWidget* parent)
        : QLabel(parent), ElementWidget(label, mirror, *this) {
        // The player's own texts (ruler, realm) stand in labels: never read as markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(qalign(label.style().align));
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            const QString want = qstr(element_->text());
            if (text() != want) {
                setText(want);
            }
        }
    }
    void restyle() override { setTextColour(*this, element_->foreColor()); }

    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool inside = rect().contains(event->position().toPoint());
        if (pressed_ && event->button() == Qt::LeftButton && inside && element_ != nullptr) {
            pressed_ = false;
            element_->click();
            return;
        }
        pressed_ = false;
    }

private:
    bool pressed_ = false;
};

// ---- frames ---------------------------------------------------------------------------

class FrameView final : public QWidget, public ElementWidget {
public:
    FrameView(Element& frame, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(frame, mirror, *this), back_(frame.style().backColor) {
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Text && element_ != nullptr) {
            caption_ = qstr(element_->text());
            // Screen readers (and the tests) read the caption here.
            setAccessibleName(caption_);
            update();
        }
    }
    void restyle() override {
        fore_ = element_->foreColor();
        border_ = element_->style().border;
        update();
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.fillRect(rect(), qcolor(back_));
        // A frame with a caption is outlined; a borderless one without a caption is only a
        // panel (the countdown panels).
        if (!border_ && caption_.isEmpty()) {
            return;
        }
        const QFontMetrics fm(font());
        const int half = fm.height() / 2;
        p.setPen(qcolor(kOutline));
        p.drawRect(QRect(0, half, width() - 1, height() - half - 1));
        if (caption_.isEmpty()) {
            return;
        }
        const int room = std::max(0, width() - 16);
        const QString shown = fm.elidedText(caption_, Qt::ElideNone, room);
        const QRect box(6, 0, std::min(room, fm.horizontalAdvance(shown) + 6), fm.height());
        p.fillRect(box, qcolor(back_));
        p.setPen(isEnabled() ? qcolor(fore_) : QColor(0x8A, 0x8A, 0x8A));
        // QPainter draws text as it stands: a caption is never markup.
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }

private:
    Color back_;
    Color fore_ = kOrange;
    bool border_ = false;
    QString caption_;
};

// ---- command buttons ------------------------------------------------------------------

class ButtonView final : public QPushButton, public ElementWidget {
public:
    ButtonView(Element& button, Mirror& mirror, QWidget* parent)
        : QPushButton(parent), ElementWidget(button, mirror, *this) {
        setFlat(true);
        connect(this, &QPushButton::clicked, this, [this] {
            if (element_ != nullptr) {
                element_->click();
            }
        });
        showAll();
    }

protected:
    // Enter on a button that has the focus presses that button, not the screen's default one.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !event->isAutoRepeat() && element_ != nullptr) {
            element_->click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            // A caption is shown as written: "&" is no mnemonic here.
            QString want = qstr(element_->text());
            want.replace(QLatin1Char('&'), QStringLiteral("&&"));
            if (text() != want) {
                setText(want);
            }
        }
    }
    void restyle() override {
        const Style& s = element_->style();
        setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                                     "padding: 0px; }"
                                     "QPushButton:pressed { background-color: %3; }"
                                     "QPushButton:focus { border: 1px dotted %2; }"
                                     "QPushButton:disabled { background-color: %4; color: %5; }")
                          .arg(cssColor(s.backColor), cssColor(element_->foreColor()),
                               qcolor(s.backColor).darker(125).name(),
                               qcolor(s.backColor).darker(160).name(), QStringLiteral("#3a3a3a")));
    }
};

// ---- text boxes -----------------------------------------------------------------------

// The character code a key gives KeyPress, or 0 for keys that give none (arrows, Delete,
// Shift+Insert), which never reach KeyPress.
int charCode(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const auto mods = event.modifiers();
    if ((mods & Qt::ControlModifier) != 0 && (mods & Qt::AltModifier) == 0 &&
        event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return event.key() - Qt::Key_A + 1;  // Ctrl+C 3, Ctrl+V 22, Ctrl+X 24
    }
    if ((mods & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return 0;
    }
    const QList<uint> chars = event.text().toUcs4();
    if (chars.size() == 1 && chars[0] >= 32 && chars[0] != 127) {
        return static_cast<int>(chars[0]);
    }
    return 0;
}

// The key code KeyUp receives: letters and digits as their upper-case characters, the
// others by the usual table of key codes.
int keyCode(const QKeyEvent& event) {
    const int k = event.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) {
        return k;
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) {
        return 112 + (k - Qt::Key_F1);
    }
    static const std::pair<int, int> kCodes[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    for (const auto& [key, code] : kCodes) {
        if (key == k) {
            return code;
        }
    }
    const QList<uint> chars = event.text().toUcs4();
    return chars.size() == 1 ? static_cast<int>(chars[0]) : 0;
}

int shiftState(Qt::KeyboardModifiers mods) {
    return ((mods & Qt::ShiftModifier) != 0 ? 1 : 0) | ((mods & Qt::ControlModifier) != 0 ? 2 : 0) |
           ((mods & Qt::AltModifier) != 0 ? 4 : 0);
}

// The Paste entry of a box's standard context menu: by its name where Qt gives one, else by
// its (translated) text.
bool isPasteAction(const QAction& action) {
    if (action.objectName() == QLatin1String("edit-paste")) {
        return true;
    }
    const QString text = action.text();
    return text.startsWith(QCoreApplication::translate("QLineEdit", "&Paste")) ||
           text.startsWith(QCoreApplication::translate("QWidgetTextControl", "&Paste"));
}

QString plainText(const QLineEdit& w) {
    return w.text();
}
QString plainText(const QPlainTextEdit& w) {
    return w.toPlainText();
}
void setPlainText(QLineEdit& w, const QString& s) {
    w.setText(s);
}
void setPlainText(QPlainTextEdit& w, const QString& s) {
    w.setPlainText(s);
}
void insertText(QLineEdit& w, const QString& s) {
    w.insert(s);
}
void insertText(QPlainTextEdit& w, const QString& s) {
    w.insertPlainText(s);
}
std::size_t selectedUnits(const QLineEdit& w) {
    return static_cast<std::size_t>(w.selectedText().size());
}
std::size_t selectedUnits(const QPlainTextEdit& w) {
    return static_cast<std::size_t>(w.textCursor().selectedText().size());
}

// A text box: a one-line QLineEdit or a multi-line QPlainTextEdit. Every typed character asks
// KeyPress first; the box's edit is written back into the element before KeyUp. The room is
// checked here rather than by the widget's own MaxLength, because the program's writes are
// stored whole and must not be cut by the widget.
template <class Base>
class TextBoxView final : public Base, public ElementWidget {
public:
    TextBoxView(TextBox& box, Mirror& mirror, QWidget* parent)
        : Base(parent), ElementWidget(box, mirror, *this), multiLine_(box.isMultiLine()) {
        const TextBox& design = box;
        this->setReadOnly(design.isLocked());
        // A drop would put any text into the box, past the digit filter.
        this->setAcceptDrops(!design.digitsOnly() && !design.isLocked());
        // Input methods would compose text past the digit filter as well.
        this->setAttribute(Qt::WA_InputMethodEnabled, !design.digitsOnly());
        if constexpr (std::is_same_v<Base, QLineEdit>) {
            if (design.isMasked()) {
                this->setEchoMode(QLineEdit::Password);
            }
            QObject::connect(this, &QLineEdit::textEdited, this, [this] { writeBack(); });
        } else {
            this->setVerticalScrollBarPolicy(design.scrollBar() ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
            this->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            this->setTabChangesFocus(true);
            QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { writeBack(); });
        }
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Text) {
            const QString want = shown(element_->text());
            if (plainText(*this) != want) {
                setPlainText(*this, want);
            }
        }
    }

    void restyle() override {
        const TextBox& b = std::as_const(box());
        const Style& s = b.style();
        const char* type = std::is_same_v<Base, QLineEdit> ? "QLineEdit" : "QPlainTextEdit";
        QString sheet =
            QStringLiteral(
                "%1 { background-color: %2; color: %3; border: %4; "
                "selection-background-color: %5; selection-color: #000000;")
                .arg(QLatin1String(type), cssColor(s.backColor), cssColor(b.foreColor()),
                     s.border ? QStringLiteral("1px solid ") + cssColor(kOutline)
                              : QStringLiteral("none"),
                     cssColor(kOrange));
        if (b.isMasked()) {
            sheet += QStringLiteral(" lineedit-password-character: %1;").arg(b.mask());
        }
        // A disabled box (a unit not unlocked yet) is sunk into the ground.
        sheet += QStringLiteral(" } %1:disabled { color: #8a8a8a; background-color: %2; }")
                     .arg(QLatin1String(type), qcolor(s.backColor).darker(125).name());
        this->setStyleSheet(sheet);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (element_ == nullptr) {
            event->ignore();
            return;
        }
        QPointer<QObject> alive(this);
        const int code = charCode(*event);
        if (code != 0) {
            const int got = box().keyPress(code);
            if (alive.isNull() || element_ == nullptr) {
                return;
            }
            if (code == 13 && (!multiLine_ || got == 0)) {
                // Enter types nothing in a one-line box; the screen presses its default
                // button when the key reaches it.
                event->ignore();
                return;
            }
            if (got == 0) {
                event->accept();
                return;
            }
            if (got != code) {
                typeInstead(got);
                return;
            }
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return;
        }
        if (code >= 32 && !hasRoom(code > 0xFFFF ? 2 : 1)) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
        if (!alive.isNull()) {
            writeBack();
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        if (element_ == nullptr || event->isAutoRepeat()) {
            Base::keyReleaseEvent(event);
            return;
        }
        box().keyUp(keyCode(*event), shiftState(event->modifiers()));
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QPointer<QMenu> menu = this->createStandardContextMenu();
        if (menu.isNull()) {
            return;
        }
        for (QAction* action : menu->actions()) {
            if (isPasteAction(*action)) {
                // The box's own paste would go past the digit filter and the room.
                action->disconnect();
                QObject::connect(action, &QAction::triggered, this, [this] { pasteClipboard(); });
            }
        }
        QPointer<QObject> alive(this);
        menu->exec(event->globalPos());
        delete menu.data();
        if (!alive.isNull()) {
            writeBack();
        }
    }

private:
    TextBox& box() const { return static_cast<TextBox&>(*element_); }

    QString shown(const std::string& text) const {
        QString s = qstr(text);
        if (multiLine_) {
            s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        }
        return s;
    }

    // The player's edit becomes the element's text (a multi-line box keeps CR LF line ends).
    void writeBack() {
        if (element_ == nullptr || plainText(*this) == shown(element_->text())) {
            return;
        }
        QString text = plainText(*this);
        if (multiLine_) {
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        }
        box().setText(stdstr(text));
    }

    bool hasRoom(std::size_t units) const {
        const std::size_t room = box().room();
        return room == SIZE_MAX || room + selectedUnits(*this) >= units;
    }

    // KeyPress replaced the character by another one: that one is typed.
    void typeInstead(int code) {
        if (code == 8) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            Base::keyPressEvent(&back);
        } else if (code >= 32 && hasRoom(code > 0xFFFF ? 2 : 1)) {
            const auto ch = static_cast<char32_t>(code);
            insertText(*this, QString::fromUcs4(&ch, 1));
        }
        writeBack();
    }

    void pasteClipboard() {
        if (element_ == nullptr || box().isLocked()) {
            return;
        }
        const std::string clip = stdstr(QGuiApplication::clipboard()->text());
        if (box().digitsOnly()) {
            // Refused whole unless all digits, and cut to the room left.
            box().paste(clip);
            return;
        }
        std::size_t room = box().room();
        if (room != SIZE_MAX) {
            room += selectedUnits(*this);
        }
        insertText(*this, qstr(utf16Prefix(clip, room)));
        writeBack();
    }

    bool multiLine_;
};

// ---- lists ----------------------------------------------------------------------------

void selectByPlayer(Element* element, int index) {
    if (element == nullptr || index < 0) {
        return;
    }
    auto& list = static_cast<ListControl&>(*element);
    if (index >= list.listCount() || index == list.listIndex()) {
        return;
    }
    Game::Event event(list.screen().game());
    list.selectIndex(index);
}

// The drop-down list and the list box, read and set the same way.
QString itemText(const QComboBox& w, int i) {
    return w.itemText(i);
}
QString itemText(const QListWidget& w, int i) {
    return w.item(i)->text();
}
int selectedIndex(const QComboBox& w) {
    return w.currentIndex();
}
int selectedIndex(const QListWidget& w) {
    return w.currentRow();
}
void selectIndexIn(QComboBox& w, int i) {
    w.setCurrentIndex(i);
}
void selectIndexIn(QListWidget& w, int i) {
    w.setCurrentRow(i);
}

template <class Widget>
bool sameItems(const Widget& w, const ListControl& list) {
    if (w.count() != list.listCount()) {
        return false;
    }
    for (int i = 0; i < w.count(); ++i) {
        if (itemText(w, i) != qstr(list.item(i))) {
            return false;
        }
    }
    return true;
}

// Redoes the items when they changed and then the selection. The design setter of the items
// tells nobody, so a list whose items differ is redone on a change of its text too.
template <class Widget>
void showList(Widget& w, const ListControl& list, Prop prop) {
    const QSignalBlocker quiet(&w);
    if (prop == Prop::List || (prop == Prop::Text && !sameItems(w, list))) {
        w.clear();
        for (const auto& item : list.list()) {
            w.addItem(qstr(item));
        }
    }
    if ((prop == Prop::List || prop == Prop::Text) && selectedIndex(w) != list.listIndex()) {
        selectIndexIn(w, list.listIndex());
    }
}

// The colours of a list, as a palette rather than a style sheet: seven drop-down lists open
// the game, and a style sheet each is the dearest part of its first paint.
void paintList(QWidget& w, const Element& e) {
    QPalette pal = w.palette();
    const QColor back = qcolor(e.style().backColor);
    const QColor fore = qcolor(e.foreColor());
    for (const auto role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
        pal.setColor(role, back);
    }
    for (const auto role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        pal.setColor(role, fore);
    }
    pal.setColor(QPalette::Highlight, qcolor(kOrange));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A, 0x8A, 0x8A));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x8A, 0x8A));
    w.setPalette(pal);
}

class ComboView final : public QComboBox, public ElementWidget {
public:
    ComboView(ListControl& list, Mirror& mirror, QWidget* parent)
        : QComboBox(parent), ElementWidget(list, mirror, *this) {
        // The player only chooses.
        setEditable(false);
        connect(this, &QComboBox::activated, this, [this](int i) { selectByPlayer(element_, i); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        showList(static_cast<QComboBox&>(*this), static_cast<const ListControl&>(*element_), prop);
    }
    void restyle() override { paintList(*this, *element_); }
};

class ListView final : public QListWidget, public ElementWidget {
public:
    ListView(ListControl& list, Mirror& mirror, QWidget* parent)
        : QListWidget(parent), ElementWidget(list, mirror, *this) {
        connect(this, &QListWidget::currentRowChanged, this,
                [this](int row) { selectByPlayer(element_, row); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        showList(static_cast<QListWidget&>(*this), static_cast<const ListControl&>(*element_),
                 prop);
    }
    void restyle() override { paintList(*this, *element_); }
};

// ---- progress bars --------------------------------------------------------------------

class ProgressView final : public QProgressBar, public ElementWidget {
public:
    ProgressView(ProgressBar& bar, Mirror& mirror, QWidget* parent)
        : QProgressBar(parent), ElementWidget(bar, mirror, *this) {
        setTextVisible(false);
        // The model's value is a float: scaled so that fractions still move the bar.
        scale_ = bar.max() - bar.min() <= 100000.0F ? 100.0 : 1.0;
        setRange(scaled(bar.min()), scaled(bar.max()));
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop == Prop::Value) {
            const auto& bar = static_cast<const ProgressBar&>(*element_);
            // Min and Max are design values, but a Load handler may still set them.
            if (minimum() != scaled(bar.min()) || maximum() != scaled(bar.max())) {
                setRange(scaled(bar.min()), scaled(bar.max()));
            }
            const int want = scaled(bar.value());
            if (value() != want) {
                setValue(want);
            }
        }
    }
    void restyle() override {
        setStyleSheet(QStringLiteral("QProgressBar { background-color: #262626; border: 1px solid "
                                     "%1; } QProgressBar::chunk { background-color: %2; }")
                          .arg(cssColor(kOutline), cssColor(kOrange)));
    }

private:
    int scaled(float v) const { return static_cast<int>(std::lround(v * scale_)); }
    double scale_ = 1.0;
};

// ---- the status bar -------------------------------------------------------------------

QString today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

class StatusBarView final : public QFrame, public ElementWidget {
public:
    StatusBarView(StatusBar& bar, Mirror& mirror, QWidget* parent)
        : QFrame(parent), ElementWidget(bar, mirror, *this) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(2);
        for (const auto& panel : bar.panelList()) {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setContentsMargins(3, 0, 3, 0);
            if (panel.width > 0) {
                label->setFixedWidth(px(panel.width));
                row->addWidget(label);
            } else {
                row->addWidget(label, 1);
            }
            labels_.push_back(label);
        }
        midnight_.setSingleShot(true);
        connect(&midnight_, &QTimer::timeout, this, [this] { refresh(Prop::Panel); });
        showAll();
    }

protected:
    void refresh(Prop prop) override {
        if (prop != Prop::Panel || element_ == nullptr) {
            return;
        }
        const auto& panels = static_cast<const StatusBar&>(*element_).panelList();
        bool dated = false;
        for (std::size_t i = 0; i < panels.size() && i < labels_.size(); ++i) {
            const bool date = panels[i].kind == StatusBar::PanelKind::Date;
            dated = dated || date;
            const QString want = date ? today() : qstr(panels[i].text);
            if (labels_[i]->text() != want) {
                labels_[i]->setText(want);
            }
        }
        if (dated) {
            // The date panel keeps itself current: wake up just after the next midnight.
            const QDateTime now = QDateTime::currentDateTime();
            const QDateTime next(now.date().addDays(1), QTime(0, 0));
            midnight_.start(static_cast<int>(std::min<qint64>(now.msecsTo(next) + 500, 86400500)));
        }
    }
    void restyle() override {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qcolor(element_->style().backColor).lighter(115));
        setPalette(pal);
        for (QLabel* label : labels_) {
            setTextColour(*label, element_->foreColor());
        }
    }

private:
    std::vector<QLabel*> labels_;
    QTimer midnight_;
};

// ---- pictures and lines ---------------------------------------------------------------

class PictureView final : public QWidget, public ElementWidget {
public:
    PictureView(Picture& picture, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(picture, mirror, *this) {
        resource_ = qstr(picture.image());
        stretch_ = picture.stretched();
        back_ = picture.style().backColor;
        showAll();
    }

protected:
    void refresh(Prop /*prop*/) override {}
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.fillRect(rect(), qcolor(back_));
        const qreal ratio = devicePixelRatioF();
        if (drawn_.isNull() || drawnFor_ != size() * ratio) {
            draw(ratio);
        }
        if (!drawn_.isNull()) {
            p.drawPixmap(0, 0, drawn_);
        }
    }

private:
    // The picture is drawn once for the widget's size, not at every paint. A bitmap made from
    // the drawing at build time for exactly this size is taken as it is (the banner's lettering
    // is the slowest thing to draw at start-up).
    void draw(qreal ratio) {
        drawnFor_ = size() * ratio;
        drawn_ = QPixmap();
        // A missing picture leaves the dark ground.
        if (resource_.isEmpty() || !QFile::exists(resource_)) {
            return;
        }
        const QString name = QFileInfo(resource_).completeBaseName();
        const QResource rendered(QStringLiteral(":/assets/rendered/%1-%2x%3.argb32")
                                     .arg(name)
                                     .arg(width())
                                     .arg(height()));
        const qsizetype pixelBytes = qsizetype{4} * width() * height();
        if (ratio == 1.0 && rendered.isValid() &&
            rendered.compressionAlgorithm() == QResource::NoCompression &&
            rendered.size() == pixelBytes) {
            // Copied, as a resource's bytes need not be aligned for a QImage to use in place.
            QImage pixels(width(), height(), QImage::Format_ARGB32_Premultiplied);
            if (pixels.sizeInBytes() == pixelBytes) {
                std::memcpy(pixels.bits(), rendered.data(), static_cast<std::size_t>(pixelBytes));
                drawn_ = QPixmap::fromImage(std::move(pixels));
                return;
            }
        }
        QSvgRenderer renderer(resource_);
        if (!renderer.isValid()) {
            return;
        }
        const QSizeF at = stretch_ ? QSizeF(size()) : QSizeF(renderer.defaultSize());
        drawn_ = QPixmap(drawnFor_);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter p(&drawn_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(QPointF(0, 0), at));
    }

    QString resource_;
    QPixmap drawn_;
    QSize drawnFor_;
    bool stretch_ = false;
    Color back_ = kGrey;
};

class LineView final : public QWidget, public ElementWidget {
public:
    LineView(Element& line, Mirror& mirror, QWidget* parent)
        : QWidget(parent), ElementWidget(line, mirror, *this) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        showAll();
        // A line along one axis has no extent across it: give it one pixel to be drawn in.
        setGeometry(geometry().x(), geometry().y(), std::max(1, geometry().width()),
                    std::max(1, geometry().height()));
    }

protected:
    void refresh(Prop /*prop*/) override {}
    void restyle() override { update(); }
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        p.setPen(qcolor(element_ != nullptr ? element_->foreColor() : kOrange));
        p.drawLine(0, 0, width() - 1, height() - 1);
    }
};

}  // namespace

ElementWidget* createElementWidget(Element& element, Mirror& mirror, QWidget* parent) {
    switch (element.kind()) {
        case Kind::Label:
            return new LabelView(element, mirror, parent);
        case Kind::Frame:
            return new FrameView(element, mirror, parent);
        case Kind::CommandButton:
            return new ButtonView(element, mirror, parent);
        case Kind::TextBox: {
            auto& box = static_cast<TextBox&>(element);
            if (box.isMultiLine()) {
                return new TextBoxView<QPlainTextEdit>(box, mirror, parent);
            }
            return new TextBoxView<QLineEdit>(box, mirror, parent);
        }
        case Kind::ComboBox:
            return new ComboView(static_cast<ListControl&>(element), mirror, parent);
        case Kind::ListBox:
            return new ListView(static_cast<ListControl&>(element), mirror, parent);
        case Kind::ProgressBar:
            return new ProgressView(static_cast<ProgressBar&>(element), mirror, parent);
        case Kind::StatusBar:
            return new StatusBarView(static_cast<StatusBar&>(element), mirror, parent);
        case Kind::Picture:
            return new PictureView(static_cast<Picture&>(element), mirror, parent);
        case Kind::Line:
            return new LineView(element, mirror, parent);
        case Kind::Timer:
            break;
    }
    return nullptr;
}

}  // namespace corvalund::ui
