#pragma once
// Fluent setters of a loader's callback slots, chained in front of a show request:
//     Test::SetOnNoRewardAdClosed(VAZizAdLoadRewarded::Instance(), onClosed).ShowMobAd(reward);
#include <functional>
#include <type_traits>

#include "platform/VAZizAdLoadBase.h"

class Test {
public:
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnFailedToLoadEvent(T& loader, std::function<void()> callback) {
        loader.OnAdFailedToLoadEvent = std::move(callback);
        return loader;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnFailedToShowEvent(T& loader, std::function<void()> callback) {
        loader.OnAdFailedToShow = std::move(callback);
        return loader;
    }
    template <class T>
    requires std::is_base_of_v<VAZizAdLoadBase, T>
    static T& SetOnNoRewardAdClosed(T& loader, std::function<void()> callback) {
        loader.OnNoRewardAdClosed = std::move(callback);
        return loader;
    }
};
