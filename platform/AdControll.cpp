/*
 * Decides what comes between the play scene and the scene the player goes on to, the guide or an
 * interstitial, and passes an earned video reward back to the play scene. Both scene-change entry
 * points end in ShowInterstitial, which alone talks to the ad loader.
 */
#include "platform/AdControll.h"

#include "engine/log/Log.h"
#include "platform/IAdGuide.h"
#include "platform/IAdPlayScene.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadInterstitial.h"

void AdControll::Awake() {
    instance_ = engine::Ref<AdControll>(this);
}

void AdControll::ShowInterstLevelScene() {
    if (guide != nullptr && !guide->IsGuideComplete()) {
        guide->Show();
        return;
    }
    ShowInterstitial();
}

void AdControll::ShowInterstDailyScene() {
    ShowInterstitial();
}

void AdControll::ShowAd_RewardFreeShuffleVideo() {
    engine::Log::Info("获得洗牌奖励");
    if (playSceneHandler == nullptr) {
        engine::Log::Error("AdControll: no play scene to take the free shuffle");
        return;
    }
    playSceneHandler->Reward();
}

void AdControll::ShowAd_RewardDailyDoubleItem() {
    engine::Log::Info("签到，获得双倍道具奖励");
}

void AdControll::ShowInterstitial() {
    // The same follow-up in every ending, so the flow goes on whether the ad closes or fails.
    engine::Ref<AdControll> self(this);
    // Holds a Ref, not `this`, because the ad can end after the component is gone; the follow-up
    // is then skipped.
    auto feedback = [self] {
        if (AdControll* control = self.Get())
            control->ShowFeedback();
    };
    auto& loader = GoogleMobAds::VAZizAdLoadInterstitial::Instance();
    // Both failure handlers go in before ShowMobAd starts, so an early failure already finds its
    // follow-up.
    Test::SetOnFailedToShowEvent(loader, feedback);
    Test::SetOnFailedToLoadEvent(loader, feedback).ShowMobAd(feedback);
}
