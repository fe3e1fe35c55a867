#pragma once
// The mobile advertisement service, as far as the game's wrapper uses it: starting the service and rewarded
// videos. The service reports from its own thread; this stand-in posts every report through the main-thread
// queue, so it reaches the caller on a later frame than the request.
//
// By default the service is ready in the frame after its start, a rewarded video loads at once and the player
// watches it to the end. A desktop run may give the start a length in frames, as a phone's service takes a moment.
// Tests script it: hold the start, fail loads, or have the player close the video early.
#include <functional>

namespace engine {

class AdNetwork {
public:
    enum class RewardedOutcome { Earned, ClosedEarly };

    // Starts the service; `onReady` is posted when it is ready (at once, or on ReleaseStart while held).
    // A second call while starting or started only posts `onReady` again once ready.
    static void Initialize(std::function<void()> onReady);
    static bool IsInitialized();
    static int initializeCalls();

    // Loads one rewarded video; `onLoaded(true)` is posted when it loaded, `onLoaded(false)` when it failed.
    static void LoadRewarded(std::function<void(bool loaded)> onLoaded);
    // Shows the loaded video; `onClosed(earned)` is posted when the player closes it. False (nothing posted)
    // when no video is loaded.
    static bool ShowRewarded(std::function<void(bool earned)> onClosed);
    static bool IsRewardedLoaded();

    // The ready report comes this many frames after the start (at least 1).
    static void SetStartFrames(int frames);

    // Scripting for tests.
    static void SetHoldStart(bool hold);
    static void ReleaseStart();
    static void SetRewardedLoadFails(bool fails);
    static void SetRewardedOutcome(RewardedOutcome outcome);

    // Not started, nothing loaded, the defaults above; for tests.
    static void Reset();

private:
    struct State {
        bool started = false;
        bool starting = false;
        bool holdStart = false;
        int startFrames = 1;
        int initializeCalls = 0;
        std::function<void()> pendingReady;
        bool rewardedLoaded = false;
        bool loadFails = false;
        RewardedOutcome outcome = RewardedOutcome::Earned;
    };
    static State& state();
    static void PostAfterFrames(int frames, std::function<void()> work);
};

} // namespace engine
