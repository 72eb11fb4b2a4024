// Where the focus goes when the game takes its control away: an order hides the sheet whose
// button had it, a job's end hides the countdown, a building bought disables its button. Qt
// would pass it on to whatever comes next in the window (another pane's control, or the
// navigation column); the keeper waits until the handler is done and puts it where the player
// was: on what the handler brought into view in that place (the countdown that replaced the
// sheet), or else on the pane's next control.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace corvalund::ui {

class Mirror;

class FocusKeeper final : public QObject {
public:
    explicit FocusKeeper(Mirror& mirror) : mirror_(mirror) {}

    // Qt moves the focus on from a control that is no longer shown or enabled: true when the
    // keeper takes the move over.
    bool lost(QWidget& focused);
    // A widget has come into view.
    void shown(QWidget& widget);
    // The focus left this canvas's pane during the present event, its pane hidden (and
    // maybe shown again at once, when its own key opens it).
    [[nodiscard]] bool leftDuringEvent(const QWidget& canvas) const;
    // The control that had the focus when it left, during the present event.
    [[nodiscard]] const QWidget* lostDuringEvent() const { return lost_.data(); }

private:
    void later();
    void settle();
    void sayShown(const std::vector<QPointer<QWidget>>& shown) const;

    Mirror& mirror_;
    QPointer<QWidget> lost_;
    QPointer<QWidget> lostCanvas_;
    std::vector<QWidget*> lostRing_;  // the pane's tab order, where the lost control was
    std::size_t lostAt_ = 0;
    std::vector<QPointer<QWidget>> shown_;
    bool queued_ = false;
};

}  // namespace corvalund::ui
