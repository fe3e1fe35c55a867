/*
 * Gives the rest of the program one entry to the device: requests pass straight to the current
 * platform object, and native network messages come in by name. A message travels from
 * OnNetworkMessage through ReceiveNetworkChange, where its text becomes a bool, to the platform's
 * IReceiveNetworkChange. The platform object holds the network state and the pending callback, so
 * replacing it replaces those too.
 */
#include "platform/PlatformControl.h"

#include <charconv>

#include "engine/core/Variant.h"
#include "engine/services/ActivityTool.h"
#include "platform/PlatformAndroid.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

PlatformControl::PlatformControl() {
    AnswerMessage(engine::ActivityTool::kNetworkMessage, &PlatformControl::OnNetworkMessage);
}

PlatformControl::~PlatformControl() = default;

std::optional<PlatformType>& PlatformControl::platformType() {
    static std::optional<PlatformType> type;
    return type;
}

PlatformType PlatformControl::CurrentPlatformType() {
    // Only an unset type becomes ANDROID; one put in by SetPlatformTypeForTests, NONE included, is
    // kept.
    if (!platformType())
        platformType() = PlatformType::ANDROID;
    return *platformType();
}

PlatformBase* PlatformControl::CurrentPlatform() {
    // Built on demand, so a platform set beforehand is used and no PlatformAndroid is made.
    if (!currentPlatform_)
        currentPlatform_ = std::make_unique<PlatformAndroid>(gameObject());
    return currentPlatform_.get();
}

void PlatformControl::SetCurrentPlatform(std::unique_ptr<PlatformBase> platform) {
    // Destroys the former platform with its state and pending callback; nothing is carried over.
    // After a null, the next CurrentPlatform builds a PlatformAndroid.
    currentPlatform_ = std::move(platform);
}

bool PlatformControl::IsNetConnect() {
    return CurrentPlatform()->IsNetConnect();
}

void PlatformControl::RegisterNetworkChange(std::function<void(bool)> callback) {
    CurrentPlatform()->IRegisterNetworkChange(std::move(callback));
}

bool PlatformControl::ParseNetworkState(const std::string& netRes) {
    int value = 0;
    const char* end = netRes.data() + netRes.size();
    const auto [ptr, ec] = std::from_chars(netRes.data(), end, value);
    // The ptr test rejects trailing text: "12a" parses as 12 but stops at the "a", so ptr differs
    // from end and the answer is false. A number too large for int fails through ec.
    return !netRes.empty() && ec == std::errc() && ptr == end && value > 0;
}

void PlatformControl::ReceiveNetworkChange(const std::string& netRes) {
    CurrentPlatform()->IReceiveNetworkChange(ParseNetworkState(netRes));
}

void PlatformControl::OnNetworkMessage(const engine::Variant& netRes) {
    const std::string* text = netRes.GetIf<std::string>();
    // A payload that is not a string becomes empty text, which parses as offline.
    ReceiveNetworkChange(text != nullptr ? *text : std::string());
}

void PlatformControl::ShowToast(const std::string& toastMsg, bool isLong, bool isCenter) {
    CurrentPlatform()->IShowToast(toastMsg, isLong, isCenter);
}

void PlatformControl::ShowAlertDialog(const std::string& title, const std::string& message,
                                      const std::string& eventPositiveName, const std::string& eventNegativeName) {
    CurrentPlatform()->IShowAlertDialog(title, message, eventPositiveName, eventNegativeName);
}

bool PlatformControl::IsNetConnectTips() {
    // Reads the last reported state and checks nothing itself, so before the first report the
    // message box opens.
    if (IsNetConnect())
        return true;
    VoScene::ShowPopup("MsgBoxPopup",
                       engine::Variant::Record(MsgBoxInfo("NETWORK ERROR : UNABLE\nTO CONNECT TO THE GAME")));
    return false;
}

void PlatformControl::ShowNetworkSetting() {
    CurrentPlatform()->IShowNetworkSetting();
}

std::string PlatformControl::GetDeviceUniqueID() {
    return CurrentPlatform()->IGetDeviceUniqueID();
}

void PlatformControl::StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    CurrentPlatform()->IStartStoreByIdentifier(linkAndroid, linkIOS);
}

void PlatformControl::ShowUIDFloatingMsg(const std::string& msg) {
    UIDFloatingMsg::Show(msg);
}

void PlatformControl::OnDestroy() {
    // Only a platform that was made can hold a listener.
    if (currentPlatform_)
        currentPlatform_->IUnregisterNetworkChange();
    SingletonZenda<PlatformControl>::OnDestroy();
}
