/*
 * Checks how the advertisement wrapper starts, which unit ids and test devices it takes from its
 * JSON resource, how ads are switched off, and when an app-open ad may show. Init reads the
 * resource and asks the service to start; the service reports back on a later frame, and only then
 * does the wrapper count as started and raise MOB_AD_INIT. Closed ads skip the service entirely.
 * Settings such as the ads type, the assets root and the test-device switch therefore have to be
 * in place before Init. Interstitial and rewarded ads share one gate with the app-open ad, which
 * the last tests drive by moving engine time.
 */
#include "platform/VAZizAdControl.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "scene_framework/pages/UIDLoading.h"
#include "tests/platform/AdWrapperFixture.h"
#include "tests/support/TempDir.h"

namespace {

using GoogleMobAds::GoogleMobAdType;
using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadAppOpen;
using GoogleMobAds::VAZizAdLoadBanner;

class VAZizAdControlTest : public AdWrapperFixture {
protected:
    void ListenForStart() {
        // Besides counting, the listener notes HasInit at the moment of the event, so a test can
        // tell that the state is set before listeners hear of it.
        EventManager::AddEventListener(
            EventKey::MOB_AD_INIT, EventManager::Listener::Bind(this, owner_, "OnAdInit", [this](EventMessageArgs*) {
                ++adInitEvents_;
                startedWhenRaised_ = VAZizAdControl::Instance()->HasInit();
            }));
    }
    // The ad-unit resource of this test: `text` in a fresh assets folder of its own, or no resource at all.
    void UseAdInfo(const std::optional<std::string>& text) {
        // emplace destroys the folder of an earlier case before making the new one, so no old
        // resource can be picked up.
        adInfoFolder_.emplace("bt-ad-info");
        // No text means no file, while an empty text still creates an empty file; the resource
        // test needs both cases.
        if (text)
            std::ofstream(*adInfoFolder_ / "gg_mob_ad_info.json") << *text;
        engine::StoragePaths::SetAssetsRoot(adInfoFolder_->Str());
    }
    // Init with the service's start held: the resource is read, nothing else happens.
    static VAZizAdControl* InitHeld() {
        // The hold has to be set before Init, since Init is what asks the service to start.
        engine::AdNetwork::SetHoldStart(true);
        VAZizAdControl* manager = VAZizAdControl::Instance();
        manager->Init();
        return manager;
    }

