// A child pane of the main window: borderless, placed at the top-left corner of the main
// window's client area by its Load handler.
#pragma once

#include "foundation/screen.h"

namespace corvalund {

class Pane : public Screen {
public:
    Pane(Game& game, std::string name, std::string caption, int width, int height)
        : Screen(game, std::move(name), ScreenKind::Child, std::move(caption), width, height) {}

    void Load() override {
        setTop(0);
        setLeft(0);
    }
};

}  // namespace corvalund
