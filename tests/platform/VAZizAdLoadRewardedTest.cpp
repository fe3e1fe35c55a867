// The rewarded-video loader, and the show-request contract it shares with the rewarded-interstitial and the
// interstitial loaders: those tables run over all three.
#include "platform/VAZizAdLoadRewarded.h"

#include <thread>

#include "engine/core/Time.h"
#include "engine/services/DeviceBridge.h"
#include "scene_framework/pages/UIDLoading.h"
#include "tests/platform/AdLoaderFixture.h"

namespace {

using engine::AdNetwork;
using GoogleMobAds::VAZizAdControl;
using GoogleMobAds::VAZizAdLoadRewarded;
using Script = engine::AdNetwork::Script;

// Checks the request contract over a table of loaders, then the close timing that belongs to the
// rewarded video alone. Request stages the failure slots before asking for the show, because a
// request takes over the slots staged at that moment. The counters are fields of the fixture, so
// callbacks that fire long after Request has returned still write to live memory. One fixture
// object serves a whole loop of loaders and cases, so a test resets the loader state and zeroes
// the counters it uses on each pass.
class ShowMobAdTest : public AdLoaderFixture {
protected:
    // A request with every failure slot staged, counting what runs.
    void Request(const ShowLoader& l) {
        VAZizAdLoadBase& loader = l.loader();
        ::Test::SetOnFailedToLoadEvent(loader, [this] { ++failedToLoad; });
        ::Test::SetOnFailedToShowEvent(loader, [this] { ++failedToShow; });
        l.showMobAd([this] { ++actions; });
    }
    int actions = 0;
    int failedToLoad = 0;
    int failedToShow = 0;
};

// Ten cases run for each loader. A case without usable ads runs the action inside the call, a
// finished show runs it later, and a failed attempt runs exactly one of the two failure slots and
// not the action.
TEST_F(ShowMobAdTest, EachRequestEndsInTheOutcomeOfItsCase) {
    enum class Setup { NotStarted, ClosedBuild, AdsOff, KindOff, Started, Offline, WindowTaken };
    struct Case {
        const char* name;
        Setup setup;
        std::function<void(Script&)> script;
        // Counted as soon as the call returns, before a frame has passed, while the next field is
        // the total after the wait. Ads off gives 1 and 1; a normal show gives 0 and 1.
        int actionsInCall;
        int actions;
        int failedToLoad;
        int failedToShow;
        const char* toast; // after the English name; "" for none
        const char* box;
    };
    // With no load report at all, the attempt can only be ended by something else: the network
    // check, the time limit or the occupied window.
    const auto never = [](Script& s) { s.load = Script::Load::Never; };
    const Case cases[] = {
        {"not started", Setup::NotStarted, {}, 0, 0, 0, 0, "", ""},
        // A build without advertisements never starts the wrapper: its actions must not wait for it.
        {"closed build, not started", Setup::ClosedBuild, {}, 1, 1, 0, 0, "", ""},
        {"ads off", Setup::AdsOff, {}, 1, 1, 0, 0, "", ""},
        {"kind off", Setup::KindOff, {}, 1, 1, 0, 0, "", ""},
        {"shown to the end", Setup::Started, {}, 0, 1, 0, 0, "", ""},
        {"offline", Setup::Offline, never, 0, 0, 1, 0, "", "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME"},
        {"load fails", Setup::Started, [](Script& s) { s.load = Script::Load::Error; }, 0, 0, 1, 0, " load failed", ""},
        {"no load within 10 s", Setup::Started, never, 0, 0, 1, 0, " ad load timeout", ""},
        {"show fails", Setup::Started, [](Script& s) { s.show = Script::Show::Error; }, 0, 0, 0, 1, " display failed",
         ""},
        // Another show holds the loading window: the attempt ends at once, as a timeout.
        {"window taken", Setup::WindowTaken, never, 0, 0, 1, 0, " ad load timeout", ""},
    };
    for (const ShowLoader& l : ShowLoaders()) {
        for (const Case& c : cases) {
            const std::string label = std::string(l.name) + ", " + c.name;
            ResetLoaderCase();
            actions = failedToLoad = failedToShow = 0;
            AdNetwork::SetScripted(l.kind, ScriptWith(c.script));
            if (c.setup == Setup::ClosedBuild)
                VAZizAdConfig::SetAdsType(AdsType::CLOSE);
            // The removal flag is stored before the wrapper starts, whereas the general switch
            // further down is turned off on a wrapper already running.
            if (c.setup == Setup::KindOff)
                engine::PreferenceStore::Instance().SetInt(l.removeKey, 1);
            if (c.setup != Setup::NotStarted && c.setup != Setup::ClosedBuild)
                StartAds();
            if (c.setup == Setup::AdsOff)
                VAZizAdConfig::SetIsEnableAds(false);
            // The control learns of the lost connection over the next frames, so the request must
            // wait until its own flag has changed.
            if (c.setup == Setup::Offline) {
                engine::DeviceBridge::SetConnected(false);
                engine::Engine::Step(2);
                ASSERT_FALSE(control->IsNetConnect()) << label;
            }
            // The foreign window is given 30 s, well over the 12 s wait, so if it is gone at the
            // end the loader closed a window it did not own.
            if (c.setup == Setup::WindowTaken) {
                ASSERT_NE(UIDLoading::Show("Another show", 30.0f), nullptr) << label;
            }
            const std::string toast = l.nameEn + c.toast;
            // Toasts are compared with the count before the request, so one raised while the case
            // was set up is not taken for the attempt's own.
            const int toastsBefore = Toasts(toast);

            Request(l);
            EXPECT_EQ(actions, c.actionsInCall) << label;
            if (c.setup == Setup::NotStarted) {
                EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"WAIT FOR THE GAME DATA TO LOAD"}) << label;
            }
            if (c.setup == Setup::WindowTaken) {
                EXPECT_EQ(failedToLoad, 1) << label << ": ended inside the call";
                EXPECT_FALSE(l.loader().IsLoading()) << label;
            }
            // 12 s passes the 10 s load limit and leaves time for the handling after it, so even
            // the slowest case has ended.
            Wait(12.0);

            const VAZizAdLoadBase& loader = l.loader();
            EXPECT_EQ(actions, c.actions) << label;
            EXPECT_EQ(failedToLoad, c.failedToLoad) << label;
            EXPECT_EQ(failedToShow, c.failedToShow) << label;
            // A case without a toast has only the loader's English name in the string, which is no
            // message to count.
            if (*c.toast != '\0') {
                EXPECT_EQ(Toasts(toast) - toastsBefore, 1) << label;
            }
            EXPECT_EQ(BoxText(), c.box) << label;
            EXPECT_FALSE(loader.IsLoading()) << label << ": free for the next request";
            EXPECT_FALSE(loader.StagedSlots().OnAdFailedToLoadEvent) << label << ": nothing left staged";
            // A slot left on the loader after its attempt could fire during a later attempt that
            // never asked for it.
            EXPECT_FALSE(loader.OnAdFailedToLoadEvent) << label << ": no slot left to run later";
            EXPECT_TRUE(VAZizAdControl::Instance()->CanShowAppOpenAdNow()) << label << ": the app-open gate open";
            if (c.setup == Setup::WindowTaken) {
                EXPECT_TRUE(UIDLoading::isShowing()) << label << ": the other show's window stays";
            }
        }
    }
}

