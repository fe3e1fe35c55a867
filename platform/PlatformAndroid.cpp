/*
 * Turns the bridge's requests into static calls of ActivityTool and draws the toasts and dialogs
 * that come back from it with the game's own pages. Requests that reach ActivityTool first pass
 * through ActivityToolClass, which runs the set-up once, so no caller has to order it. Registering
 * for the network stores a callback in the base class, and a later connected report takes it out
 * and runs it. The store link goes to the URL opener and needs no class handle.
 */
#include "platform/PlatformAndroid.h"

#include "engine/app/UrlOpener.h"
#include "engine/services/ActivityTool.h"
#include "foundation/AppConfig.h"
#include "scene_framework/MsgBoxInfo.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

namespace {

// The native toasts and dialogs, drawn by the game: a toast of the toast page, a dialog in the shared message box
// (OK answers positive, cancel negative, the close button nothing).
engine::ActivityTool::Presenter GamePresenter() {
    engine::ActivityTool::Presenter presenter;
    presenter.showToast = [](const std::string& message, bool /*isLong*/, bool /*isCenter*/) {
        UIDFloatingMsg::Show(message);
    };
    presenter.showAlertDialog = [](const std::string& title, const std::string& message, std::function<void()> positive,
                                   std::function<void()> negative) {
        // Joins only the parts that have text: "A" and "B" give "A", a line break and "B", while
        // an empty title gives "B" alone with no blank first line.
        const std::string text = title.empty() ? message : message.empty() ? title : title + "\n" + message;
        VoScene::ShowPopup("MsgBoxPopup",
                           engine::Variant::Record(MsgBoxInfo(text, std::move(positive), std::move(negative))));
    };
    return presenter;
}

} // namespace

// A null owner is accepted and leaves an empty name, which is what "init" then receives. The name
// is copied now because "init" runs only at the first request.
PlatformAndroid::PlatformAndroid(engine::GameObject* owner) : ownerName_(owner != nullptr ? owner->name() : "") {
    SetName("Android");
}

std::string PlatformAndroid::ActivityToolClassName() {
    return std::string(libName) + ".ActivityTool";
}

void PlatformAndroid::ActivityToolClass() {
    if (activityToolClass_)
        return;
    // Set ahead of the two calls, so a request raised from inside them returns at the check above
    // instead of running "init" again.
    activityToolClass_ = true;
    engine::ActivityTool::CallStatic("init", {ownerName_});
    engine::ActivityTool::SetPresenter(GamePresenter());
}

void PlatformAndroid::Call(const char* method, const std::vector<engine::Variant>& args) {
    ActivityToolClass();
    engine::ActivityTool::CallStatic(method, args);
}

void PlatformAndroid::IShowToast(const std::string& toastMsg, bool isLong, bool isCenter) {
    Call("showToastOnZenda", {toastMsg, isLong, isCenter});
}

void PlatformAndroid::IShowAlertDialog(const std::string& title, const std::string& message,
                                       const std::string& eventPositiveName, const std::string& eventNegativeName) {
    Call("showAlertDialogOnZenda", {title, message, eventPositiveName, eventNegativeName});
}

void PlatformAndroid::IRegisterNetworkChange(std::function<void(bool)> callback) {
    // A state left from an earlier registration must not count, so IsNetConnect answers false
    // until a new report. The callback is stored before the native call, so a report raised during
    // that call would find it.
    SetIsNetConnect(false);
    networkCallBack = std::move(callback);
    Call("registerNetworkChange");
}

std::string PlatformAndroid::IGetDeviceUniqueID() {
    // Only a non-empty id counts as cached; after an empty answer the next request asks again.
    if (deviceUniqueID.empty()) {
        ActivityToolClass();
        deviceUniqueID = engine::ActivityTool::CallStaticString("getUniqueID");
    }
    return deviceUniqueID;
}

void PlatformAndroid::IReceiveNetworkChange(bool isNetConnect) {
    SetIsNetConnect(isNetConnect);
    if (!isNetConnect) {
        UIDFloatingMsg::Show("NETWORK ERROR");
        return;
    }
    // Connected reports after the first find no callback, so they only update the state and do not
    // start attribution again.
    if (!networkCallBack)
        return;
    // Dropped before it runs, so a report raised from inside the callback cannot start the services twice.
    std::function<void(bool)> callback = std::move(networkCallBack);
    networkCallBack = nullptr;
    // Runs before the callback, so attribution has been requested by the time the callback starts
    // anything else.
    StartAttribution();
    callback(true);
}

void PlatformAndroid::IShowNetworkSetting() {
    Call("showNetworkSetting");
}

void PlatformAndroid::IUnregisterNetworkChange() {
    Call("unregisterNetworkChange");
    AppConfig::LogNor("释放网络监听");
}

void PlatformAndroid::IStartStoreByIdentifier(const std::string& linkAndroid, const std::string& /*linkIOS*/) {
    engine::UrlOpener::Open(linkAndroid);
}

void PlatformAndroid::StartAttribution() {
    if (!AppConfig::IsOpenTikTok())
        return;
    Call("initTikTok", {std::string(kPackageIdentifier), std::string(kAttributionAppId), AppConfig::IsDebug()});
}
