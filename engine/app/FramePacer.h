#pragma once
// When a window's frames run. Each frame is due one interval (RestPacing's) after the one before it was due, so the
// rate holds however long a frame takes to make; far behind (a stall, a debugger), the count starts afresh rather
// than racing to catch up. Resting, an event ends the wait and the count starts afresh from it, so the frame that
// answers the event comes at once and the ones after it at the full rate.
#include "engine/app/RestPacing.h"
#include "engine/core/Clock.h"
#include "engine/render/Graphics.h"

#include <functional>

namespace engine {

class FramePacer {
public:
    // Waits `seconds` at most; with `wakeOnEvent` an event ends it early. True when an event ended it.
    using Wait = std::function<bool(double seconds, bool wakeOnEvent)>;

    // The first frame is due now.
    FramePacer(const Clock& clock, Wait wait);

    // After a frame, given whether an event came before it and what it changed of the picture: waits until the next
    // frame is due at `frameRate`, or at the rest rate when resting.
    void AfterFrame(bool event, Graphics::FrameChange change, int frameRate);
    bool resting() const { return pacing_.resting(); }

private:
    const Clock& clock_;
    Wait wait_;
    RestPacing pacing_;
    double next_;
};

} // namespace engine
