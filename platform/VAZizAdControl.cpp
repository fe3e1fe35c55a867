/*
 * Starts the ad network once, decides whether advertisements are open for the run, and serves the
 * loaders with unit ids and requests. Init restores the stored switches, opens or closes
 * advertisements, registers the event listeners, reads the ad-unit resource and only then starts
 * the network; the answer returns on the main thread, where the first ads are requested. Events
 * that remove ads set a flag for this run and store it for the next. A separate gate,
 * _isCanShowAppOpenAd with the counter showAttempts_, holds the app-open ad back around
 * full-screen ads.
 */
#include "platform/VAZizAdControl.h"

#include <optional>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "engine/storage/JsonUtility.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaCoroutine.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdLoadAppOpen.h"
#include "platform/VAZizAdLoadBanner.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/pages/UIDLoading.h"

namespace GoogleMobAds {

namespace {

// Stored on the device across runs: under a renamed key, a switch that was already set would read
// as off again.
constexpr const char* kRemoveAdBannerKey = "remove_ad_banner";
constexpr const char* kRemoveAdInstKey = "remove_ad_inst";
constexpr const char* kRemoveAdRewardKey = "remove_ad_reward";
constexpr const char* kRemoveAdRewardInstKey = "remove_ad_reward_inst";
constexpr const char* kIsFeedbackKey = "is_feedback";

// How long after an interstitial or rewarded ad closed the app-open ad stays held back: the return from the
// full-screen ad is itself a return to the foreground.
constexpr float kAppOpenReopenDelay = 0.2f;

// A key that was never stored reads as 0, so each switch starts off; only the value 1 turns it on.
bool StoredSwitch(const char* key) {
    return engine::PreferenceStore::Instance().GetInt(key, 0) == 1;
}

void StoreSwitch(const char* key) {
    engine::PreferenceStore::Instance().SetInt(key, 1);
}

// The ad-unit resource, or null when it is missing, empty or not a record (the last one logged as an error).
std::unique_ptr<VAZizAdInfo> ReadAdInfo() {
    const std::string name = std::string(VAZizAdConfig::GG_AD_INFO_JSON_PATH) + engine::Resources::kSettingsExtension;
    const std::optional<std::string> text = engine::Resources::LoadText(name);
    if (!text || text->empty())
        return nullptr;
    // The reader fills the record in place, so after a failed read the whole record is dropped
    // rather than kept half filled.
    auto info = std::make_unique<VAZizAdInfo>();
    engine::JsonError error;
    if (!engine::JsonUtility::FromJsonOverwrite(*text, *info, &error)) {
        AppConfig::LogError(std::string(VAZizAdConfig::GG_AD_INFO_JSON_PATH) + " cannot be read (" + error.Describe() +
                            "); every ad unit id is " + VAZizAdConfig::DefaultAdId);
        return nullptr;
    }
    return info;
}

} // namespace

VAZizAdControl::VAZizAdControl() = default;

void VAZizAdControl::Init() {
    if (initCalled_) {
        AppConfig::LogWarning("VAZizAdControl.Init called again");
        return;
    }
    // Set before any work, so a second call is turned away even while the first is still running
    // or after the CLOSE branch has returned.
    initCalled_ = true;

    // Restored before IsRemoveAllAd is asked below, since that answer chooses between opening and
    // closing advertisements for this run.
    removeAdBanner = StoredSwitch(kRemoveAdBannerKey);
    removeAdInst = StoredSwitch(kRemoveAdInstKey);
    removeAdReward = StoredSwitch(kRemoveAdRewardKey);
    removeAdRewardInst = StoredSwitch(kRemoveAdRewardInstKey);
    isFeedback = StoredSwitch(kIsFeedbackKey);

    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        // A build without advertisements counts as started, so every show request runs its action at once.
        _hasInit = true;
        AdClose();
        UIDLoading::Close();
        // Returns before the listeners, the ad-unit resource and the network start, so a CLOSE
        // build uses none of them.
        return;
    }

