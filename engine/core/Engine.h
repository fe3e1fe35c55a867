#pragma once
// The frame loop. One frame runs these phases in this order:
//   1. input and taps (Input hooks)
//   2. the main-thread queue (work queued while it drains runs next frame)
//   3. start: Start of every enabled component that has not started
//   4. Update of started, enabled components (in the order they were enabled)
//   5. scene loads and unloads, then routines and delayed invocations
//   6. the animation step (Animation hooks: tweens, animators, particles, clip ends)
//   7. LateUpdate
//   8. render (Render hooks)
//   9. end-of-frame resumptions of routines
//  10. deferred destroys: destroyed objects are freed
#include "engine/core/Clock.h"

#include <functional>

namespace engine {

enum class FramePhase { Input, Animation, Render };

class Engine {
public:
    // Drops every scene, object, routine, hook, registered scene and template without calling hooks, and
    // restores the defaults (time, time scale, frame rate, random seed, the headless clock at 0). Tests call
    // it between cases; one test never sees another's leftovers.
    static void Reset();
    // Destroys every scene with the usual destroy hooks (the end of a run), then resets.
    static void Shutdown();

    // Runs one frame, taking the real delta from the installed clock.
    static void Frame();
    // Headless: moves the headless clock on by one target frame (1 / targetFrameRate) and runs a frame,
    // `frames` times. Never sleeps.
    static void Step(int frames = 1);
    // Moves the headless clock on by `seconds` and runs one frame.
    static void Advance(double seconds);

    // The clock real time is read from; null restores the headless clock.
    static void SetClock(Clock* clock);
    static ManualClock& HeadlessClock();

    // Hooks of the other engine modules; returns a token for RemoveHook. Hooks of one phase run in the order
    // they were added; a hook added during its phase runs from the next frame.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int token);
};

} // namespace engine
