#pragma once
// The interstitial loader, one per process (SingletonBase). ShowMobAd asks for one interstitial and returns at
// once; in order: a build without advertisements (AdsType CLOSE) runs the action inside the call; before the
// wrapper has started the toast "Wait for the Game Data to Load" shows and the action is dropped (the failure
// slots stay set); with advertisements switched off the action runs inside the call; while an attempt of this
// loader is under way the request is dropped; offline OnAdFailedToLoadEvent runs and the message box
// "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME" opens.
//
// The advertisement service of this build has no interstitials: an attempt that gets past those tests shows
// nothing, says so in the log and ends on the next frame as a closed interstitial does (the action runs, then
// every slot is cleared).
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

#include <functional>

namespace GoogleMobAds {

class VAZizAdLoadInterstitial : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadInterstitial> {
public:
    void ShowMobAd(std::function<void()> adCloseEvent);

private:
    void HandleOnAdClosed(std::function<void()> adCloseEvent);
    int attempt_ = 0;
};

} // namespace GoogleMobAds