    if (IsRemoveAllAd())
        AdClose();
    else
        AdOpen();

    EventManager::AddEventListener(
        EventKey::MOB_AD_BANNER_LOAD,
        EventManager::Listener::Method(this, &VAZizAdControl::OnMobAdBannerLoad, "OnMobAdBannerLoad"));
    EventManager::AddEventListener(
        EventKey::REMOVE_AD_BANNER,
        EventManager::Listener::Method(this, &VAZizAdControl::OnRemoveAdBanner, "OnRemoveAdBanner"));
    EventManager::AddEventListener(
        EventKey::REMOVE_AD_ALL, EventManager::Listener::Method(this, &VAZizAdControl::OnRemoveAdAll, "OnRemoveAdAll"));
    EventManager::AddEventListener(EventKey::GAME_FEEDBACK,
                                   EventManager::Listener::Method(this, &VAZizAdControl::OnFeedback, "OnFeedback"));

    // Has to come before InitTestDeviceIds, which takes the device list from this record. While
    // the record is null, GetAdUnitId answers with the default id.
    vaZizAdInfo = ReadAdInfo();

    engine::AdNetwork::SetiOSAppPauseOnBackground(true);
    engine::RequestConfiguration configuration;
    configuration.childDirected = engine::RequestConfiguration::ChildDirected::Unspecified;
    configuration.sameAppKeyEnabled = true;
    // The configuration is complete and handed over before Initialize, so the test devices are
    // known when the first ads are requested.
    if (VAZizAdConfig::IsEnableTestDevices())
        configuration.testDeviceIds = InitTestDeviceIds();
    engine::AdNetwork::SetRequestConfiguration(configuration);

    // The service may report from any thread: the report only travels to the main thread, where it is handled
    // unless this component is gone by then.
    engine::Ref<VAZizAdControl> self(this);
    engine::AdNetwork::Initialize([self](const engine::InitializationStatus& status) {
        // The status is captured by value because the reference belongs to the service's call,
        // which may have ended when the main thread gets here.
        engine::MainThreadQueue::Post([self, status] {
            if (VAZizAdControl* control = self.Get())
                control->HandleInitCompleteAction(status);
        });
    });
}

void VAZizAdControl::HandleInitCompleteAction(const engine::InitializationStatus& status) {
    if (_hasInit)
        return; // the service reports again when asked to start twice; the wrapper starts once
    if (AppConfig::IsDebug()) {
        for (const auto& [name, adapter] : status.adapters)
            AppConfig::LogTog("Adapter: " + name + (adapter.ready ? " is initialized." : " not ready."));
    }
    // Set before the event goes out, so a listener of MOB_AD_INIT that asks already finds the
    // wrapper started.
    _hasInit = true;
    EventManager::DispatchEvent(EventKey::MOB_AD_INIT);
    VAZizAdLoadBanner::Instance().ShowMobAd(engine::AdPosition::Bottom);
    VAZizAdLoadAppOpen::Instance().RequestLoadAdBackground();
    VAZizAdLoadInterstitial::Instance().RequestLoadAdBackground();
    VAZizAdLoadRewarded::Instance().RequestLoadAdBackground();
    AppConfig::LogTog(std::string("首次加载广告：广告开关：") + (VAZizAdConfig::IsEnableAds() ? "开" : "关"));
}

