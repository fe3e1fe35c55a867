#pragma once
// The phone's side of the bridge: every request becomes a static call of the Java class ActivityTool (here the
// desktop stand-in of engine/services). The first call creates the class handle, which calls "init" with the name
// of the object carrying PlatformControl, so the native messages find it; it also lets the game draw the native
// toasts (its own toast page) and alert dialogs (its message box).
#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "platform/PlatformBase.h"

#include <string>
#include <vector>

class PlatformAndroid : public PlatformBase {
public:
    // The Java package of ActivityTool.
    static constexpr const char* libName = "com.qv.zendalibrary";
    // The settings of the attribution start.
    static constexpr const char* kPackageIdentifier = "com.brambletide.mahjong";
    static constexpr const char* kAttributionAppId = "7315082946150327184";

    // `owner`: the object that carries PlatformControl; its name goes to "init".
    explicit PlatformAndroid(engine::GameObject* owner);

    void IShowToast(const std::string& toastMsg, bool isLong, bool isCenter) override;
    void IShowAlertDialog(const std::string& title, const std::string& message, const std::string& eventPositiveName,
                          const std::string& eventNegativeName) override;
    void IRegisterNetworkChange(std::function<void(bool)> callback) override;
    std::string IGetDeviceUniqueID() override;
    void IReceiveNetworkChange(bool isNetConnect) override;
    void IShowNetworkSetting() override;
    void IUnregisterNetworkChange() override;
    // Opens the Android link with the engine's URL opener (no Java call).
    void IStartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) override;

    // "com.qv.zendalibrary.ActivityTool".
    static std::string ActivityToolClassName();
    bool HasClassHandle() const { return activityToolClass_; }

private:
    // Creates the class handle on first use ("init" first, then the presenter of toasts and dialogs).
    void ActivityToolClass();
    void Call(const char* method, const std::vector<engine::Variant>& args = {});
    // Only with the attribution switch on: "initTikTok".
    void StartAttribution();

    std::string ownerName_;
    bool activityToolClass_ = false;
};
