#include "engine/services/AdNetwork.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {

AdNetwork::State& AdNetwork::state() {
    static State s;
    return s;
}

void AdNetwork::Initialize(std::function<void()> onReady) {
    State& s = state();
    ++s.initializeCalls;
    if (s.started) {
        if (onReady)
            MainThreadQueue::Post(std::move(onReady));
        return;
    }
    s.starting = true;
    s.pendingReady = std::move(onReady);
    if (!s.holdStart)
        ReleaseStart();
}

void AdNetwork::ReleaseStart() {
    State& s = state();
    s.holdStart = false;
    if (!s.starting)
        return;
    s.starting = false;
    s.started = true;
    if (std::function<void()> ready = std::move(s.pendingReady)) {
        s.pendingReady = nullptr;
        PostAfterFrames(s.startFrames, std::move(ready));
    }
}

void AdNetwork::PostAfterFrames(int frames, std::function<void()> work) {
    // Work posted while the queue drains runs in the next frame, so each hop is one frame.
    if (frames <= 1) {
        MainThreadQueue::Post(std::move(work));
        return;
    }
    MainThreadQueue::Post([frames, work = std::move(work)]() mutable { PostAfterFrames(frames - 1, std::move(work)); });
}

void AdNetwork::SetStartFrames(int frames) {
    state().startFrames = frames < 1 ? 1 : frames;
}

bool AdNetwork::IsInitialized() {
    return state().started;
}

int AdNetwork::initializeCalls() {
    return state().initializeCalls;
}

void AdNetwork::LoadRewarded(std::function<void(bool loaded)> onLoaded) {
    State& s = state();
    const bool loaded = s.started && !s.loadFails;
    if (loaded)
        s.rewardedLoaded = true;
    if (onLoaded)
        MainThreadQueue::Post([onLoaded = std::move(onLoaded), loaded] { onLoaded(loaded); });
}

bool AdNetwork::ShowRewarded(std::function<void(bool earned)> onClosed) {
    State& s = state();
    if (!s.rewardedLoaded)
        return false;
    s.rewardedLoaded = false;
    const bool earned = s.outcome == RewardedOutcome::Earned;
    if (onClosed)
        MainThreadQueue::Post([onClosed = std::move(onClosed), earned] { onClosed(earned); });
    return true;
}

bool AdNetwork::IsRewardedLoaded() {
    return state().rewardedLoaded;
}

void AdNetwork::SetHoldStart(bool hold) {
    state().holdStart = hold;
}

void AdNetwork::SetRewardedLoadFails(bool fails) {
    state().loadFails = fails;
}

void AdNetwork::SetRewardedOutcome(RewardedOutcome outcome) {
    state().outcome = outcome;
}

void AdNetwork::Reset() {
    state() = State{};
}

} // namespace engine
