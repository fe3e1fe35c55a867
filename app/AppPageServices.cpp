/*
 * Forwards each page request straight to the start-up component, the platform control, Firebase or
 * the rewarded ad loader, and keeps no state of its own.
 */
#include "app/AppPageServices.h"

#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/Test.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/AppMain.h"

void AppPageServices::ShowMaskBox() {
    AppMain::ShowMaskBox();
}

void AppPageServices::CloseMaskBox() {
    AppMain::CloseMaskBox();
}

bool AppPageServices::IsEditorPlatform() {
    return PlatformControl::CurrentPlatformType() == PlatformType::EDITOR;
}

bool AppPageServices::GetBoolGameVideoLink() {
    return FirebaseControl::Instance()->GetBoolGameVideoLink();
}

void AppPageServices::EventGameLinkOut() {
    FirebaseControl::Instance()->EventGameLinkOut();
}

void AppPageServices::StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    PlatformControl::Instance()->StartStoreByIdentifier(linkAndroid, linkIOS);
}

// The no-reward callback is set first, because that call returns the object ShowMobAd is then
// called on. Both callbacks are moved on and must not be used here afterwards.
void AppPageServices::ShowRewardedAd(std::function<void()> onNoReward, std::function<void()> onReward) {
    Test::SetOnNoRewardAdClosed(GoogleMobAds::VAZizAdLoadRewarded::Instance(), std::move(onNoReward))
        .ShowMobAd(std::move(onReward));
}