    // Owns the folder until the next UseAdInfo or the end of the test, so it exists while Init
    // reads from it.
    std::optional<TempDir> adInfoFolder_;
    int adInitEvents_ = 0;
    bool startedWhenRaised_ = false;
};

// The service reports its start on a later frame, and the wrapper starts once per run.
TEST_F(VAZizAdControlTest, TheReadyReportRaisesMobAdInitOnceOnALaterFrame) {
    ListenForStart();
    VAZizAdControl* manager = VAZizAdControl::Instance();
    manager->Init();
    // Even without a hold, Init returns before the service has reported.
    EXPECT_FALSE(manager->HasInit());
    engine::Engine::Step(1);
    EXPECT_TRUE(manager->HasInit());
    EXPECT_EQ(adInitEvents_, 1);
    EXPECT_TRUE(startedWhenRaised_);

    // The second call must not reach the service again; it only logs.
    manager->Init(); // once per run
    engine::Engine::Step(3);
    EXPECT_EQ(adInitEvents_, 1);
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
    EXPECT_EQ(LinesWith("VAZizAdControl.Init called again"), 1);
}

TEST_F(VAZizAdControlTest, AHeldServiceKeepsTheWrapperUnstarted) {
    ListenForStart();
    engine::AdNetwork::SetHoldStart(true);
    VAZizAdControl::Instance()->Init();
    // However many frames pass, a held service leaves HasInit false, as the wrapper does not give
    // up waiting and call itself started.
    engine::Engine::Step(5);
    EXPECT_FALSE(VAZizAdControl::Instance()->HasInit());
    engine::AdNetwork::ReleaseStart();
    engine::Engine::Step(1);
    EXPECT_TRUE(VAZizAdControl::Instance()->HasInit());
    EXPECT_EQ(adInitEvents_, 1);
}

TEST_F(VAZizAdControlTest, AServiceWithAStartLengthReportsAfterThatManyFrames) {
    ListenForStart();
    engine::AdNetwork::SetStartFrames(4);
    VAZizAdControl::Instance()->Init();
    // With a length of 4, three frames bring no event and the fourth brings exactly one.
    engine::Engine::Step(3);
    EXPECT_EQ(adInitEvents_, 0);
    engine::Engine::Step(1);
    EXPECT_EQ(adInitEvents_, 1);
}

TEST_F(VAZizAdControlTest, ClosedAdsCountAsStartedAtOnceAndRaiseNothing) {
    ListenForStart();
    int bannerEvents = 0;
    Listen(EventKey::MOB_AD_BANNER_LOAD, bannerEvents);
    // The window is opened first so that its closing can be seen as an effect of Init.
    UIDLoading::Show("Loading", 100.0f);
    ASSERT_TRUE(UIDLoading::isShowing());
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    VAZizAdControl::Instance()->Init();
    // No frame has run since Init, so the started state was set inside the call.
    EXPECT_TRUE(VAZizAdControl::Instance()->HasInit());
    EXPECT_FALSE(VAZizAdConfig::IsEnableAds());
    EXPECT_FALSE(UIDLoading::isShowing()) << "the director's loading window does not wait for advertisements";
    // Frames before and after a return to the foreground give a late event or an app-open load its
    // chance to appear before the checks for none.
    engine::Engine::Step(2);
    ReturnToForeground();
    engine::Engine::Step(2);
    EXPECT_EQ(adInitEvents_, 0);
    EXPECT_EQ(bannerEvents, 0);
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 0);
    EXPECT_FALSE(VAZizAdLoadBanner::Instance().BannerView());
    EXPECT_FALSE(VAZizAdLoadAppOpen::Instance().IsLoading());
    EXPECT_FALSE(VAZizAdLoadAppOpen::Instance().AppOpenAd());
}

TEST_F(VAZizAdControlTest, WithEveryAdKindSwitchedOffTheServiceStartsButNothingShows) {
    // The switches are read from the preferences, so they are written before the ads start; all
    // four together make IsRemoveAllAd true.
    for (const char* key : {"remove_ad_banner", "remove_ad_inst", "remove_ad_reward", "remove_ad_reward_inst"})
        engine::PreferenceStore::Instance().SetInt(key, 1);
    ListenForStart();
    StartAds();
    VAZizAdControl* manager = VAZizAdControl::Instance();
    EXPECT_TRUE(manager->IsRemoveAllAd());
    EXPECT_FALSE(VAZizAdConfig::IsEnableAds());
    EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1);
    EXPECT_EQ(adInitEvents_, 1);
    EXPECT_TRUE(manager->IsAdBannerLoad()) << "the banner loader still announces its first result";
    EXPECT_FALSE(VAZizAdLoadBanner::Instance().BannerView());

    ReturnToForeground();
    engine::Engine::Step(2);
    const auto& appOpen = VAZizAdLoadAppOpen::Instance();
    EXPECT_FALSE(appOpen.IsLoading()) << "the app-open ad has no switch of its own: closed ads stop it";
    EXPECT_FALSE(appOpen.AppOpenAd());
    EXPECT_FALSE(engine::AdNetwork::IsFullScreenAdShowing());
}