// The list starts with the simulator entry whatever the resource holds. Devices without an id are
// skipped, so one device with an id and one without give two entries in all.
std::vector<std::string> VAZizAdControl::InitTestDeviceIds() const {
    std::vector<std::string> ids{"SIMULATOR"};
    if (!vaZizAdInfo)
        return ids;
    const std::vector<KeyValueID>* devices = nullptr;
    switch (PlatformControl::CurrentPlatformType()) {
    case PlatformType::EDITOR:
    case PlatformType::ANDROID:
        devices = &vaZizAdInfo->testDeviceIdAnd;
        break;
    case PlatformType::IOS:
        devices = &vaZizAdInfo->testDeviceIdIOS;
        break;
    default:
        // A platform of NONE has no device list and keeps the simulator entry alone.
        return ids;
    }
    for (const KeyValueID& device : *devices) {
        if (device.id.empty())
            continue;
        ids.push_back(device.id);
        AppConfig::LogTog(device.name + "：" + device.id);
    }
    return ids;
}

// Gives a usable string in each case: the default id stands in for a missing resource, an unknown
// kind and an empty entry alike.
std::string VAZizAdControl::GetAdUnitId(GoogleMobAdType mobAdType) const {
    if (!vaZizAdInfo) {
        AppConfig::LogWarning("googleMobAdInfo is null");
        return VAZizAdConfig::DefaultAdId;
    }
    const UnitId* unitIds = nullptr;
    switch (mobAdType) {
    case GoogleMobAdType::Banner:
        unitIds = &vaZizAdInfo->bannerUnitIds;
        break;
    case GoogleMobAdType::Interstitial:
        unitIds = &vaZizAdInfo->interstitialUnitIds;
        break;
    case GoogleMobAdType::IntsRewarded:
        unitIds = &vaZizAdInfo->intsRewardedUnitIds;
        break;
    case GoogleMobAdType::Rewarded:
        unitIds = &vaZizAdInfo->rewardedUnitIds;
        break;
    case GoogleMobAdType::AppOpen:
        unitIds = &vaZizAdInfo->appOpenUnitIds;
        break;
    }
    // A kind outside the switch goes through the same platform choice with a record holding the
    // default id in all four places. That temporary may die at the end of the statement because
    // the id is returned by value.
    const std::string adId =
        unitIds != nullptr ? GetPlatformAdId(*unitIds) : GetPlatformAdId(UnitId(VAZizAdConfig::DefaultAdId));
    const std::string kind = GoogleMobAdTypeName(mobAdType);
    if (!adId.empty()) {
        AppConfig::LogTog("AdType: " + kind + "GetPlatformAdId：adId：" + adId);
        return adId;
    }
    AppConfig::LogWarning("AdType: " + kind + " adId is defaultAdId:" + VAZizAdConfig::DefaultAdId);
    return VAZizAdConfig::DefaultAdId;
}

// Build types other than RELEASE get the debug ids: iOS with DEBUG gives ios_debug, the editor
// with RELEASE gives and_release. An unknown platform gives an empty text, which GetAdUnitId
// replaces with the default id.
std::string VAZizAdControl::GetPlatformAdId(const UnitId& unitIds) const {
    const bool release = VAZizAdConfig::AdsType() == ::AdsType::RELEASE;
    switch (PlatformControl::CurrentPlatformType()) {
    case PlatformType::EDITOR:
    case PlatformType::ANDROID:
        return release ? unitIds.and_release : unitIds.and_debug;
    case PlatformType::IOS:
        return release ? unitIds.ios_release : unitIds.ios_debug;
    default:
        return "";
    }
}

// A given key replaces the standard keyword instead of joining it, so the request carries exactly
// one. The ad kind makes no difference.
engine::AdRequest VAZizAdControl::CreateAdRequest(GoogleMobAdType /*mobAdType*/, const std::string* key) const {
    engine::AdRequest request;
    request.keywords.push_back(key != nullptr ? *key : std::string(VAZizAdConfig::GG_AD_KEYWORD));
    return request;
}

