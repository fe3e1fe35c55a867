#include "platform/VAZizAdLoadInterstitial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "platform/AdControll.h"
#include "platform/IAdGuide.h"
#include "platform/IAdPlayScene.h"
#include "platform/Test.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadInterstitial;

class VAZizAdLoadInterstitialTest : public PlatformPagesFixture {
protected:
    void SetUp() override {
        PlatformPagesFixture::SetUp();
        VAZizAdLoadInterstitial::ResetInstance();
        AdControll::ResetStatics();
    }
    void TearDown() override {
        AdControll::ResetStatics();
        VAZizAdLoadInterstitial::ResetInstance();
        PlatformPagesFixture::TearDown();
    }
    // The wrapper started, as after the director's first connected network report.
    void StartServices() {
        control->RegisterNetworkChange([](bool) {});
        VAZizAdControl::Instance()->Init();
        engine::Engine::Step(2);
        ASSERT_TRUE(VAZizAdControl::Instance()->HasInit());
    }
    void Show() {
        auto& loader = VAZizAdLoadInterstitial::Instance();
        ::Test::SetOnFailedToShowEvent(loader, [this] { ++failedToShow; });
        ::Test::SetOnFailedToLoadEvent(loader, [this] { ++failedToLoad; }).ShowMobAd([this] { ++closed; });
    }
    int closed = 0;
    int failedToLoad = 0;
    int failedToShow = 0;
};

TEST_F(VAZizAdLoadInterstitialTest, EachShowRequestEndsAsItsCaseSays) {
    struct Case {
        const char* name;
        AdsType adsType;
        bool started;
        bool adsOn;
        bool online;
        int closedInCall;
        int closedLater;
        int failedToLoad;
        bool slotsKept;
    };
    const Case cases[] = {
        // A build without advertisements never starts the wrapper: the action must not wait for it.
        {"closed build, not started", AdsType::CLOSE, false, true, true, 1, 1, 0, true},
        {"not started", AdsType::DEBUG, false, true, true, 0, 0, 0, true},
        {"not started, ads off", AdsType::DEBUG, false, false, true, 0, 0, 0, true},
        {"ads off", AdsType::DEBUG, true, false, true, 1, 1, 0, true},
        {"offline", AdsType::DEBUG, true, true, false, 0, 0, 1, false},
        {"online", AdsType::DEBUG, true, true, true, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        ResetAll();
        ResetPages();
        BuildUIRoot();
        VAZizAdLoadInterstitial::ResetInstance();
        closed = failedToLoad = failedToShow = 0;
        control = PlatformControl::Instance();
        if (c.started)
            StartServices();
        VAZizAdConfig::SetAdsType(c.adsType);
        VAZizAdConfig::SetIsEnableAds(c.adsOn);
        engine::DeviceBridge::SetConnected(c.online);
        engine::Engine::Step(2);
        Show();
        EXPECT_EQ(closed, c.closedInCall) << c.name;
        engine::Engine::Step(3);
        const auto& loader = VAZizAdLoadInterstitial::Instance();
        EXPECT_EQ(closed, c.closedLater) << c.name;
        EXPECT_EQ(failedToLoad, c.failedToLoad) << c.name;
        EXPECT_EQ(failedToShow, 0) << c.name;
        EXPECT_FALSE(loader.isLoading) << c.name;
        EXPECT_EQ(static_cast<bool>(loader.OnAdFailedToLoadEvent), c.slotsKept) << c.name;
    }
}

TEST_F(VAZizAdLoadInterstitialTest, ARequestWhileAnAttemptRunsIsDroppedAndTheNextOneIsServed) {
    StartServices();
    Show();
    EXPECT_TRUE(VAZizAdLoadInterstitial::Instance().isLoading);
    int second = 0;
    VAZizAdLoadInterstitial::Instance().ShowMobAd([&second] { ++second; });
    engine::Engine::Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(second, 0);
    VAZizAdLoadInterstitial::Instance().ShowMobAd([&second] { ++second; });
    engine::Engine::Step(2);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().isLoading);
}

TEST_F(VAZizAdLoadInterstitialTest, AnAttemptOfALoaderResetMeanwhileRunsNothing) {
    StartServices();
    Show();
    VAZizAdLoadInterstitial::ResetInstance();
    engine::Engine::Step(2);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().isLoading);
}

struct FakeGuide : IAdGuide {
    bool complete = false;
    int shows = 0;
    bool IsGuideComplete() override { return complete; }
    void Show() override { ++shows; }
};

struct FakePlayScene : IAdPlayScene {
    int rewards = 0;
    void Reward() override { ++rewards; }
};

class AdControllTest : public VAZizAdLoadInterstitialTest {
protected:
    void SetUp() override {
        VAZizAdLoadInterstitialTest::SetUp();
        helper = engine::GameObject::Create("AdControll")->AddComponent<AdControll>();
        ASSERT_EQ(AdControll::instance(), helper);
    }
    AdControll* helper = nullptr;
};

TEST_F(AdControllTest, TheIncompleteGuideTakesThePlaceOfTheInterstitialOnTheWayToTheLevelSelect) {
    StartServices();
    FakeGuide guide;
    helper->guide = &guide;
    helper->ShowInterstLevelScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().isLoading) << "no interstitial";

    guide.complete = true;
    helper->ShowInterstLevelScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_TRUE(VAZizAdLoadInterstitial::Instance().isLoading);
    engine::Engine::Step(2);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().isLoading);

    // After a daily level the guide is not asked.
    guide.complete = false;
    helper->ShowInterstDailyScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_TRUE(VAZizAdLoadInterstitial::Instance().isLoading);
}

TEST_F(AdControllTest, ItSetsItsFollowUpAsBothFailureActions) {
    // Not started: the request is dropped and the failure slots the caller set stay set.
    helper->ShowInterstDailyScene();
    const auto& loader = VAZizAdLoadInterstitial::Instance();
    EXPECT_TRUE(loader.OnAdFailedToLoadEvent);
    EXPECT_TRUE(loader.OnAdFailedToShow);
    EXPECT_FALSE(loader.isLoading);
}

TEST_F(AdControllTest, TheContinueVideoRewardReachesThePlaySceneOnlyWhenOneIsSet) {
    helper->ShowAd_RewardFreeShuffleVideo();
    FakePlayScene scene;
    helper->playSceneHandler = &scene;
    helper->ShowAd_RewardFreeShuffleVideo();
    EXPECT_EQ(scene.rewards, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdControll: no play scene to take the free shuffle"), lines.end());
}

} // namespace
