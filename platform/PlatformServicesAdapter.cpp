/*
 * Carries the scene framework's requests to the ad, Firebase, network and alarm code, keeping no
 * state of its own. Switches are written to static configuration, while starting a service is a
 * separate call. Network and store requests pass through PlatformControl to its current platform
 * object, and alarm requests go to static functions.
 */
#include "platform/PlatformServicesAdapter.h"

#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/PlatformControl.h"
#include "platform/RiZadezadAlarm.h"
#include "platform/Test.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadRewarded.h"

void PlatformServicesAdapter::SetAdSwitches(AdsType adsType, bool enableTestDevices) {
    // The value set here is the one GetAdsType reads back; neither switch starts the ads, which is
    // left to AdInit.
    VAZizAdConfig::SetAdsType(adsType);
    VAZizAdConfig::SetIsEnableTestDevices(enableTestDevices);
}

void PlatformServicesAdapter::SetEnableFireBase(bool enableFireBase) {
    FirebaseConfig::SetIsEnableFireBase(enableFireBase);
}

AdsType PlatformServicesAdapter::GetAdsType() const {
    return VAZizAdConfig::AdsType();
}

bool PlatformServicesAdapter::AdHasInit() const {
    return GoogleMobAds::VAZizAdControl::Instance()->HasInit();
}

void PlatformServicesAdapter::AdInit() {
    GoogleMobAds::VAZizAdControl::Instance()->Init();
}

void PlatformServicesAdapter::ShowRewardedAd(std::function<void()> onNoRewardAdClosed, std::function<void()> reward) {
    // The handler for closing without a reward is set before the ad is shown, and the show call is
    // made on what that setter returns.
    Test::SetOnNoRewardAdClosed(GoogleMobAds::VAZizAdLoadRewarded::Instance(), std::move(onNoRewardAdClosed))
        .ShowMobAd(std::move(reward));
}

void PlatformServicesAdapter::FirebaseInit() {
    FirebaseControl::Instance()->Init();
}

bool PlatformServicesAdapter::GetBoolGameVideoLink() const {
    return FirebaseControl::Instance()->GetBoolGameVideoLink();
}

void PlatformServicesAdapter::EventGameLinkOut() {
    FirebaseControl::Instance()->EventGameLinkOut();
}

bool PlatformServicesAdapter::IsNetConnect() const {
    // Answers from the last report, so it is false until a connected one has arrived.
    return PlatformControl::Instance()->IsNetConnect();
}

void PlatformServicesAdapter::RegisterNetworkChange(std::function<void(bool)> callback) {
    // The platform keeps a single pending callback, so registering again before it has run
    // replaces the earlier one.
    PlatformControl::Instance()->RegisterNetworkChange(std::move(callback));
}

bool PlatformServicesAdapter::IsEditorPlatform() const {
    // Follows the stored type, not the platform object: installing a PlatformEditor alone leaves
    // this false, because an unset type reads as ANDROID.
    return PlatformControl::CurrentPlatformType() == PlatformType::EDITOR;
}

void PlatformServicesAdapter::StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) {
    // Both links are handed on and the platform chooses; PlatformAndroid opens the first and
    // ignores the second.
    PlatformControl::Instance()->StartStoreByIdentifier(linkAndroid, linkIOS);
}

void PlatformServicesAdapter::RegisterHeartAlarm() {
    // Like the other alarm requests below, this returns nothing, so the caller does not learn
    // whether an alarm was set.
    RiZadezadAlarm::RegisterHeartAlarm();
}

void PlatformServicesAdapter::RegisterDailyAlarm() {
    RiZadezadAlarm::RegisterDailyAlarm();
}

void PlatformServicesAdapter::RegisterTodayDailyGameAlarm() {
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
}

void PlatformServicesAdapter::RegisterSpinAlarm() {
    RiZadezadAlarm::RegisterSpinAlarm();
}

void PlatformServicesAdapter::RegisterComebackAlarm() {
    RiZadezadAlarm::RegisterComebackAlarm();
}
