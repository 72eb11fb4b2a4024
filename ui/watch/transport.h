// The transport bar of a watched game: play and pause at a speed, a timeline over the whole
// game with the realm's events marked by kind, a jump to a typed time, to the previous or next
// event (of a kind), back and forward a minute or an hour, and Play from here. It sits across
// the main window (in a small window of its own while the game is on its setup screen); every
// control has a key and a name, and a jump says where it landed.
#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace corvalund {
class Corvalund;
}  // namespace corvalund

namespace corvalund::journal {
class Watch;
}  // namespace corvalund::journal

namespace corvalund::ui {
class Mirror;
}  // namespace corvalund::ui

namespace corvalund::ui::watch {

class Timeline;

// The speeds, as many times real time; 0 is as fast as it goes.
inline constexpr int kSpeeds[] = {1, 10, 100, 1000, 10000, 0};

class Transport final : public QObject {
    Q_OBJECT

public:
    Transport(journal::Watch& watch, Corvalund& game, Mirror& mirror);
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    ~Transport() override;

    // Puts the bar where the game is shown now: across the main window, or in a window of its
    // own while there is none.
    void place();

    // A player's order reached the watched game: said once, in the status line.
    void refused();

    // Takes the game to a moment of the clock and says where it landed.
    void jumpTo(std::int64_t clockMs);
    void setPlaying(bool on);
    [[nodiscard]] bool playing() const { return timer_.isActive(); }
    // An index into kSpeeds.
    void setSpeed(int index);
    // The previous (-1) or next (+1) event, of the kind picked, from where the game stands.
    void stepEvent(int direction);
    // Plays on as the timer does over realMs of real time, at the speed picked.
    void playFor(qint64 realMs);

    // What the status line says now.
    [[nodiscard]] QString status() const;
    [[nodiscard]] QToolBar* bar() const { return bar_; }

    // Play from here: the journal of this moment is to become a new kept game.
    std::function<void()> onPlayFromHere;
    // The player is done watching.
    std::function<void()> onClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* makeBar(QWidget* parent);
    void tick();
    // Sets when the next tick comes, at the speed picked.
    void schedule();
    void goTo(std::int64_t clockMs, bool heard);
    void showPosition();
    void say(const QString& words);
    void setStatus(const QString& words);
    [[nodiscard]] QString where() const;

    journal::Watch& watch_;
    Corvalund& game_;
    Mirror& mirror_;
    QPointer<QToolBar> bar_;       // the buttons
    QPointer<QToolBar> row_;       // the speed, the timeline, the kind, the time to go to
    QPointer<QToolBar> line_;      // the moment shown, the status line
    QPointer<QWidget> ownWindow_;  // the bar's window while the main window is not loaded
    QPointer<QToolButton> play_;
    QPointer<QComboBox> speed_;
    QPointer<QComboBox> kind_;
    QPointer<Timeline> timeline_;
    QPointer<QLabel> time_;
    QPointer<QLineEdit> goto_;
    QPointer<QLabel> status_;
    QString statusText_;
    std::vector<QKeySequence> keys_;  // of the bar's actions
    QTimer timer_;
    QElapsedTimer since_;
    int speed_index_ = 0;
    std::int64_t fastStep_ = 3'600'000;
    int passed_ = 0;       // events passed unsaid while playing fast
    qint64 unsaidMs_ = 0;  // real time played since they were last counted
    bool refusedSaid_ = false;
    bool showing_ = false;
};

}  // namespace corvalund::ui::watch