TEST_F(VAZizAdControlTest, RemovingAllAdsDuringARunDestroysTheBannerButKeepsAppOpenAds) {
    StartAds();
    auto& banner = VAZizAdLoadBanner::Instance();
    // The test holds its own reference, so it can still ask the view whether it was destroyed
    // after the wrapper has let go of it.
    const std::shared_ptr<engine::BannerView> view = banner.BannerView();
    ASSERT_TRUE(view);
    ASSERT_TRUE(banner.IsAlreadyLoaded());
    ASSERT_TRUE(VAZizAdLoadAppOpen::Instance().AppOpenAd()) << "preloaded at the start";

    // The checks follow without a frame between, so both events have to take effect during the
    // dispatch.
    EventManager::DispatchEvent(EventKey::REMOVE_AD_ALL);
    EventManager::DispatchEvent(EventKey::GAME_FEEDBACK);
    VAZizAdControl* manager = VAZizAdControl::Instance();
    EXPECT_FALSE(banner.BannerView());
    EXPECT_TRUE(view->IsDestroyed());
    EXPECT_TRUE(manager->IsRemoveAllAd());
    EXPECT_TRUE(manager->IsFeedback());
    // Removal during a run leaves ads enabled as a whole, unlike a start with the four switches
    // already set. That is why the app-open ad below can still show.
    EXPECT_TRUE(VAZizAdConfig::IsEnableAds());
    // The choice also has to reach the preferences, where the next start finds it.
    for (const char* key :
         {"remove_ad_banner", "remove_ad_inst", "remove_ad_reward", "remove_ad_reward_inst", "is_feedback"})
        EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(key), 1) << key;

    ReturnToForeground();
    EXPECT_FALSE(VAZizAdLoadAppOpen::Instance().IsAdLoadFeedback()) << "the app-open ad shows";
    engine::Engine::Step(1);
    EXPECT_TRUE(engine::AdNetwork::IsFullScreenAdShowing());
}

TEST_F(VAZizAdControlTest, TheUnitIdFollowsThePlatformTypeAndTheBuildType) {
    VAZizAdControl* manager = InitHeld();
    ASSERT_NE(manager->AdInfo(), nullptr) << "the shipped resource";
    struct Case {
        PlatformType platform;
        AdsType adsType;
        const char* banner;
    };
    // EDITOR uses the Android ids, and a platform without ids of its own gets "unused".
    const Case cases[] = {
        {PlatformType::EDITOR, AdsType::DEBUG, "bt-and-debug-banner"},
        {PlatformType::EDITOR, AdsType::RELEASE, "bt-and-release-banner"},
        {PlatformType::ANDROID, AdsType::DEBUG, "bt-and-debug-banner"},
        {PlatformType::ANDROID, AdsType::RELEASE, "bt-and-release-banner"},
        {PlatformType::IOS, AdsType::DEBUG, "bt-ios-debug-banner"},
        {PlatformType::IOS, AdsType::RELEASE, "bt-ios-release-banner"},
        {PlatformType::NONE, AdsType::RELEASE, "unused"},
    };
    for (const Case& c : cases) {
        // Platform and ads type change after Init, so this passes only if GetAdUnitId looks at
        // both on each call and keeps no earlier result.
        PlatformControl::SetPlatformTypeForTests(c.platform);
        VAZizAdConfig::SetAdsType(c.adsType);
        EXPECT_EQ(manager->GetAdUnitId(GoogleMobAdType::Banner), c.banner)
            << static_cast<int>(c.platform) << "/" << static_cast<int>(c.adsType);
    }
    // Of the rows above only the NONE one falls back to the default, hence a single warning.
    EXPECT_EQ(LinesWith("TavenorWarning：AdType: Banner adId is defaultAdId:unused"), 1);

    // Every kind of the shipped resource has its own id in each of the four places.
    std::vector<std::string> ids;
    // Two platforms, two build types and five kinds give 20 ids to compare.
    for (PlatformType platform : {PlatformType::ANDROID, PlatformType::IOS})
        for (AdsType adsType : {AdsType::DEBUG, AdsType::RELEASE})
            for (int kind = 1; kind <= 5; ++kind) {
                PlatformControl::SetPlatformTypeForTests(platform);
                VAZizAdConfig::SetAdsType(adsType);
                ids.push_back(manager->GetAdUnitId(static_cast<GoogleMobAdType>(kind)));
            }
    // std::unique only finds equal neighbours, so the ids are sorted first; it returns the end
    // only if no two are the same.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "unused"), 0);

    PlatformControl::SetPlatformTypeForTests(PlatformType::ANDROID);
    // The value 9 has no name in the enumeration, so the log line prints the number where it would
    // print a name such as Banner.
    EXPECT_EQ(manager->GetAdUnitId(static_cast<GoogleMobAdType>(9)), "unused") << "a kind outside the enumeration";
    EXPECT_EQ(LinesWith("TavenorTog：AdType: 9GetPlatformAdId：adId：unused"), 1);
}

