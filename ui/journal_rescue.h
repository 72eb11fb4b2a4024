// The end of a recorded game whose journal lacks part of it (the disk is full, its folder cannot
// be made again): the player is told in a box with the cause, and chooses where the game goes.
#pragma once

#include <QString>

#include <functional>

namespace corvalund::journal {
class Recorder;
}  // namespace corvalund::journal

namespace corvalund::ui {

class JournalRescue {
public:
    enum class Outcome {
        Written,         // there was room again: the journal is whole in its own file
        SavedElsewhere,  // the whole journal went into a file the player chose
        GivenUp,         // the player let the lines go; the journal keeps what was written
    };

    explicit JournalRescue(journal::Recorder& recorder);

    // Asks for the file to save the journal into, starting at suggested; empty for none. A file
    // dialog unless replaced.
    std::function<QString(const QString& suggested)> askFile;

    // Shows the box until the whole game is in a file or the player gives up what is missing.
    // Meanwhile the journal is tried again every second: room made on the disk ends the box.
    Outcome run();

private:
    journal::Recorder& recorder_;
};

}  // namespace corvalund::ui
