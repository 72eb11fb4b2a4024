#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include "game/corvalund.h"
#include "ui/look.h"
#include "ui/spoken_news.h"

namespace corvalund::ui {

// The keys that read the top bar and the running jobs; shown nowhere, listed in corvalund(6).
constexpr const char* kTopBarKey = "Alt+T";
constexpr const char* kCountdownsKey = "Alt+C";
// How long Orca takes to hear out a main window that has just come into view: 0.7 s as the
// game begins, measured with Orca 43, and 3 s on a machine busy with builds.
constexpr qint64 kSettleMs = 3000;

// Says its words when it is told shown, anew for each sentence: Orca speaks a notification as
// it appears and passes the focus by. One pixel without paint, so that nobody sees it.
class Announcement final : public QWidget {
public:
    explicit Announcement(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
    QString words;
};

namespace {

class AccessibleAnnouncement final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncement(Announcement* w)
        : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const Announcement*>(widget())->words;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* announcementAccessible(const QString& /*className*/, QObject* object) {
    if (auto* a = dynamic_cast<Announcement*>(object)) {
        return new AccessibleAnnouncement(a);
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(Corvalund& game, Mirror& mirror) : game_(game), mirror_(mirror) {
    static const bool installed = [] {
        QAccessible::installFactory(announcementAccessible);
        return true;
    }();
    (void)installed;
    game_.events().listen(*this);
}

// The listener lets go of the stream as it goes.
Announcer::~Announcer() = default;

void Announcer::happened(const RealmEvent& event) {
    const std::string words = spokenNews(event, game_);
    if (!words.empty()) {
        say(qstr(words));
    }
}

void Announcer::mainWindowMade(QWidget& window, QWidget* statusBar) {
    if (statusBar != nullptr && announcement_.isNull()) {
        // Under a status bar, a notification is spoken as its words alone.
        auto* bar = new QStatusBar(statusBar);
        bar->setSizeGripEnabled(false);
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setGeometry(0, 0, 1, 1);
        announcement_ = new Announcement(bar);
        // Told shown by hand for each sentence, and never shown in fact: Qt would report it
        // shown with the window as well, and the game's first sentence went out twice (and an
        // old one again whenever the window came back). The first one must not wait for the
        // window either: Orca drops what comes amid the window's own flood of news.
        announcement_->hide();
        bar->show();
    }
    window_ = &window;
    window.installEventFilter(this);
    const auto key = [&window](const char* keys, auto read) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, read);
    };
    key(kTopBarKey, [this] { say(qstr(spokenTopBar(game_))); });
    key(kCountdownsKey, [this] { say(qstr(spokenCountdowns(game_))); });
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.data() && event->type() == QEvent::Show) {
        shown_.start();
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::say(const QString& words) {
    pending_.append(words);
    if (!queued_) {
        queued_ = true;
        // After the handler: what one order raised is said as one utterance, since each new
        // one would cut the last off.
        QTimer::singleShot(0, this, [this] { sayPending(); });
    }
}

void Announcer::sayPending() {
    queued_ = false;
    if (pending_.isEmpty() || announcement_.isNull()) {
        pending_.clear();
        return;
    }
    const QString words = pending_.join(u' ');
    pending_.clear();
    // Words still waiting to be told go first.
    announcement_->words = held_ ? announcement_->words + u' ' + words : words;
    // A window coming into view floods screen readers with news of its controls, and Orca
    // drops a notification that comes amid the flood (the game's first sentence went unheard):
    // what is said as the window appears is told once it has settled. The words are there
    // at once for a reader that asks.
    if (QAccessible::isActive() && !window_.isNull() && shown_.isValid() &&
        shown_.elapsed() < kSettleMs) {
        if (!held_) {
            held_ = true;
            QTimer::singleShot(static_cast<int>(kSettleMs - shown_.elapsed()), this, [this] {
                held_ = false;
                tell();
            });
        }
        return;
    }
    tell();
}

void Announcer::tell() {
    if (!announcement_.isNull() && !held_) {
        QAccessibleEvent shown(announcement_.data(), QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void Announcer::sayWhereFocusIs(const QString& pane, QWidget& focused) {
    QString control;
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&focused)) {
        control = a->text(QAccessible::Name);
    }
    say(control.isEmpty() ? pane + u'.' : pane + QStringLiteral(". ") + control + u'.');
}

}  // namespace corvalund::ui
