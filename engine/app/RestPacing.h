#pragma once
// How fast a window's frames come. At the game's frame rate while the player does something or the picture moves;
// at kRestFrameRate once no event has come for kQuietAfterEvent and the picture has not changed, other than in
// decorative motion, for kQuietAfterChange. An event, or a frame that changes the picture, ends the rest at once,
// and while resting the wait between frames ends as soon as an event comes. A still screen then costs a sixth of
// the frames; what changes on it now and then (a countdown, a flourish of five frames a second) keeps its own
// timing, shown at most a fifth of a second late, and motion that starts is at the full rate from its second frame.
#include "engine/render/Graphics.h"

namespace engine {

class RestPacing {
public:
    static constexpr double kQuietAfterEvent = 1.0;
    // Three frames at the game's 30 a second.
    static constexpr double kQuietAfterChange = 0.1;
    // A fifth of a second: the rate of the slowest loops shown (the title's promotion), which keep it.
    static constexpr int kRestFrameRate = 5;

    // A frame run at `now` (seconds), whether an event came before it, and what it changed of the picture.
    void Frame(double now, bool event, Graphics::FrameChange change);
    // Whether the next frames come at the rest rate.
    bool resting() const { return resting_; }
    // Seconds from one frame to the next: at `frameRate`, or at the rest rate when resting and that is slower.
    double Interval(int frameRate) const;

private:
    bool started_ = false;
    double lastEvent_ = 0.0;
    double lastChange_ = 0.0;
    bool resting_ = false;
};

} // namespace engine
