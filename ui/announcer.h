// The realm's news told to screen readers as it happens, without moving the focus: each event
// becomes a short sentence, said through a notification that sits, unseen, in the main
// window's status bar. Two keys read the top bar and the jobs counting down from anywhere in
// the main window.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "foundation/realm_events.h"

class QWidget;

namespace corvalund {
class Corvalund;
}

namespace corvalund::ui {

class Announcement;
class Mirror;

class Announcer final : public QObject, public RealmListener {
public:
    Announcer(Corvalund& game, Mirror& mirror);
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;
    ~Announcer() override;

    void happened(const RealmEvent& event) override;

    // The main window has been made: its keys, and the place the news is said from.
    void mainWindowMade(QWidget& window, QWidget* statusBar);

    // Says the words once, after the event being handled (with whatever else it raised).
    void say(const QString& words);

    // "Buildings. Ordering.": the pane and the control that has the focus in it.
    void sayWhereFocusIs(const QString& pane, QWidget& focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sayPending();
    // Tells screen readers the announcement has new words.
    void tell();

    Corvalund& game_;
    Mirror& mirror_;
    QPointer<Announcement> announcement_;
    QPointer<QWidget> window_;
    QElapsedTimer shown_;  // since the main window last came into view
    QStringList pending_;
    bool queued_ = false;
    bool held_ = false;  // words wait for the window to settle
};

}  // namespace corvalund::ui
