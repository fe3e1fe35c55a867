#include "platform/VAZizAdLoadRewarded.h"

#include <memory>

#include "engine/core/Variant.h"
#include "engine/services/AdNetwork.h"
#include "foundation/AppConfig.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"
#include "scene_framework/pages/UIDLoading.h"

namespace GoogleMobAds {

namespace {
constexpr float kLoadTimeOut = 10.0f;

void ShowMessageBox(const std::string& text, std::function<void()> actionSure) {
    VoScene::ShowPopup("MsgBoxPopup", engine::Variant::Record(MsgBoxInfo(text, std::move(actionSure))));
}
} // namespace

void VAZizAdLoadRewarded::ShowMobAd(std::function<void()> completion) {
    // A build without advertisements never starts the wrapper, so the reward must not wait for it.
    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        if (completion)
            completion();
        return;
    }
    if (!VAZizAdControl::Instance()->HasInit()) {
        UIDFloatingMsg::Show("Wait for the Game Data to Load");
        return;
    }
    if (!VAZizAdConfig::IsEnableAds()) {
        if (completion)
            completion();
        return;
    }
    if (isLoading) {
        AppConfig::LogWarning("VAZizAdLoadRewarded: a load is already under way");
        return;
    }
    if (!PlatformControl::Instance()->IsNetConnect()) {
        ShowMessageBox("NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME", nullptr);
        return;
    }
    isLoading = true;
    if (engine::AdNetwork::IsRewardedLoaded()) {
        ShowLoaded(std::move(completion));
        return;
    }
    auto failed = std::make_shared<bool>(false);
    engine::AdNetwork::LoadRewarded([failed](bool loaded) {
        if (!loaded)
            *failed = true;
    });
    auto pending = std::make_shared<std::function<void()>>(std::move(completion));
    UIDLoading::Show(
        "Loading", kLoadTimeOut,
        [this] {
            isLoading = false;
            AppConfig::LogWarning("VAZizAdLoadRewarded: the rewarded video did not load in time");
        },
        [this, failed, pending] {
            if (*failed) {
                isLoading = false;
                AppConfig::LogWarning("VAZizAdLoadRewarded: the rewarded video failed to load");
                return true;
            }
            if (!engine::AdNetwork::IsRewardedLoaded())
                return false;
            ShowLoaded(std::move(*pending));
            return true;
        });
}

void VAZizAdLoadRewarded::ShowLoaded(std::function<void()> completion) {
    const bool shown = engine::AdNetwork::ShowRewarded(
        [this, completion = std::move(completion)](bool earned) mutable { OnClosed(earned, std::move(completion)); });
    if (!shown)
        isLoading = false;
}

void VAZizAdLoadRewarded::OnClosed(bool earned, std::function<void()> completion) {
    isLoading = false;
    if (earned) {
        if (completion)
            completion();
        ClearCallbacks();
        return;
    }
    std::function<void()> onNoReward = std::move(OnNoRewardAdClosed);
    ClearCallbacks();
    ShowMessageBox("WATCH FULL VIDEO TO GET REWARDS!", std::move(onNoReward));
    // The next video loads for a later request.
    engine::AdNetwork::LoadRewarded({});
}

} // namespace GoogleMobAds
