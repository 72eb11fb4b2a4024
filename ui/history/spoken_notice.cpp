/*
 * Gives the notice an accessible interface of its own, whose name is whatever was said last. The
 * first SpokenNotice constructed registers the factory that makes it; say() then stores the words
 * and raises a show event, on which a reader can ask for that name.
 */
#include "ui/history/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStatusBar>

namespace corvalund::ui::history {

namespace {

class AccessibleNotice final : public QAccessibleWidget {
public:
    explicit AccessibleNotice(SpokenNotice* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const SpokenNotice*>(widget())->words();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* noticeAccessible(const QString& /*className*/, QObject* object) {
    if (auto* notice = dynamic_cast<SpokenNotice*>(object)) {
        return new AccessibleNotice(notice);
    }
    // Null leaves the object to the other installed factories.
    return nullptr;
}

// The window owns the bar and the bar owns the notice, so neither is deleted by hand.
QWidget* quietBar(QWidget& window) {
    auto* bar = new QStatusBar(&window);
    bar->setSizeGripEnabled(false);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setGeometry(0, 0, 1, 1);
    return bar;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget& window) : QWidget(quietBar(window)) {
    static const bool installed = [] {
        QAccessible::installFactory(noticeAccessible);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
}

void SpokenNotice::say(const QString& words) {
    // Stored before the event goes out, since the name may be asked for while it is handled.
    words_ = words;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace corvalund::ui::history
