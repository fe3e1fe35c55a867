#include "platform/VAZizAdLoadInterstitial.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Variant.h"
#include "engine/log/Log.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

namespace GoogleMobAds {

void VAZizAdLoadInterstitial::ShowMobAd(std::function<void()> adCloseEvent) {
    // A build without advertisements never starts the wrapper, so the caller's flow must not wait for it.
    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        if (adCloseEvent)
            adCloseEvent();
        return;
    }
    if (!VAZizAdControl::Instance()->HasInit()) {
        UIDFloatingMsg::Show("Wait for the Game Data to Load");
        return;
    }
    if (!VAZizAdConfig::IsEnableAds()) {
        if (adCloseEvent)
            adCloseEvent();
        return;
    }
    if (isLoading) {
        engine::Log::Info("LoadBase：插页式广告正在加载中");
        return;
    }
    if (!PlatformControl::Instance()->IsNetConnect()) {
        std::function<void()> onFailed = std::move(OnAdFailedToLoadEvent);
        ClearCallbacks();
        if (onFailed)
            onFailed();
        VoScene::ShowPopup("MsgBoxPopup",
                           engine::Variant::Record(MsgBoxInfo("NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME", nullptr)));
        return;
    }
    isLoading = true;
    engine::Log::Info("LoadBase：插页式广告 no interstitial service in this build; nothing is shown");
    // The close of an attempt that a reset loader no longer holds is dropped.
    const int attempt = ++attempt_;
    VAZizAdLoadInterstitial* self = this;
    engine::MainThreadQueue::Post([self, attempt, action = std::move(adCloseEvent)]() mutable {
        if (&Instance() != self || self->attempt_ != attempt || !self->isLoading)
            return;
        self->HandleOnAdClosed(std::move(action));
    });
}

void VAZizAdLoadInterstitial::HandleOnAdClosed(std::function<void()> adCloseEvent) {
    isLoading = false;
    if (adCloseEvent)
        adCloseEvent();
    ClearCallbacks();
}

} // namespace GoogleMobAds
