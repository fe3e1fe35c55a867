#pragma once
// The play scene's ad helper, a component placed in the play scene and reached through `instance` once it has
// woken. On the way back to the level select it shows the dress-up guide in place of the interstitial while the
// guide is not complete; it shows the interstitial after a cleared daily level, and it hands the continue
// offer's video reward to the play scene.
//
// `playSceneHandler` and `guide` are set by whoever builds the scene and must outlive the component. Without a
// guide the interstitial always shows; without a play scene the reward is dropped with an error.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class IAdGuide;
class IAdPlayScene;

class AdControll : public engine::Behaviour {
public:
    static AdControll* instance() { return instance_.Get(); }

    IAdPlayScene* playSceneHandler = nullptr;
    IAdGuide* guide = nullptr;
    // The scene's clear popup and daily reward popup; set where the scene is built, read by nothing here.
    engine::Ref<engine::GameObject> clearPopupHandler;
    engine::Ref<engine::GameObject> dailyRewardPopupHandler;

    // Right after the change to "LevelScene" at the end of a pack level.
    void ShowInterstLevelScene();
    // Right after the change to "DailyScene" at the end of a cleared daily level.
    void ShowInterstDailyScene();
    // The continue offer closed with "ShowAd": its video was watched and the reward earned.
    void ShowAd_RewardFreeShuffleVideo();
    // The action handed to the interstitial: the flow goes on with nothing more to do.
    void ShowFeedback() {}
    // Logs the doubled daily-reward line; nothing calls it.
    void ShowAd_RewardDailyDoubleItem();
    // Entry points kept for the scene's bindings; nothing calls them and they do nothing.
    void ShowAd_Intersitial() {}
    void ShowAd_RewardClearLevelDoubleItemVideo() {}
    void ShowAd_RewardCoin10Video() {}

    // No instance; for tests.
    static void ResetStatics() { instance_ = {}; }

protected:
    void Awake() override;

private:
    void ShowInterstitial();
    inline static engine::Ref<AdControll> instance_;
};
