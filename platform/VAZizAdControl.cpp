#include "platform/VAZizAdControl.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/services/AdNetwork.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/pages/UIDLoading.h"

namespace GoogleMobAds {

void VAZizAdControl::Init() {
    if (initCalled_) {
        AppConfig::LogWarning("VAZizAdControl.Init called again");
        return;
    }
    initCalled_ = true;
    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        hasInit = true;
        VAZizAdConfig::SetIsEnableAds(false);
        UIDLoading::Close();
        return;
    }
    engine::Ref<VAZizAdControl> self(this);
    // The service reports from its own thread; the stand-in posts the report through the main-thread queue.
    engine::AdNetwork::Initialize([self] {
        if (VAZizAdControl* control = self.Get())
            control->OnServiceReady();
    });
}

void VAZizAdControl::OnServiceReady() {
    if (hasInit)
        return;
    hasInit = true;
    EventManager::DispatchEvent(EventKey::MOB_AD_INIT);
    // The rewarded video preloads; the other ad kinds come with their own loaders.
    engine::AdNetwork::LoadRewarded({});
}

} // namespace GoogleMobAds
