/*
 * Derives rest from how long ago the last event and the last picture change came.
 */
#include "engine/app/RestPacing.h"

namespace engine {

void RestPacing::Frame(double now, bool event, Graphics::FrameChange change) {
    if (!started_ || event) {
        lastEvent_ = now;
    }
    if (!started_ || change == Graphics::FrameChange::Picture) {
        lastChange_ = now;
    }
    started_ = true;
    resting_ = now - lastEvent_ >= kQuietAfterEvent && now - lastChange_ >= kQuietAfterChange;
}

double RestPacing::Interval(int frameRate) const {
    // While resting, 60 becomes 5 and 3 stays 3; a rate of 0 or less becomes 5, though awake it
    // means no wait.
    const int rate = resting_ && (frameRate <= 0 || frameRate > kRestFrameRate) ? kRestFrameRate : frameRate;
    return rate > 0 ? 1.0 / rate : 0.0;
}

} // namespace engine
