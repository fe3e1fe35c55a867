#include "platform/PlatformControl.h"

#include <charconv>

#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"
#include "engine/services/DeviceBridge.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

namespace {

// Connected when the text is a decimal integer greater than zero; anything else is offline.
bool ParseConnected(const std::string& netRes) {
    long long value = 0;
    const char* end = netRes.data() + netRes.size();
    const auto [ptr, ec] = std::from_chars(netRes.data(), end, value);
    return !netRes.empty() && ec == std::errc() && ptr == end && value > 0;
}

} // namespace

PlatformType& PlatformControl::platformType() {
    static PlatformType type = PlatformType::NONE;
    return type;
}

PlatformType PlatformControl::CurrentPlatformType() {
    if (platformType() == PlatformType::NONE)
        platformType() = PlatformType::ANDROID;
    return platformType();
}

void PlatformControl::RegisterNetworkChange(std::function<void(bool)> callback) {
    isNetConnect_ = false;
    networkCallBack_ = std::move(callback);
    engine::Ref<PlatformControl> self(this);
    engine::DeviceBridge::RegisterNetworkChange([self](const std::string& netRes) {
        if (PlatformControl* control = self.Get())
            control->ReceiveNetworkChange(netRes);
    });
}

void PlatformControl::ReceiveNetworkChange(const std::string& netRes) {
    isNetConnect_ = ParseConnected(netRes);
    if (!isNetConnect_) {
        UIDFloatingMsg::Show("NETWORK ERROR");
        return;
    }
    if (!networkCallBack_)
        return;
    std::function<void(bool)> callback = std::move(networkCallBack_);
    networkCallBack_ = nullptr;
    callback(true);
}

void PlatformControl::StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    engine::Log::Info("ToolZGUIFrameAni: linkAndroid" + linkAndroid + " linkIOS" + linkIOS);
    engine::UrlOpener::Open(linkAndroid);
}

void PlatformControl::ShowUIDFloatingMsg(const std::string& msg) {
    UIDFloatingMsg::Show(msg);
}

void PlatformControl::OnDestroy() {
    engine::DeviceBridge::UnregisterNetworkChange();
    SingletonZenda<PlatformControl>::OnDestroy();
}