TEST_F(VAZizAdControlTest, AnUnusableResourceLeavesEveryUnitIdUnusedAndTheStartGoesOn) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool read;
        const char* debugBanner;
        const char* releaseBanner;
        const char* line;
    };
    // The read flag tells a resource that could not be used from one that was read but lacks an
    // entry. With only "and_release" present, the debug id is "unused" and the release id is "r".
    // Unknown keys are ignored and do not spoil the known ones beside them.
    const Case cases[] = {
        {"missing", std::nullopt, false, "unused", "unused", "TavenorWarning：googleMobAdInfo is null"},
        {"empty", "", false, "unused", "unused", "TavenorWarning：googleMobAdInfo is null"},
        {"unparsable", R"({"bannerUnitIds": {"and_debug": )", false, "unused", "unused",
         "TavenorError：gg_mob_ad_info cannot be read"},
        {"not an object", R"(["bt-and-debug-banner"])", false, "unused", "unused",
         "TavenorError：gg_mob_ad_info cannot be read"},
        {"a kind lacking a key", R"({"bannerUnitIds": {"and_release": "r"}})", true, "unused", "r",
         "TavenorWarning：AdType: Banner adId is defaultAdId:unused"},
        {"unknown keys", R"({"bannerUnitIds": {"and_debug": "d", "and_beta": "b"}, "extra": [1]})", true, "d", "unused",
         "TavenorTog：AdType: BannerGetPlatformAdId：adId：d"},
    };
    for (const Case& c : cases) {
        ResetCase();
        // The new assets root is set after ResetCase and before Init, which reads the resource.
        UseAdInfo(c.text);
        VAZizAdControl* manager = InitHeld();
        EXPECT_EQ(manager->AdInfo() != nullptr, c.read) << c.name;
        // The service is asked to start even when there is no usable resource.
        EXPECT_EQ(engine::AdNetwork::initializeCalls(), 1) << c.name;
        EXPECT_EQ(manager->GetAdUnitId(GoogleMobAdType::Banner), c.debugBanner) << c.name;
        // Checked before the switch to RELEASE, so the line comes from Init or the debug lookup;
        // it may be logged more than once.
        EXPECT_GE(LinesWith(c.line), 1) << c.name;
        VAZizAdConfig::SetAdsType(AdsType::RELEASE);
        EXPECT_EQ(manager->GetAdUnitId(GoogleMobAdType::Banner), c.releaseBanner) << c.name;
    }
}

TEST_F(VAZizAdControlTest, TestDevicesFollowTheSimulatorAndSkipEmptyIds) {
    UseAdInfo(R"({"testDeviceIdAnd": [{"name": "pixel", "id": "and-1"}, {"name": "blank", "id": ""},
                                      {"name": "tab", "id": "and-2"}],
                  "testDeviceIdIOS": [{"name": "phone", "id": "ios-1"}]})");
    // The ids are handed to the service during Init, so the switch has to be on by then.
    VAZizAdConfig::SetIsEnableTestDevices(true);
    VAZizAdControl* manager = InitHeld();
    using Ids = std::vector<std::string>;
    const engine::RequestConfiguration configuration = engine::AdNetwork::GetRequestConfiguration();
    // The simulator entry comes first, then the ids in resource order; the entry with the empty id
    // is left out and, as checked below, not logged either.
    EXPECT_EQ(configuration.testDeviceIds, (Ids{"SIMULATOR", "and-1", "and-2"})) << "ANDROID, registered at Init";
    EXPECT_TRUE(configuration.sameAppKeyEnabled);
    EXPECT_EQ(configuration.childDirected, engine::RequestConfiguration::ChildDirected::Unspecified);
    EXPECT_EQ(LinesWith("TavenorTog：pixel：and-1"), 1);
    EXPECT_EQ(LinesWith("blank"), 0);

    // EDITOR shares the Android list, and NONE is left with the simulator alone.
    const std::pair<PlatformType, Ids> cases[] = {
        {PlatformType::EDITOR, {"SIMULATOR", "and-1", "and-2"}},
        {PlatformType::IOS, {"SIMULATOR", "ios-1"}},
        {PlatformType::NONE, {"SIMULATOR"}},
    };
    for (const auto& [platform, expected] : cases) {
        PlatformControl::SetPlatformTypeForTests(platform);
        EXPECT_EQ(manager->InitTestDeviceIds(), expected) << static_cast<int>(platform);
    }

    // Without the switch no test device is registered.
    ResetCase();
    // The resource does hold an id, so the empty list is due to the switch; even the simulator
    // entry is missing then.
    UseAdInfo(R"({"testDeviceIdAnd": [{"name": "pixel", "id": "and-1"}]})");
    InitHeld();
    EXPECT_TRUE(engine::AdNetwork::GetRequestConfiguration().testDeviceIds.empty());
}

