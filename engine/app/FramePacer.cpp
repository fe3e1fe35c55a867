#include "engine/app/FramePacer.h"

#include <utility>

namespace engine {

FramePacer::FramePacer(const Clock& clock, Wait wait) : clock_(clock), wait_(std::move(wait)), next_(clock.Now()) {}

void FramePacer::AfterFrame(bool event, Graphics::FrameChange change, int frameRate) {
    pacing_.Frame(clock_.Now(), event, change);
    next_ += pacing_.Interval(frameRate);
    const double now = clock_.Now();
    if (next_ > now) {
        // Resting, an event ends the wait: the frame that answers it comes at once, and the ones after it are due
        // from it at the full rate.
        if (wait_ && wait_(next_ - now, pacing_.resting())) {
            next_ = clock_.Now();
        }
    } else if (now - next_ > 0.25) {
        // Far behind (a stall, a debugger): start pacing afresh rather than racing to catch up.
        next_ = now;
    }
}

} // namespace engine
