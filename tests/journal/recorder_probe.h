// What the tests see inside the journal's writer and no caller of it needs.
#pragma once

#include "journal/recorder.h"

namespace corvalund::journal {

struct RecorderProbe {
    // Some lines could not be written yet (the device is full); they are kept until they can.
    static bool failing(const Recorder& recorder) { return recorder.failing_; }
    // Gives up what could not be written, the game that made it not going on.
    static void abandon(Recorder& recorder) { recorder.pending_.clear(); }
};

}  // namespace corvalund::journal
