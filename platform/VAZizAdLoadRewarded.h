#pragma once
// The rewarded-video loader, one per process (SingletonBase). ShowMobAd runs the completion after a video only
// when the reward was earned, and at once in a build without advertisements (AdsType CLOSE, before any other
// test) or, once the wrapper has started, while advertisements are off; it drops it (with the toast
// "Wait for the Game Data to Load") before the wrapper has started or while a load of this loader is under way;
// offline it shows the message box "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME" instead. The video is loaded
// behind the loading window ("Loading", at most 10 s, polled every frame). A video closed early shows
// "WATCH FULL VIDEO TO GET REWARDS!", whose OK runs OnNoRewardAdClosed; then every callback is cleared.
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

#include <functional>

namespace GoogleMobAds {

class VAZizAdLoadRewarded : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadRewarded> {
public:
    void ShowMobAd(std::function<void()> completion);

private:
    void ShowLoaded(std::function<void()> completion);
    void OnClosed(bool earned, std::function<void()> completion);
};

} // namespace GoogleMobAds
