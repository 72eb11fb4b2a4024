// The window's first contact with the desktop: without a display to open, Qt ends the program
// with abort() and a page about its platform plugins; the player is told in one line instead.
#pragma once

namespace corvalund::ui {

// Lives from before the QApplication is made until opened() is called once it stands. Until
// then Qt's messages are held back: should the display fail to open, they give way to
// "corvalund: cannot open the display ...; the game needs a graphical desktop
// (corvalund-script plays without one)" and the program exits with 1. Any other failure, and
// every message of a start that succeeds, is passed on as Qt gave it.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    void opened();
};

}  // namespace corvalund::ui
