#pragma once
// The common base of the advertisement loaders: the callback slots a caller may set before a show request, and
// the loading flag that keeps one show attempt per loader at a time.
#include <functional>

class VAZizAdLoadBase {
public:
    virtual ~VAZizAdLoadBase() = default;

    // Runs when the load fails, times out or finds the device offline.
    std::function<void()> OnAdFailedToLoadEvent;
    // Runs when a loaded ad fails to show.
    std::function<void()> OnAdFailedToShow;
    // Runs when the player confirms the notice after closing a rewarded video without the reward.
    std::function<void()> OnNoRewardAdClosed;

    bool isLoading = false;

    // Drops every callback slot.
    void ClearCallbacks() {
        OnAdFailedToLoadEvent = nullptr;
        OnAdFailedToShow = nullptr;
        OnNoRewardAdClosed = nullptr;
    }
};