TEST_F(ShowMobAdTest, ASecondRequestWhileAnAttemptRunsIsDroppedWithItsSlots) {
    for (const ShowLoader& l : ShowLoaders()) {
        ResetLoaderCase();
        actions = failedToLoad = failedToShow = 0;
        AdNetwork::SetScripted(l.kind, ScriptWith([](Script& s) { s.load = Script::Load::Never; }));
        StartAds();
        Request(l);
        ASSERT_TRUE(l.loader().IsLoading()) << l.name;
        // The dropped action would add 1 and the dropped slot 10, so a wrong total names the
        // culprit: 1, 10, or 11 for both.
        int second = 0;
        ::Test::SetOnFailedToLoadEvent(l.loader(), [&second] { second += 10; });
        l.showMobAd([&second] { ++second; });
        // Dropping the request also clears what was staged for it. Otherwise the slot would pass
        // to whichever request came next.
        EXPECT_FALSE(l.loader().StagedSlots().OnAdFailedToLoadEvent) << l.name;
        Wait(12.0);
        EXPECT_EQ(failedToLoad, 1) << l.name << ": the first attempt timed out";
        EXPECT_EQ(second, 0) << l.name << ": neither the dropped action nor its slot ever runs";
    }
}

// The network may report from inside the call or from a worker thread. In both cases the action
// must run on the main thread and not before the next frame, so callers never see it run in the
// middle of their request.
TEST_F(ShowMobAdTest, ReportsReachTheMainThreadOnALaterFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const ShowLoader& l : ShowLoaders()) {
        for (Script::From from : {Script::From::InsideCall, Script::From::WorkerThread}) {
            const std::string label =
                std::string(l.name) + (from == Script::From::InsideCall ? ", inside" : ", thread");
            ResetLoaderCase();
            AdNetwork::SetScripted(l.kind, ScriptWith([from](Script& s) { s.from = from; }));
            StartAds();
            std::thread::id ranOn;
            // -1 is no frame number, so it marks an action that has not run yet.
            int ranAtFrame = -1;
            const int calledAtFrame = engine::Time::frameCount();
            l.showMobAd([&] {
                ranOn = std::this_thread::get_id();
                ranAtFrame = engine::Time::frameCount();
            });
            EXPECT_EQ(ranAtFrame, -1) << label << ": not inside the call";
            // Three frames are one more than the slowest loader needs, so an action that comes
            // late shows up as a wrong difference below rather than as a missing run.
            engine::Engine::Step(3);
            EXPECT_EQ(ranOn, mainThread) << label;
            // The rewarded interstitial loads first: its load completion takes a frame of its own.
            EXPECT_EQ(ranAtFrame - calledAtFrame, l.kind == engine::AdKind::RewardedInterstitial ? 2 : 1) << label;
        }
    }
}

