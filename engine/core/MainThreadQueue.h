#pragma once
// Moves work from other threads to the main thread: Post is safe from any thread; the frame loop drains the
// queue once per frame. Work posted while the queue drains runs in the next frame.
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    static int pendingCount();
    // Runs what was queued before the call; the frame loop calls it.
    static void Drain();
    // Drops what is queued; Engine::Reset calls it.
    static void Clear();
};

} // namespace engine