// An interstitial or rewarded show attempt closes the app-open gate; its close reopens it 0.2 s later. The first
// frame after a return to the foreground lasts one frame whatever the clock says, so each return is followed by
// that frame before time is moved on.
TEST_F(VAZizAdControlTest, AReturnWithinTwoTenthsOfASecondOfAnAdsCloseShowsNoAppOpenAd) {
    StartAds();
    VAZizAdControl* manager = VAZizAdControl::Instance();
    const auto& appOpen = VAZizAdLoadAppOpen::Instance();
    ASSERT_TRUE(appOpen.AppOpenAd());

    manager->IsCanShowAppOpenAd(false);
    ReturnToForeground();
    engine::Engine::Step(1);
    // IsAdLoadFeedback is true when the return was refused an app-open ad and false when it was
    // allowed one.
    EXPECT_TRUE(appOpen.IsAdLoadFeedback()) << "an attempt is under way";
    // Starts the 0.2 s wait; the gate is still closed when this call returns.
    manager->DelayCanShowAppOpenAd();
    engine::Engine::Advance(0.1);
    ReturnToForeground();
    engine::Engine::Step(1);
    EXPECT_TRUE(appOpen.IsAdLoadFeedback()) << "0.1 s after the close";
    // Together with the 0.1 s above this makes at least 0.3 s, past the 0.2 s wait.
    engine::Engine::Advance(0.2);
    ReturnToForeground();
    EXPECT_FALSE(appOpen.IsAdLoadFeedback()) << "0.3 s after the close";
}

TEST_F(VAZizAdControlTest, AnAttemptStartedBeforeTheReopenKeepsTheGateClosedUntilItsOwnClose) {
    StartAds();
    VAZizAdControl* manager = VAZizAdControl::Instance();
    const auto& appOpen = VAZizAdLoadAppOpen::Instance();

    manager->IsCanShowAppOpenAd(false);
    // This reopen is due at 0.2 s. The second attempt begins at 0.1 s, and the clock then moves on
    // to 0.3 s, so the reopen falls due while that attempt is under way and must have no effect.
    manager->DelayCanShowAppOpenAd();
    engine::Engine::Advance(0.1);
    manager->IsCanShowAppOpenAd(false); // a second attempt, 0.1 s after the first one's close
    engine::Engine::Advance(0.2);
    EXPECT_FALSE(manager->CanShowAppOpenAdNow()) << "the first close's reopen came during the second attempt";
    ReturnToForeground();
    engine::Engine::Step(1);
    EXPECT_TRUE(appOpen.IsAdLoadFeedback());

    // Only the close of the second attempt starts a wait that opens the gate, and 0.3 s is enough
    // for it.
    manager->DelayCanShowAppOpenAd();
    engine::Engine::Advance(0.3);
    EXPECT_TRUE(manager->CanShowAppOpenAdNow());
    ReturnToForeground();
    EXPECT_FALSE(appOpen.IsAdLoadFeedback());
}

} // namespace