// Resets the loader at two awkward moments: with a load still under way, and with a show failure
// already raised but waiting for the next frame. Neither may reach the old request's callbacks.
TEST_F(ShowMobAdTest, NothingRunsOnceTheLoaderIsReset) {
    for (const ShowLoader& l : ShowLoaders()) {
        for (const bool whileLoading : {true, false}) {
            const std::string label = std::string(l.name) + (whileLoading ? ", loading" : ", reports queued");
            ResetLoaderCase();
            actions = failedToLoad = failedToShow = 0;
            // While loading, the ad arrives after 1 s and could be shown. In the other case the
            // load succeeds at once and the show fails, which leaves the report in the queue.
            AdNetwork::SetScripted(l.kind, ScriptWith([whileLoading](Script& s) {
                                       s.load = whileLoading ? Script::Load::Late : Script::Load::Ok;
                                       s.lateSeconds = 1.0f;
                                       s.show = whileLoading ? Script::Show::Ok : Script::Show::Error;
                                       s.earn = Script::Earn::Never;
                                   }));
            StartAds();
            Request(l);
            ASSERT_TRUE(l.loader().IsLoading()) << label;
            // Both the toast count and the cleared log are taken after the request and before the
            // reset, so only what happens from the reset on is measured.
            const int toastsBefore = static_cast<int>(engine::ActivityTool::Calls().size());
            lines.clear();
            l.resetInstance();
            // Long enough for the late load at 1 s and for the 10 s limit of the abandoned
            // attempt, either of which would show itself if it were still alive.
            Wait(12.0);
            EXPECT_EQ(actions + failedToLoad + failedToShow, 0) << label;
            EXPECT_EQ(static_cast<int>(engine::ActivityTool::Calls().size()), toastsBefore) << label << ": no toast";
            EXPECT_EQ(BoxText(), "") << label;
            EXPECT_EQ(LinesWith("LoadBase"), 0) << label;
        }
    }
}

