// Whether the session bus of this test program is its own (desktop_main.cpp started it).
#pragma once

namespace corvalund::ui {

bool onPrivateBus();

}  // namespace corvalund::ui
