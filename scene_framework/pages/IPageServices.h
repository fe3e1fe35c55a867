#pragma once
// What the app-wide pages ask of the start-up component and the platform services, which live above this folder:
// the input mask, the remote flag and analytics of the cross-promotion page, the store page, and the rewarded
// advertisement of the double-reward page. The app installs the real ones; a test installs a fake.
#include <functional>
#include <memory>
#include <string>

class IPageServices {
public:
    virtual ~IPageServices() = default;

    virtual void ShowMaskBox() = 0;  // AppMain::ShowMaskBox
    virtual void CloseMaskBox() = 0; // AppMain::CloseMaskBox

    virtual bool IsEditorPlatform() = 0;     // PlatformControl::CurrentPlatformType is EDITOR
    virtual bool GetBoolGameVideoLink() = 0; // FirebaseControl::GetBoolGameVideoLink
    virtual void EventGameLinkOut() = 0;     // FirebaseControl::EventGameLinkOut
    // PlatformControl::StartStoreByIdentifier with the item's links.
    virtual void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) = 0;

    // Test::SetOnNoRewardAdClosed(the rewarded loader, onNoReward) followed by its ShowMobAd(onReward).
    virtual void ShowRewardedAd(std::function<void()> onNoReward, std::function<void()> onReward) = 0;
};

// The one installed IPageServices of the run. While none is installed each call logs an error and does nothing.
class PageServices {
public:
    static void Install(std::unique_ptr<IPageServices> services);
    static IPageServices* Get();
    static void Reset();

    // The calls the pages make, each logging "[UI] page services not installed: <call>" without services.
    static void ShowMaskBox();
    static void CloseMaskBox();
    static bool IsEditorPlatform();
    static bool GetBoolGameVideoLink();
    static void EventGameLinkOut();
    static void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS);
    static void ShowRewardedAd(std::function<void()> onNoReward, std::function<void()> onReward);

private:
    static std::unique_ptr<IPageServices>& Slot();
    static IPageServices* Need(const char* call);
};