// The interstitial and the rewarded video preload when the wrapper starts.
std::vector<ShowLoader> PreloadingLoaders() {
    std::vector<ShowLoader> loaders;
    for (ShowLoader& l : ShowLoaders())
        if (l.kind != engine::AdKind::RewardedInterstitial)
            loaders.push_back(std::move(l));
    return loaders;
}

// The request joins the preload already running. With a load of 3 s the show must begin between
// the frames of 2.9 s and 3.0 s, and the loading window stays up until then.
TEST_F(ShowMobAdTest, ARequestDuringThePreloadShowsTheAdOnTheFrameItLoads) {
    for (const ShowLoader& l : PreloadingLoaders()) {
        ResetLoaderCase();
        actions = 0;
        AdNetwork::SetScripted(l.kind, ScriptWith([](Script& s) {
                                   s.loadSeconds = 3.0f;
                                   s.showSeconds = 0.5f;
                               }));
        StartAds();
        // Taken before the request, so the loop below watches the very ad that the wrapper
        // preloaded.
        const engine::AdSender preload = l.heldAd();
        ASSERT_NE(preload, nullptr) << l.name;
        l.showMobAd([this] { ++actions; });
        EXPECT_TRUE(UIDLoading::isShowing()) << l.name;
        int shownAtFrame = -1;
        for (int frame = 1; frame <= FramesOf(4.0) && shownAtFrame < 0; ++frame) {
            engine::Engine::Step(1);
            // Checked after every frame: an ad that is loaded while nothing is showing means the
            // waiting request noticed it at least one frame late.
            EXPECT_FALSE(preload->IsLoaded() && !AdNetwork::IsFullScreenAdShowing())
                << l.name << ": loaded but not shown at frame " << frame;
            if (AdNetwork::IsFullScreenAdShowing())
                shownAtFrame = frame;
        }
        // The lower bound rules out a show that did not wait for the load, the upper bound a delay
        // after it.
        EXPECT_GE(shownAtFrame, FramesOf(2.9)) << l.name << ": the preload it waited for";
        EXPECT_LE(shownAtFrame, FramesOf(3.0)) << l.name;
        EXPECT_FALSE(UIDLoading::isShowing()) << l.name;
        Wait(1.0);
        EXPECT_EQ(actions, 1) << l.name;
    }
}

// A failed preload raises its toast but belongs to no request, so the staged slot stays untouched.
// The request that follows takes the slot, fails in its turn and runs it: one slot call against
// two toasts.
TEST_F(ShowMobAdTest, APreloadFailureOutsideAnAttemptRunsNoSlot) {
    for (const ShowLoader& l : PreloadingLoaders()) {
        ResetLoaderCase();
        failedToLoad = 0;
        AdNetwork::SetScripted(l.kind, ScriptWith([](Script& s) { s.load = Script::Load::Error; }));
        // Staged for the next request, before the preload of the start fails.
        ::Test::SetOnFailedToLoadEvent(l.loader(), [this] { ++failedToLoad; });
        StartAds();
        engine::Engine::Step(2);
        EXPECT_EQ(Toasts(l.nameEn + " load failed"), 1) << l.name;
        EXPECT_EQ(failedToLoad, 0) << l.name;
        // The action may be empty, since here only the failure path is of interest.
        l.showMobAd({});
        engine::Engine::Step(2);
        EXPECT_EQ(failedToLoad, 1) << l.name << ": the staged slot belongs to the request";
        EXPECT_EQ(Toasts(l.nameEn + " load failed"), 2) << l.name;
    }
}

