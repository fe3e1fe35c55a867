// The interstitial loader's close order and the play scene's ad helper. The show-request outcomes the loader shares
// with the rewarded loaders are tested with theirs.
#include "platform/VAZizAdLoadInterstitial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "platform/AdControll.h"
#include "platform/IAdGuide.h"
#include "platform/IAdPlayScene.h"
#include "tests/platform/AdLoaderFixture.h"

namespace {

using engine::AdNetwork;
using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadInterstitial;
using Script = engine::AdNetwork::Script;

// Drives the interstitial loader and the scene-side ad helper against scripted ads, with fakes in
// place of the guide and the play scene. This fixture clears the helper's statics before and after
// a test, so no instance leaks from one test to the next. The derived fixture then creates a fresh
// helper on a game object. A test scripts the network first, starts the wrapper, makes a request
// and moves time on with Wait, since the results of a show arrive on later frames.
class VAZizAdLoadInterstitialTest : public AdLoaderFixture {
protected:
    void SetUp() override {
        AdLoaderFixture::SetUp();
        AdControll::ResetStatics();
    }
    void TearDown() override {
        AdControll::ResetStatics();
        AdLoaderFixture::TearDown();
    }
};

TEST_F(VAZizAdLoadInterstitialTest, OnTheCloseTheLoaderIsFreeAndTheNextAdLoadingBeforeTheActionRuns) {
    AdNetwork::SetScripted(engine::AdKind::Interstitial, ScriptWith([](Script& s) { s.showSeconds = 1.0f; }));
    StartAds();
    auto& loader = VAZizAdLoadInterstitial::Instance();
    const engine::AdSender shown = loader.InterstitialAd();
    bool freeWhenRun = false;
    bool nextLoading = false;
    // The action only records what it sees. Checking after Wait could not tell whether the loader
    // was freed and the next ad requested before the action ran or after it.
    loader.ShowMobAd([&] {
        freeWhenRun = !loader.IsLoading();
        nextLoading = loader.InterstitialAd() != nullptr && engine::AdSender(loader.InterstitialAd()) != shown;
    });
    EXPECT_FALSE(VAZizAdControl::Instance()->CanShowAppOpenAdNow()) << "no app-open ad during the attempt";
    // The show lasts 1.0 s, so 1.2 s takes the test past the close, and the further 0.3 s below
    // takes it past the delay of the gate.
    Wait(1.2);
    EXPECT_TRUE(freeWhenRun);
    EXPECT_TRUE(nextLoading);
    EXPECT_FALSE(loader.OnAdClosedEvent) << "every slot cleared";
    Wait(0.3);
    EXPECT_TRUE(VAZizAdControl::Instance()->CanShowAppOpenAdNow()) << "the gate reopens 0.2 s after the close";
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
        // The component is added after the base SetUp has cleared the statics, so the instance
        // checked below is the one made here.
        helper = engine::GameObject::Create("AdControll")->AddComponent<AdControll>();
        ASSERT_EQ(AdControll::instance(), helper);
    }
    AdControll* helper = nullptr;
};

TEST_F(AdControllTest, TheIncompleteGuideTakesThePlaceOfTheInterstitialOnTheWayToTheLevelSelect) {
    AdNetwork::SetScripted(engine::AdKind::Interstitial, ScriptWith([](Script& s) { s.showSeconds = 1.0f; }));
    StartAds();
    FakeGuide guide;
    helper->guide = &guide;
    helper->ShowInterstLevelScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().IsLoading()) << "no interstitial";

    // With the guide complete the same call falls through to the interstitial: the guide's count
    // stays at 1 and the loader becomes busy.
    guide.complete = true;
    helper->ShowInterstLevelScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_TRUE(VAZizAdLoadInterstitial::Instance().IsLoading());
    Wait(1.5);
    EXPECT_FALSE(VAZizAdLoadInterstitial::Instance().IsLoading());

    // After a daily level the guide is not asked.
    guide.complete = false;
    helper->ShowInterstDailyScene();
    EXPECT_EQ(guide.shows, 1);
    EXPECT_TRUE(VAZizAdLoadInterstitial::Instance().IsLoading());
}

TEST_F(AdControllTest, ItsFollowUpIsTheAttemptsFailureSlotsAndADroppedRequestKeepsNone) {
    // Not started: the request is dropped, and with it the slots it staged.
    helper->ShowInterstDailyScene();
    const auto& loader = VAZizAdLoadInterstitial::Instance();
    EXPECT_FALSE(loader.StagedSlots().OnAdFailedToLoadEvent);
    EXPECT_FALSE(loader.StagedSlots().OnAdFailedToShow);
    EXPECT_FALSE(loader.IsLoading());

    // A load that never reports keeps the attempt open, so its slots can be read on the loader
    // itself after they have left the staging area.
    AdNetwork::SetScripted(engine::AdKind::Interstitial, ScriptWith([](Script& s) { s.load = Script::Load::Never; }));
    StartAds();
    helper->ShowInterstDailyScene();
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_TRUE(loader.OnAdFailedToLoadEvent);
    EXPECT_TRUE(loader.OnAdFailedToShow);
}

// The first call finds no play scene and only logs. Its reward is not saved up: after the second
// call the count is 1, not 2.
TEST_F(AdControllTest, TheContinueVideoRewardReachesThePlaySceneOnlyWhenOneIsSet) {
    helper->ShowAd_RewardFreeShuffleVideo();
    FakePlayScene scene;
    helper->playSceneHandler = &scene;
    helper->ShowAd_RewardFreeShuffleVideo();
    EXPECT_EQ(scene.rewards, 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AdControll: no play scene to take the free shuffle"), lines.end());
    helper->ShowAd_RewardDailyDoubleItem();
    EXPECT_EQ(lines.back(), "签到，获得双倍道具奖励");
}

} // namespace
