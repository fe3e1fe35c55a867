/*
 * Keeps one process-wide list of work behind a mutex; posting threads append to it, and a drain
 * takes the whole list at once and runs it in order.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

QueueState& State() {
    static QueueState state;
    return state;
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.work.push_back(std::move(work));
}

int MainThreadQueue::pendingCount() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(state.work.size());
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        QueueState& state = State();
        std::lock_guard lock(state.mutex);
        batch.swap(state.work);
    }
    // Runs with the mutex released: work that calls Post would otherwise lock it a second time on
    // the same thread.
    for (auto& work : batch) {
        work();
    }
}

void MainThreadQueue::Clear() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.work.clear();
}

} // namespace engine