void VAZizAdControl::DelayCanShowAppOpenAd() {
    if (_isCanShowAppOpenAd)
        return;
    // A show attempt that starts before the reopen is due closes the gate for itself: the reopen then belongs
    // to that attempt's own close.
    const int scheduledAt = showAttempts_;
    // Example: scheduled at count 3, the reopen runs if the count is still 3 after 0.2 seconds. If
    // another show attempt has raised it to 4, this one does nothing and the gate stays as that
    // attempt left it.
    ZendaCoroutine::Instance()->MethodDelay(engine::Delegate<>::Bind(this, "CanShowAppOpenAd",
                                                                     [this, scheduledAt] {
                                                                         if (showAttempts_ == scheduledAt)
                                                                             CanShowAppOpenAd();
                                                                     }),
                                            kAppOpenReopenDelay);
}

void VAZizAdControl::CanShowAppOpenAd() {
    _isCanShowAppOpenAd = true;
}

// Only closing the gate counts as a show attempt. Opening it leaves the counter alone, so it does
// not cancel a reopen already scheduled.
void VAZizAdControl::IsCanShowAppOpenAd(bool value) {
    if (!value)
        ++showAttempts_;
    _isCanShowAppOpenAd = value;
}

// Acts on the return to the foreground only. The ad needs advertisements open, the network started
// and the gate open; the gate is what keeps the return from a full-screen ad from bringing up a
// second one.
void VAZizAdControl::OnApplicationPause(bool paused) {
    if (paused)
        return;
    if (VAZizAdConfig::IsEnableAds() && _isCanShowAppOpenAd && _hasInit)
        VAZizAdLoadAppOpen::Instance().ShowAppPauseAd();
}

void VAZizAdControl::ShowAdInspector() {
    engine::AdNetwork::OpenAdInspector([](const engine::AdError* error) {
        if (error == nullptr)
            return;
        // The text is copied out here because the posted task can run after this callback has
        // ended; an error without a message gives an empty text.
        const std::string message = error->message.value_or("");
        engine::MainThreadQueue::Post(
            [message] { AppConfig::LogWarning("AdInspectorError 打开广告检查器错误：" + message); });
    });
}

// The setting changes before the event is sent, here and in AdClose, so a listener sees the same
// value in the event and in VAZizAdConfig.
void VAZizAdControl::AdOpen() {
    VAZizAdConfig::SetIsEnableAds(true);
    EventManager::DispatchEvent(EventKey::MOB_AD_ENABLE_STATUS, engine::Variant(true));
}

void VAZizAdControl::AdClose() {
    VAZizAdConfig::SetIsEnableAds(false);
    EventManager::DispatchEvent(EventKey::MOB_AD_ENABLE_STATUS, engine::Variant(false));
}

void VAZizAdControl::OnMobAdBannerLoad(EventMessageArgs* /*args*/) {
    isAdBannerLoad = true;
}

// The argument is unused, which lets OnRemoveAdAll pass on its own. The flag and the stored switch
// are set before the banner on screen is destroyed.
void VAZizAdControl::OnRemoveAdBanner(EventMessageArgs* /*args*/) {
    removeAdBanner = true;
    StoreSwitch(kRemoveAdBannerKey);
    VAZizAdLoadBanner::Instance().CloseDestroy();
}

void VAZizAdControl::OnRemoveAdAll(EventMessageArgs* args) {
    // Advertisements stay open: the app-open ad, which has no switch of its own, goes on until the next start.
    OnRemoveAdBanner(args);
    // The flags take effect in this run; the stored copies let the next Init find the kinds
    // removed and decide whether to open advertisements at all.
    removeAdInst = true;
    removeAdReward = true;
    removeAdRewardInst = true;
    StoreSwitch(kRemoveAdInstKey);
    StoreSwitch(kRemoveAdRewardKey);
    StoreSwitch(kRemoveAdRewardInstKey);
}

// Kept like the removal switches: the flag for this run, the stored value for Init to restore in
// the next.
void VAZizAdControl::OnFeedback(EventMessageArgs* /*args*/) {
    isFeedback = true;
    StoreSwitch(kIsFeedbackKey);
}

} // namespace GoogleMobAds
