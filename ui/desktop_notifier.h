// A player who has left the game running in the background hears of what matters: a job done,
// a spy report, the end of the game, sent as desktop notifications to the freedesktop
// notification service on the session bus. Only while no window of the game is active; a
// missing bus or service is no error, and the game never waits for either.
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>

#include <functional>

#include "foundation/realm_events.h"

namespace corvalund::ui {

// Whether the player is away: no window of the game is the active one.
bool awayFromTheGame();

class DesktopNotifier final : public QObject, public RealmListener {
public:
    // Listens to events from now on and tells bus of those that happen while away() holds.
    DesktopNotifier(RealmEvents& events, QDBusConnection bus, std::function<bool()> away);
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void happened(const RealmEvent& event) override;

private:
    void askCapabilities();

    QDBusConnection bus_;
    std::function<bool()> away_;
    // The game's icon as the notification's image, so it shows without an installed theme.
    QByteArray icon_;
    // Until the service says it shows plain text, the body is escaped as for markup: a name
    // the player typed is never taken for markup.
    bool bodyMarkup_ = true;
};

}  // namespace corvalund::ui
