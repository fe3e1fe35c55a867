// The rewarded-interstitial loader: its reward paths, its dismissal handled at once, and a load that completes after
// its attempt ended. The show-request outcomes it shares with the other two loaders are tested with theirs.
#include "platform/VAZizAdLoadIntsRewarded.h"

#include "tests/platform/AdLoaderFixture.h"

namespace {

using engine::AdNetwork;
using GoogleMobAds::VAZizAdLoadIntsRewarded;
using Script = engine::AdNetwork::Script;

// Runs the rewarded-interstitial loader through scripted shows, where a request normally loads the
// ad first and then shows it. One test crosses the platform with whether the reward was earned and
// checks the reward count, the message box and the preloaded successor. The other lets the load
// finish after the attempt has timed out and follows that ad into the next request. Both depend on
// scripting the network before the wrapper starts, and on stepping frames for queued reports to be
// handled.
class VAZizAdLoadIntsRewardedTest : public AdLoaderFixture {};

// On a phone a dismissal without the earned report gives 0 rewards and the box. In the editor the
// same dismissal gives 1 reward and no box, and an earned show there still gives 1, not 2.
TEST_F(VAZizAdLoadIntsRewardedTest, ThePhoneGrantsTheEarnedCallbackAndTheEditorEveryDismissal) {
    struct Case {
        const char* name;
        PlatformType platform;
        Script::Earn earn;
        int rewards;
        bool box;
    };
    const Case cases[] = {
        {"phone, earned", PlatformType::ANDROID, Script::Earn::BeforeClose, 1, false},
        {"phone, dismissed early", PlatformType::ANDROID, Script::Earn::Never, 0, true},
        {"iOS, earned", PlatformType::IOS, Script::Earn::BeforeClose, 1, false},
        {"editor, earned", PlatformType::EDITOR, Script::Earn::BeforeClose, 1, false},
        {"editor, dismissed early", PlatformType::EDITOR, Script::Earn::Never, 1, false},
    };
    for (const Case& c : cases) {
        ResetLoaderCase();
        PlatformControl::SetPlatformTypeForTests(c.platform);
        AdNetwork::SetScripted(engine::AdKind::RewardedInterstitial, ScriptWith([&c](Script& s) {
                                   s.showSeconds = 0.5f;
                                   s.earn = c.earn;
                               }));
        StartAds();
        auto& loader = VAZizAdLoadIntsRewarded::Instance();
        int rewards = 0;
        loader.ShowMobAd([&rewards] { ++rewards; });
        // Nothing is preloaded for the first request, so the load has to complete and its report
        // be handled before the show can begin.
        engine::Engine::Step(2);
        ASSERT_TRUE(AdNetwork::IsFullScreenAdShowing()) << c.name;
        // Stepping frame by frame stops exactly at the dismissal, so the two frames that follow
        // are counted from there. A fixed wait could hide a delay in the handling.
        while (AdNetwork::IsFullScreenAdShowing())
            engine::Engine::Step(1);
        // The dismissal is handled on the next frame, without the rewarded video's wait.
        engine::Engine::Step(2);
        EXPECT_EQ(rewards, c.rewards) << c.name;
        EXPECT_EQ(BoxText(), c.box ? "WATCH FULL VIDEO TO GET REWARDS!" : "") << c.name;
        EXPECT_FALSE(loader.IsLoading()) << c.name;

        // The dismissal preloaded the next one, which the next request shows at once.
        ASSERT_NE(loader.RewardedInterstitialAd(), nullptr) << c.name;
        loader.ShowMobAd({});
        // No frame is stepped after the request, so the show must have begun inside the call, from
        // the ad already loaded.
        EXPECT_TRUE(AdNetwork::IsFullScreenAdShowing()) << c.name;
    }
}

TEST_F(VAZizAdLoadIntsRewardedTest, ALoadThatOutlivesItsAttemptIsKeptForTheNextRequest) {
    AdNetwork::SetScripted(engine::AdKind::RewardedInterstitial, ScriptWith([](Script& s) {
                               s.load = Script::Load::Late;
                               // The load takes 12 s, longer than the 10 s an attempt waits, so
                               // the attempt ends about 2 s before its ad arrives.
                               s.lateSeconds = 12.0f;
                               s.showSeconds = 0.5f;
                           }));
    StartAds();
    auto& loader = VAZizAdLoadIntsRewarded::Instance();
    int first = 0;
    int firstFailed = 0;
    ::Test::SetOnFailedToLoadEvent(loader, [&firstFailed] { ++firstFailed; }).ShowMobAd([&first] { ++first; });
    // 10.5 s lies between the timeout at 10 s and the load at 12 s: the failure has been reported
    // and the ad is still on its way.
    Wait(10.5);
    EXPECT_EQ(firstFailed, 1);
    EXPECT_EQ(Toasts("InterstitialRewarded ad load timeout"), 1);
    EXPECT_FALSE(loader.IsLoading());

    Wait(2.0);
    const auto kept = loader.RewardedInterstitialAd();
    ASSERT_NE(kept, nullptr) << "the late ad is kept";
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing()) << "and not shown unasked";
    // The dismissal handler is bound when the ad is shown, not when it loads. The second request
    // below binds it on this same ad object.
    EXPECT_FALSE(kept->OnAdDidDismissFullScreenContent.IsBound());

    int second = 0;
    loader.ShowMobAd([&second] { ++second; });
    EXPECT_TRUE(AdNetwork::IsFullScreenAdShowing());
    EXPECT_TRUE(kept->OnAdDidDismissFullScreenContent.IsBound());
    Wait(1.0);
    EXPECT_EQ(second, 1);
    // The first action stays dropped although its ad was shown in the end: the reward goes to the
    // request that showed it.
    EXPECT_EQ(first, 0);
}

} // namespace
