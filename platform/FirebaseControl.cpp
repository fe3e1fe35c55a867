#include "platform/FirebaseControl.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "platform/FirebaseConfig.h"

#include <string>

namespace {
constexpr const char* kGameLinkKey = "bool_game_link";
}

void FirebaseControl::Init() {
    if (!FirebaseConfig::IsEnableFireBase())
        return;
    engine::Analytics::Initialize();
    analyticsStarted_ = true;
    engine::RemoteConfig::SetDefaults({{kGameLinkKey, "false"}});
    engine::Ref<FirebaseControl> self(this);
    // The completion may come from a task thread: the event bus is main-thread only.
    engine::RemoteConfig::FetchAndActivate([self](const std::string& errorText) {
        engine::MainThreadQueue::Post([self, errorText] {
            if (FirebaseControl* control = self.Get())
                control->OnRemoteConfigDone(errorText);
        });
    });
}

void FirebaseControl::OnRemoteConfigDone(const std::string& errorText) {
    remoteConfigReady_ = errorText.empty();
    if (!errorText.empty())
        AppConfig::LogWarning("remote config: " + errorText);
    EventManager::DispatchEvent(EventKey::FIRE_BASE_REMOTE_CFG_INIT, engine::Variant(remoteConfigReady_));
}

bool FirebaseControl::GetBoolGameVideoLink() const {
    return remoteConfigReady_ && engine::RemoteConfig::GetBool(kGameLinkKey);
}

void FirebaseControl::EventGameLinkOut() {
    if (analyticsStarted_)
        engine::Analytics::LogEvent("gamelinkout_nums");
    AppConfig::LogTog("互导点击人数");
}

void FirebaseControl::EventGameStage(int packNum, int lvNum) {
    if (analyticsStarted_ && packNum == 1 && lvNum >= 1 && lvNum <= 10)
        engine::Analytics::LogEvent("stage_stay_nums_" + std::to_string(lvNum));
    AppConfig::LogTog("FireBase 通关关卡:" + std::to_string(lvNum));
}

void FirebaseControl::EventGameAdFailLoad() {
    AppConfig::LogTog("广告加载失败");
}

void FirebaseControl::EventGameAdFailShow() {
    AppConfig::LogTog("广告展示失败");
}

void FirebaseControl::EventGameAdFailTimeOut() {
    AppConfig::LogTog("广告展示超时");
}