// The action runs within the close handling of the first attempt. If that handling cleared the
// slots after the action, it would wipe those of the second request, and againFailed would stay 0.
TEST_F(ShowMobAdTest, AnActionThatAsksTheSameLoaderAgainKeepsItsNewSlots) {
    // In the editor the rewarded loaders grant the reward in the close handling, after the loader is free.
    for (const ShowLoader& l : ShowLoaders()) {
        ResetLoaderCase();
        PlatformControl::SetPlatformTypeForTests(PlatformType::EDITOR);
        AdNetwork::SetScripted(l.kind, ScriptWith());
        StartAds();
        // The callbacks hold references to these locals, which is sound because the wait below
        // ends both attempts within the same pass of the loop.
        int again = 0;
        int againFailed = 0;
        l.showMobAd([&] {
            // The second show is made to fail so that the new slot has something to report. It
            // must run once, and the second action not at all.
            AdNetwork::SetScripted(l.kind, ScriptWith([](Script& s) { s.show = Script::Show::Error; }));
            ::Test::SetOnFailedToShowEvent(l.loader(), [&againFailed] { ++againFailed; });
            l.showMobAd([&again] { ++again; });
            EXPECT_TRUE(l.loader().IsLoading()) << l.name << ": the second attempt started";
        });
        Wait(1.0);
        EXPECT_EQ(againFailed, 1) << l.name;
        EXPECT_EQ(again, 0) << l.name;
        EXPECT_FALSE(l.loader().IsLoading()) << l.name;
    }
}

// Three ads follow one another: the first is loaded, the second fails at once, and the third
// replaces it before the failure has been handled. The late report must neither raise a toast nor
// disturb the third ad.
TEST_F(ShowMobAdTest, AReportFromAnAdObjectNoLongerHeldIsDropped) {
    for (const ShowLoader& l : PreloadingLoaders()) {
        ResetLoaderCase();
        AdNetwork::SetScripted(l.kind, ScriptWith());
        StartAds();
        const engine::AdSender first = l.heldAd();
        ASSERT_TRUE(first != nullptr && first->IsLoaded()) << l.name;
        // The loader table has no entry for a background load, so the singleton is picked by kind.
        // Two branches suffice because this test runs over the preloading loaders only.
        const auto preload = [&l] {
            if (l.kind == engine::AdKind::Rewarded)
                VAZizAdLoadRewarded::Instance().RequestLoadAdBackground();
            else
                GoogleMobAds::VAZizAdLoadInterstitial::Instance().RequestLoadAdBackground();
        };
        // The second ad's failure is raised at once and waits in the queue while a third replaces it.
        AdNetwork::SetScripted(l.kind, ScriptWith([](Script& s) { s.load = Script::Load::Error; }));
        preload();
        const engine::AdSender second = l.heldAd();
        EXPECT_TRUE(first->IsDestroyed()) << l.name << ": a held ad is destroyed before it is replaced";
        // The script is set back before the third load, so the only failure that can arrive is the
        // second ad's.
        AdNetwork::SetScripted(l.kind, ScriptWith());
        preload();
        EXPECT_TRUE(second->IsDestroyed()) << l.name;
        // The queued failure is delivered in these frames, when its sender is no longer the held
        // ad. It leaves one log line and no toast.
        engine::Engine::Step(2);
        EXPECT_EQ(Toasts(l.nameEn + " load failed"), 0) << l.name;
        EXPECT_EQ(LinesWith("已不再持有的广告对象的回报，忽略"), 1) << l.name;
        ASSERT_NE(l.heldAd(), nullptr) << l.name;
        EXPECT_TRUE(l.heldAd()->IsLoaded()) << l.name;
    }
}

class VAZizAdLoadRewardedTest : public AdLoaderFixture {};

