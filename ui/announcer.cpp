#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// Says its words when it is shown, shown anew for each new sentence: Orca speaks a notification
// as it appears and passes the focus by. One pixel without paint, so that nobody sees it.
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
        announcement_->hide();
        bar->show();
    }
    const auto key = [&window](const char* keys, auto read) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, read);
    };
    key(kTopBarKey, [this] { say(qstr(spokenTopBar(game_))); });
    key(kCountdownsKey, [this] { say(qstr(spokenCountdowns(game_))); });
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
    if (pending_.isEmpty()) {
        return;
    }
    const QString words = pending_.join(u' ');
    pending_.clear();
    if (announcement_.isNull()) {
        return;
    }
    // The sentence is told as the notification comes into view, which Qt reports itself, once:
    // told by hand as well, it went out twice whenever the window was shown after it (the
    // game's first sentence), and an old one again when the window came back. Hidden between
    // sentences, it is heard only when it has something new to say.
    announcement_->hide();
    announcement_->words = words;
    announcement_->show();
}

void Announcer::sayWhereFocusIs(const QString& pane, QWidget& focused) {
    QString control;
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&focused)) {
        control = a->text(QAccessible::Name);
    }
    say(control.isEmpty() ? pane + u'.' : pane + QStringLiteral(". ") + control + u'.');
}

}  // namespace corvalund::ui
