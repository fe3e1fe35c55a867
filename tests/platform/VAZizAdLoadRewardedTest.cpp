#include "platform/VAZizAdLoadRewarded.h"

#include "engine/storage/StoragePaths.h"
#include "platform/Test.h"
#include "scene_framework/pages/PageLayouts.h"
#include "scene_framework/pages/TTUIPage.h"
#include "scene_framework/pages/TTUIRoot.h"
#include "scene_framework/pages/UIDLoading.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadRewarded;

class VAZizAdLoadRewardedTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        VAZizAdLoadRewarded::ResetInstance();
        TTUIPage::Reset();
        TTUIRoot::Reset();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        BuildUIRoot();
    }
    void TearDown() override {
        TTUIPage::Reset();
        TTUIRoot::Reset();
        VAZizAdLoadRewarded::ResetInstance();
        PlatformFixture::TearDown();
    }
    // The wrapper started and the device online, as after the director's first connected report.
    void StartServices() {
        PlatformControl::Instance()->RegisterNetworkChange([](bool) {});
        VAZizAdControl::Instance()->Init();
        engine::Engine::Step(2);
        ASSERT_TRUE(VAZizAdControl::Instance()->hasInit);
        ASSERT_TRUE(PlatformControl::Instance()->IsNetConnect());
    }
    void Show() {
        ::Test::SetOnNoRewardAdClosed(VAZizAdLoadRewarded::Instance(), [this] { ++noRewardCalls; }).ShowMobAd([this] {
            ++rewards;
        });
    }
    int rewards = 0;
    int noRewardCalls = 0;
};

TEST_F(VAZizAdLoadRewardedTest, TheRewardRunsOnceAfterTheVideoWasWatched) {
    StartServices();
    Show();
    EXPECT_EQ(rewards, 0) << "not before the video";
    EXPECT_TRUE(VAZizAdLoadRewarded::Instance().isLoading);
    engine::Engine::Step(5);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().isLoading);
    EXPECT_FALSE(UIDLoading::isShowing());
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().OnNoRewardAdClosed) << "callbacks cleared after the video";
}

TEST_F(VAZizAdLoadRewardedTest, AVideoClosedEarlyGivesNoReward) {
    StartServices();
    engine::AdNetwork::SetRewardedOutcome(engine::AdNetwork::RewardedOutcome::ClosedEarly);
    Show();
    engine::Engine::Step(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().isLoading);
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().OnNoRewardAdClosed);
}

TEST_F(VAZizAdLoadRewardedTest, WithoutAStartedWrapperOrANetworkTheRewardIsDropped) {
    Show(); // not started
    PlatformControl::Instance()->RegisterNetworkChange([](bool) {});
    VAZizAdControl::Instance()->Init();
    engine::DeviceBridge::SetConnected(false);
    engine::Engine::Step(3);
    ASSERT_TRUE(VAZizAdControl::Instance()->hasInit);
    Show(); // offline
    engine::Engine::Step(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().isLoading);
    EXPECT_EQ(engine::AdNetwork::IsRewardedLoaded(), true) << "the preloaded video stays for a later request";
}

TEST_F(VAZizAdLoadRewardedTest, ClosedAdsRewardAtOnce) {
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    VAZizAdControl::Instance()->Init();
    Show();
    EXPECT_EQ(rewards, 1);
}

TEST_F(VAZizAdLoadRewardedTest, ClosedAdsRewardAtOnceEvenBeforeTheWrapperStarted) {
    VAZizAdConfig::SetAdsType(AdsType::CLOSE);
    Show();
    EXPECT_EQ(rewards, 1);
}

TEST_F(VAZizAdLoadRewardedTest, AdsSwitchedOffBeforeTheWrapperStartedDropTheReward) {
    VAZizAdConfig::SetIsEnableAds(false);
    Show();
    EXPECT_EQ(rewards, 0);
    StartServices();
    Show();
    EXPECT_EQ(rewards, 1) << "once started, switched-off ads reward at once";
}

TEST_F(VAZizAdLoadRewardedTest, AFailedLoadClosesTheWindowWithoutAReward) {
    StartServices();
    engine::AdNetwork::Reset(); // the preloaded video gone; the next loads fail
    engine::AdNetwork::Initialize({});
    engine::AdNetwork::SetRewardedLoadFails(true);
    Show();
    engine::Engine::Step(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(VAZizAdLoadRewarded::Instance().isLoading);
    EXPECT_FALSE(UIDLoading::isShowing());
}

} // namespace