// The close handling waits 0.2 s for an earned report that comes after the close. One at 0.1 s
// still gives the reward; one at 0.3 s is too late, and the box has taken its place.
TEST_F(VAZizAdLoadRewardedTest, TheRewardCountsUntilTheCloseHandlingEnds) {
    struct Case {
        const char* name;
        PlatformType platform;
        Script::Earn earn;
        // Seconds from the close to the earned report, of interest only to the cases scripted to
        // earn after the close.
        float earnAfterClose;
        int rewards;
        bool box;
    };
    const Case cases[] = {
        {"earned, then closed", PlatformType::ANDROID, Script::Earn::BeforeClose, 0.0f, 1, false},
        {"earned 0.1 s after the close", PlatformType::ANDROID, Script::Earn::AfterClose, 0.1f, 1, false},
        {"earned 0.3 s after the close", PlatformType::ANDROID, Script::Earn::AfterClose, 0.3f, 0, true},
        {"closed early", PlatformType::ANDROID, Script::Earn::Never, 0.0f, 0, true},
        // In the editor the earned report is ignored and every closed video counts as earned.
        {"editor, earned", PlatformType::EDITOR, Script::Earn::BeforeClose, 0.0f, 1, false},
        {"editor, closed early", PlatformType::EDITOR, Script::Earn::Never, 0.0f, 1, false},
    };
    for (const Case& c : cases) {
        ResetLoaderCase();
        PlatformControl::SetPlatformTypeForTests(c.platform);
        AdNetwork::SetScripted(engine::AdKind::Rewarded, ScriptWith([&c](Script& s) {
                                   s.showSeconds = 0.5f;
                                   s.earn = c.earn;
                                   s.earnAfterCloseSeconds = c.earnAfterClose;
                               }));
        StartAds();
        int rewards = 0;
        VAZizAdLoadRewarded::Instance().ShowMobAd([&rewards] { ++rewards; });
        // The show takes 0.5 s and the latest report comes 0.3 s after it, so 2 s covers the late
        // case and would also reveal a second reward.
        Wait(2.0);
        EXPECT_EQ(rewards, c.rewards) << c.name;
        EXPECT_EQ(BoxText(), c.box ? "WATCH FULL VIDEO TO GET REWARDS!" : "") << c.name;
        EXPECT_FALSE(VAZizAdLoadRewarded::Instance().IsLoading()) << c.name;
    }
}

TEST_F(VAZizAdLoadRewardedTest, AVideoClosedEarlyOpensTheBoxAFifthOfASecondLaterWithTheNextVideoLoading) {
    AdNetwork::SetScripted(engine::AdKind::Rewarded, ScriptWith([](Script& s) {
                               // The script holds for the next video too. Its load takes 1 s, so
                               // it is still loading when the box opens about 0.2 s after the
                               // close.
                               s.loadSeconds = 1.0f;
                               s.showSeconds = 1.0f;
                               s.earn = Script::Earn::Never;
                           }));
    StartAds();
    // The preload needs 1 s, so after 1.5 s the request finds a loaded video and shows it inside
    // the call.
    Wait(1.5);
    auto& loader = VAZizAdLoadRewarded::Instance();
    const engine::AdSender shown = loader.RewardedAd();
    int rewards = 0;
    int noReward = 0;
    ::Test::SetOnNoRewardAdClosed(loader, [&noReward] { ++noReward; }).ShowMobAd([&rewards] { ++rewards; });
    ASSERT_TRUE(AdNetwork::IsFullScreenAdShowing());
    while (AdNetwork::IsFullScreenAdShowing())
        engine::Engine::Step(1);
    // Five frames stay within the 0.2 s wait and four more go past it, so the box must open
    // between the sixth and the ninth frame. Until then the loader counts as busy.
    engine::Engine::Step(5);
    EXPECT_EQ(BoxText(), "") << "not before 0.2 s";
    EXPECT_TRUE(loader.IsLoading());
    engine::Engine::Step(4);
    EXPECT_EQ(BoxText(), "WATCH FULL VIDEO TO GET REWARDS!");
    EXPECT_FALSE(loader.IsLoading());
    ASSERT_NE(loader.RewardedAd(), nullptr);
    EXPECT_NE(engine::AdSender(loader.RewardedAd()), shown);
    EXPECT_FALSE(loader.RewardedAd()->IsLoaded()) << "the next video is loading";
    // The no-reward slot waits for the player to press OK, although the loader is already free and
    // the next video loading.
    EXPECT_EQ(noReward, 0);

    PressBoxOk();
    EXPECT_EQ(noReward, 1);
    EXPECT_EQ(rewards, 0);
    // The slot is emptied once it has run, so a later video closed early cannot call it again.
    EXPECT_FALSE(loader.OnNoRewardAdClosed);
}

} // namespace
