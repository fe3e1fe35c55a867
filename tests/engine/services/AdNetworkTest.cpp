#include "engine/services/AdNetwork.h"

#include "tests/engine/services/CardTestScene.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapItem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteCollection.h"
#include "engine/services/AdCardView.h"
#include "engine/storage/StoragePaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using engine::AdKind;
using engine::AdNetwork;
using engine::AdObject;
using Script = engine::AdNetwork::Script;
using Strings = std::vector<std::string>;

// Tests count time in frames of this length: half a second is 15 steps. If the engine's default
// rate changes, this must change with it.
constexpr int kFps = 30; // the engine's default target rate: one step is 1/30 s

// Keeps two failures apart that the scripts can produce: a report with no error at all gives "(no
// error)", and an error whose message is unset gives "(no message)".
std::string ErrorText(const engine::AdErrorArgs* args) {
    if (args == nullptr || args->error == nullptr)
        return "(no error)";
    return args->error->message ? *args->error->message : "(no message)";
}

// Every report of one ad of one kind, written to a trace (from any thread), with the loaded flag as the loaded
// report found it.
class Probe {
public:
    // The handlers hold this object's address, so a probe has to outlive the reports of its ad.
    // Its mutex rules out copying and moving, which is why helpers take it by reference.
    Probe(AdKind kind, std::string unitId = "unit-1") : kind_(kind), unitId_(std::move(unitId)) {}

    // Banner, interstitial and rewarded ads are created first and then loaded, so the member ad is
    // set at once. The other two kinds come from a static Load, and ad stays null until their
    // completion brings one.
    void Load() {
        const engine::AdRequest request{{"game"}};
        switch (kind_) {
        case AdKind::Banner: {
            auto banner = engine::BannerView::Create(unitId_, engine::AdSize::AnchoredAdaptivePortrait(720),
                                                     engine::AdPosition::Bottom);
            Bind(banner);
            // The handlers must be bound before LoadAd, as a scripted load may report inside that
            // call.
            banner->OnBannerAdLoaded.Bind([this](auto& s, auto&) { Loaded(*s); });
            banner->OnBannerAdLoadFailed.Bind([this](auto&, auto& e) { Write("failed to load: " + ErrorText(&e)); });
            banner->OnAdFullScreenContentOpened.Bind([this](auto&, auto&) { Write("opened"); });
            banner->OnAdFullScreenContentClosed.Bind([this](auto&, auto&) { Write("closed"); });
            banner->LoadAd(request);
            break;
        }
        case AdKind::Interstitial:
            LoadOpening(engine::InterstitialAd::Create(unitId_), request);
            break;
        case AdKind::Rewarded: {
            auto ad = engine::RewardedAd::Create(unitId_);
            // Bound here because LoadOpening serves interstitials too, which have no reward.
            ad->OnUserEarnedReward.Bind([this](auto&, auto&) { Write("earned"); });
            LoadOpening(ad, request);
            break;
        }
        case AdKind::RewardedInterstitial:
            engine::RewardedInterstitialAd::Load(unitId_, request, Completion<engine::RewardedInterstitialAd>());
            break;
        case AdKind::AppOpen:
            engine::AppOpenAd::Load(unitId_, engine::ScreenOrientation::Portrait, request,
                                    Completion<engine::AppOpenAd>());
            break;
        }
    }

    // Finds the ad's real type by casting, as the kinds share no Show in AdObject. There is no
    // branch for banners. The assertion ends this helper, not the test that called it.
    void Show() {
        ASSERT_NE(ad, nullptr) << "nothing loaded to show";
        if (auto interstitial = std::dynamic_pointer_cast<engine::InterstitialAd>(ad))
            interstitial->Show();
        else if (auto rewarded = std::dynamic_pointer_cast<engine::RewardedAd>(ad))
            rewarded->Show();
        else if (auto ri = std::dynamic_pointer_cast<engine::RewardedInterstitialAd>(ad))
            ri->Show([this](const engine::Reward&) { Write("earned"); });
        else if (auto appOpen = std::dynamic_pointer_cast<engine::AppOpenAd>(ad))
            appOpen->Show();
    }

    // Returns a copy made under the lock, so a comparison does not race with a report from a
    // worker thread.
    Strings Trace() const {
        std::lock_guard<std::mutex> guard(lock_);
        return trace_;
    }
    // Empty until the first report has been written.
    std::optional<std::thread::id> lastThread() const {
        std::lock_guard<std::mutex> guard(lock_);
        return thread_;
    }

    // Shared ownership keeps the ad object alive after Destroy, so tests can still ask it for its
    // state or try to show it.
    std::shared_ptr<AdObject> ad;

private:
    // Keeps the ad and binds the one event that all five kinds share. A payment in USD with value
    // 0 is written as "paid USD 0".
    void Bind(std::shared_ptr<AdObject> object) {
        ad = std::move(object);
        ad->OnAdPaid.Bind([this](auto&, const engine::AdValueArgs& v) {
            Write("paid " + v.value.currencyCode + " " + std::to_string(v.value.value));
        });
    }
    // Interstitial and rewarded ads: made first, then loaded.
    template <class T> void LoadOpening(const std::shared_ptr<T>& ad, const engine::AdRequest& request) {
        // The parameter hides the member of the same name; Bind is what stores it there.
        Bind(ad);
        ad->OnAdLoaded.Bind([this](auto& s, auto&) { Loaded(*s); });
        ad->OnAdFailedToLoad.Bind([this](auto&, auto& e) { Write("failed to load: " + ErrorText(&e)); });
        ad->OnAdFailedToShow.Bind([this](auto&, auto& e) { Write("failed to show: " + ErrorText(&e)); });
        ad->OnAdOpening.Bind([this](auto&, auto&) { Write("opening"); });
        ad->OnAdClosed.Bind([this](auto&, auto&) { Write("closed"); });
        // Comes last: with a script that loads at once, the loaded report arrives before this call
        // returns.
        ad->LoadAd(request);
    }
    // Rewarded interstitial and app-open ads: handed over by the load's completion.
    template <class T> typename T::LoadCompletion Completion() {
        // Runs when the load ends. A null ad means failure, and the member ad is then left as it
        // was.
        return [this](std::shared_ptr<T> ad, const engine::AdErrorArgs* e) {
            if (ad == nullptr)
                return Write("failed to load: " + ErrorText(e));
            Bind(ad);
            ad->OnAdDidPresentFullScreenContent.Bind([this](auto&, auto&) { Write("presented"); });
            ad->OnAdDidDismissFullScreenContent.Bind([this](auto&, auto&) { Write("dismissed"); });
            ad->OnAdFailedToPresentFullScreenContent.Bind(
                [this](auto&, auto& e) { Write("failed to present: " + ErrorText(&e)); });
            // This event is bound for app-open ads alone; if constexpr drops the line when T is
            // the rewarded interstitial type.
            if constexpr (std::is_same_v<T, engine::AppOpenAd>)
                ad->OnAdDidRecordImpression.Bind([this](auto&, auto&) { Write("impression"); });
            // Written after the handlers are bound, so "loaded" in the trace also means the ad is
            // ready for Show with its events connected.
            Loaded(*ad);
        };
    }
    // Asks for the flag while the report is being handled, so an ad that reports first and sets
    // its flag afterwards leaves a different text and fails the comparison.
    void Loaded(const AdObject& object) { Write(object.IsLoaded() ? "loaded" : "loaded without the flag"); }
    // Text and thread are stored under one lock, so lastThread belongs to the newest entry of the
    // trace.
    void Write(std::string text) {
        std::lock_guard<std::mutex> guard(lock_);
        trace_.push_back(std::move(text));
        thread_ = std::this_thread::get_id();
    }

    AdKind kind_;
    std::string unitId_;
    mutable std::mutex lock_;
    Strings trace_;
    std::optional<std::thread::id> thread_;
};

// Counts the whole seconds of game time that pass while it is there.
class GameSeconds : public engine::Behaviour {
public:
    // Stays at 0 until one full second of game time has gone by since Start.
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(Tick()); }
    // Waits in scaled game time, so the count stands still while a card holds the game's clock.
    // The loop has no end of its own; it goes when its object goes.
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitForSeconds(1.0f);
            ++ticks;
        }
    }
};

// Hears the application pause notification.
class PauseListener : public engine::Behaviour {
public:
    // Has to be set right after AddComponent, since the handler writes through it. The list
    // belongs to the test.
    Strings* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
};

// Any log line above Info makes a test fail in TearDown, so even the failing loads and shows
// tested here must not log a warning.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        // The cards need the asset folder for their text. ResetAll clears this path, so a test
        // that calls ResetAll again must set it again.
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info)
                problems.emplace_back(text);
        });
    }
    void TearDown() override {
        // Resets the service before the log, so a problem logged while the ad state is torn down
        // is still collected.
        ResetAll();
        engine::Log::Reset();
        // The message is built just when the check fails, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    // AdNetwork needs its own reset, because an ad that is showing outlives Engine::Reset. The log
    // is left out, so the subscription made in SetUp goes on through the cases of a loop.
    static void ResetAll() {
        AdNetwork::Reset();
        engine::Engine::Reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::CanvasSystem::Reset();
        engine::SpriteCollection::Reset();
        engine::Font::Reset();
        engine::StoragePaths::Reset();
    }

    // Rounds to the nearest frame. 5.0 - 1 / 30 seconds times 30 may come out a hair under 149,
    // and cutting it off would lose a frame; 0.0 asks for no frame.
    static void Seconds(double seconds) { engine::Engine::Step(static_cast<int>(std::lround(seconds * kFps))); }
    // Looks the card up by name on each call and gives null when it is not there. The path is
    // appended as it is, so it starts with a slash, as in "/Panel/Close".
    static engine::GameObject* Card(const std::string& path = "") {
        return engine::GameObject::Find(std::string(engine::AdCardView::kRootName) + "/" +
                                        engine::AdCardView::kCardName + path);
    }
    // Down and up go into separate frames, so that a press and then a release are seen. A tap
    // therefore costs two frames of the ad's timeline.
    static void Tap(engine::Vector2 point) {
        engine::Input::FeedTouch(0, point, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, point, engine::PointerPhase::Up);
        engine::Engine::Step();
    }
    // Works for canvas objects, as the point comes from the RectTransform's rectangle on the
    // screen.
    static void TapObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
    }
    // A loaded ad of that kind, its load report read off the trace.
    static void LoadNow(Probe& probe) {
        probe.Load();
        // Fifteen frames, just enough for an unscripted load to end.
        Seconds(0.5);
        // Expects this one report and nothing else, so the helper suits full-screen kinds. A
        // banner is paid as it loads and would add a second entry.
        ASSERT_EQ(probe.Trace(), Strings{"loaded"});
    }

    Strings problems;
};

TEST_F(AdNetworkTest, AutoLoadsEndHalfASecondAfterTheCall) {
    struct Case {
        AdKind kind;
        std::string unitId;
        Strings reports;
    };
    // The banner is paid along with its load because it is on the screen from then on; the other
    // kinds are paid when shown. An empty unit id and the id "unused" are both refused, but after
    // the same delay as a good load.
    const std::vector<Case> cases = {
        {AdKind::Banner, "unit-b", {"loaded", "paid USD 0"}},
        {AdKind::Interstitial, "unit-i", {"loaded"}},
        {AdKind::Rewarded, "unit-r", {"loaded"}},
        {AdKind::RewardedInterstitial, "unit-ri", {"loaded"}},
        {AdKind::AppOpen, "unit-a", {"loaded"}},
        {AdKind::Interstitial, "unused", {"failed to load: Invalid ad unit id"}},
        {AdKind::Banner, "", {"failed to load: Invalid ad unit id"}},
        {AdKind::AppOpen, "", {"failed to load: Invalid ad unit id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AdKindName(c.kind)) + " '" + c.unitId + "'");
        // Clears the last reports and loads of the case before; the probe of that round has
        // already gone.
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        Probe probe(c.kind, c.unitId);
        probe.Load();
        // Frame 14 is at 0.467 s and must still be silent; frame 15 is at 0.5 s and brings the
        // report.
        engine::Engine::Step(14);
        EXPECT_TRUE(probe.Trace().empty());
        engine::Engine::Step(1);
        EXPECT_EQ(probe.Trace(), c.reports);
        EXPECT_EQ(AdNetwork::LastReport(c.kind), c.reports.front()) << "revenue is not an ad's report of its own";
    }
}

TEST_F(AdNetworkTest, HeadlessFullScreenAdsEarnAndCloseOnTheDesktopTimeline) {
    struct Case {
        AdKind kind;
        Strings opened;
        std::optional<double> earnsAt;
        double closesAt;
        std::string closed;
    };
    // Times count from the Show call. Without a reward the card closes after 2.0 s; with one it is
    // earned at 5.0 s and the card closes half a second later.
    const std::vector<Case> cases = {
        {AdKind::Interstitial, {"opening", "paid USD 0"}, std::nullopt, 2.0, "closed"},
        {AdKind::AppOpen, {"presented", "impression", "paid USD 0"}, std::nullopt, 2.0, "dismissed"},
        {AdKind::Rewarded, {"opening", "paid USD 0"}, 5.0, 5.5, "closed"},
        {AdKind::RewardedInterstitial, {"presented", "paid USD 0"}, 5.0, 5.5, "dismissed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::AdKindName(c.kind));
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        Probe probe(c.kind);
        LoadNow(probe);
        probe.Show();
        // The flag is already down when Show returns, so the same ad cannot be shown twice.
        EXPECT_FALSE(probe.ad->IsLoaded()) << "a shown ad is spent";
        Strings expected{"loaded"};
        expected.insert(expected.end(), c.opened.begin(), c.opened.end());
        // No frame has run since Show, so opening, impression and payment were reported inside the
        // call.
        EXPECT_EQ(probe.Trace(), expected);
        EXPECT_TRUE(AdNetwork::IsFullScreenAdShowing());
        ASSERT_NE(Card(), nullptr);
        EXPECT_EQ(Card("/Panel/Kind")->GetComponent<engine::Text>()->text(), engine::AdKindName(c.kind));
        EXPECT_EQ(Card("/Panel/UnitId")->GetComponent<engine::Text>()->text(), "unit-1");
        // Seconds since Show that have been stepped so far, so the wait for the close can be
        // worked out from there.
        double at = 0.0;
        if (c.earnsAt) {
            EXPECT_EQ(Card("/Panel/Countdown")->GetComponent<engine::Text>()->text(), "Reward in 5 s");
            // 149 frames leave 1 / 30 s to go. The countdown then still reads 1, so it rounds up
            // and does not show 0 before the reward is due.
            Seconds(*c.earnsAt - 1.0 / kFps);
            EXPECT_EQ(Card("/Panel/Countdown")->GetComponent<engine::Text>()->text(), "Reward in 1 s");
            EXPECT_EQ(probe.Trace(), expected);
            engine::Engine::Step();
            expected.push_back("earned");
            EXPECT_EQ(probe.Trace(), expected);
            at = *c.earnsAt;
        }
        // Stops one frame early: 59 frames after Show without a reward, or 14 frames after the
        // reward, 0.5 s less one frame.
        Seconds(c.closesAt - at - 1.0 / kFps);
        EXPECT_EQ(probe.Trace(), expected);
        engine::Engine::Step();
        expected.push_back(c.closed);
        EXPECT_EQ(probe.Trace(), expected);
        EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
        EXPECT_EQ(Card(), nullptr);
        EXPECT_EQ(AdNetwork::LastReport(c.kind), c.closed);
    }
}

TEST_F(AdNetworkTest, AnAdThatIsNotLoadedOrDestroyedFailsToShow) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::AppOpen}) {
        SCOPED_TRACE(engine::AdKindName(kind));
        Probe probe(kind);
        LoadNow(probe);
        // The load had succeeded, so it is Destroy alone that makes the ad unready. The failure is
        // still reported to the handlers bound before.
        probe.ad->Destroy();
        probe.Show();
        // The app-open kind reports through its own event, which the probe writes with another
        // word.
        const std::string failed = kind == AdKind::AppOpen ? "failed to present" : "failed to show";
        EXPECT_EQ(probe.Trace(), (Strings{"loaded", failed + ": Ad not ready"}));
        EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
    }
    // A rewarded ad suits this case because the object exists before its load has ended. An
    // app-open ad would not be in the probe yet, and Show would stop at its null check.
    Probe unloaded(AdKind::Rewarded);
    unloaded.Load();
    unloaded.Show(); // still loading
    EXPECT_EQ(unloaded.Trace(), Strings{"failed to show: Ad not ready"});
}

TEST_F(AdNetworkTest, ScriptedLoadsAndShowsEndAsTheScriptSays) {
    // The trace is the whole of it up to that moment, not just what was added since the step
    // before.
    struct Step {
        double after; // seconds from the previous check
        Strings trace;
    };
    struct Case {
        std::string name;
        AdKind kind;
        Script script;
        bool show;
        std::vector<Step> steps;
    };
    // A late load reports 12 s after the call: 11.9 s must pass in silence, and the next 0.1 s
    // brings it.
    Script late;
    late.load = Script::Load::Late;
    Script never;
    never.load = Script::Load::Never;
    Script noMessage;
    noMessage.load = Script::Load::Error;
    noMessage.errorWithoutMessage = true;
    // The completion gets neither an ad nor an error. The delay of 1.0 s shows that loadSeconds
    // applies to failures as well.
    Script noError;
    noError.load = Script::Load::Error;
    noError.failureWithoutError = true;
    noError.loadSeconds = 1.0f;
    // The reward arrives after the close, an order a game has to cope with: closed at 1.0 s,
    // earned within the next three frames.
    Script afterClose;
    afterClose.showSeconds = 1.0f;
    afterClose.earn = Script::Earn::AfterClose;
    afterClose.paid = true;
    Script showError;
    showError.show = Script::Show::Error;
    // An untouched Script has no delays and no payment, so load, show, reward and close are over
    // when Show returns. That is why this trace has no "paid" entry.
    Script instant; // everything inside the calls, earned before the close

    const std::vector<Case> cases = {
        {"late", AdKind::Rewarded, late, false, {{0.0, {}}, {11.9, {}}, {0.1, {"loaded"}}}},
        {"never", AdKind::Interstitial, never, false, {{30.0, {}}}},
        {"error without message", AdKind::Interstitial, noMessage, false, {{0.0, {"failed to load: (no message)"}}}},
        {"failure without error", AdKind::AppOpen, noError, false, {{0.9, {}}, {0.1, {"failed to load: (no error)"}}}},
        {"earned after close",
         AdKind::Rewarded,
         afterClose,
         true,
         {{0.0, {"loaded", "opening", "paid USD 0"}},
          {1.0, {"loaded", "opening", "paid USD 0", "closed"}},
          {0.1, {"loaded", "opening", "paid USD 0", "closed", "earned"}}}},
        {"show error", AdKind::Interstitial, showError, true, {{0.0, {"loaded", "failed to show: Ad failed to show"}}}},
        {"instant",
         AdKind::RewardedInterstitial,
         instant,
         true,
         {{0.0, {"loaded", "presented", "earned", "dismissed"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        // After ResetAll, which drops scripts, and before the load, which has to find it.
        AdNetwork::SetScripted(c.kind, c.script);
        Probe probe(c.kind);
        probe.Load();
        // Show follows Load with no frame between, which works because the scripts used with it
        // load inside the call.
        if (c.show)
            probe.Show();
        for (const Step& step : c.steps) {
            // A first step of 0.0 s runs no frame and so checks what was reported inside the calls
            // themselves.
            Seconds(step.after);
            EXPECT_EQ(probe.Trace(), step.trace) << "after " << step.after << " s more";
        }
        // Holds for the cases that show an ad and for those that do not: no script may leave a
        // card behind.
        EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
    }
}

TEST_F(AdNetworkTest, ReportsFromAWorkerThreadHaveArrivedWhenTheCallReturns) {
    Script script;
    script.from = Script::From::WorkerThread;
    script.paid = true;
    AdNetwork::SetScripted(AdKind::Interstitial, script);
    Probe probe(AdKind::Interstitial);
    // No engine step follows in this test, so whatever is in the trace must have arrived before
    // Load or Show returned.
    probe.Load();
    EXPECT_EQ(probe.Trace(), Strings{"loaded"}) << "the flag was set before the report";
    // Checked before it is read: without a report there would be no thread id to compare.
    ASSERT_TRUE(probe.lastThread());
    EXPECT_NE(*probe.lastThread(), std::this_thread::get_id());
    probe.Show();
    EXPECT_EQ(probe.Trace(), (Strings{"loaded", "opening", "paid USD 0", "closed"}));
    EXPECT_EQ(AdNetwork::LastReport(AdKind::Interstitial), "closed");
}

TEST_F(AdNetworkTest, DestroyEndsEveryReportAndTakesTheCardOff) {
    Probe shown(AdKind::Rewarded);
    LoadNow(shown);
    shown.Show();
    // One second into the show, so the reward at 5.0 s and the close at 5.5 s are both still to
    // come.
    Seconds(1.0);
    Probe loading(AdKind::Banner);
    loading.Load();
    // Six of the fifteen frames of the banner's load, so it is destroyed halfway with its report
    // still due.
    Seconds(0.2);
    shown.ad->Destroy();
    loading.ad->Destroy();
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
    EXPECT_EQ(Card(), nullptr);
    // Runs past the end of the load, the reward and the close, to show that none of the three
    // timers reports after Destroy.
    Seconds(10.0);
    EXPECT_EQ(shown.Trace(), (Strings{"loaded", "opening", "paid USD 0"}));
    EXPECT_TRUE(loading.Trace().empty());
    EXPECT_TRUE(shown.ad->IsDestroyed());
}

TEST_F(AdNetworkTest, AFullScreenCardTakesTheTapsBeforeTheSceneAndTheOtherCanvases) {
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    // A high depth here and a high sorting order on the canvas below try to outrank the card,
    // which has to win the taps all the same.
    camera->SetDepth(100.0f);
    engine::GameObject* box = engine::GameObject::Create("box");
    // 20 x 20 units around the origin, so that a tap on the free part of the screen hits the box.
    box->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 20.0f, 0.0f});
    auto* item = box->AddComponent<engine::TapItem>();
    Strings taps;
    item->onClick +=
        engine::Delegate<engine::TapItem*>::Static("scene", [&taps](engine::TapItem*) { taps.push_back("scene"); });
    auto* canvas = engine::GameObject::Create("page canvas")->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(1000);
    engine::GameObject* left = engine::GameObject::Create("canvas button", canvas->transform());
    auto* rect = left->AddComponent<engine::RectTransform>();
    // Anchors on the left edge from bottom to top, with the pivot on that edge and a width of 100,
    // give a strip down the left side. The tap at x = 50 falls in it; the one at x = 360 does not.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetSizeDelta({100.0f, 0.0f});
    left->AddComponent<engine::Image>();
    left->AddComponent<engine::Button>()->onClick +=
        engine::Delegate<>::Static("canvas", [&taps] { taps.push_back("canvas"); });

    Probe probe(AdKind::Interstitial);
    LoadNow(probe);
    probe.Show();
    // The taps up to the close take six frames, well under the 2.0 s after which the card would go
    // by itself, so the close below comes from its button.
    Tap({360.0f, 900.0f}); // the scene's box, away from the card's button
    Tap({50.0f, 640.0f});  // the canvas button
    EXPECT_TRUE(taps.empty());
    TapObject(Card("/Panel/Close"));
    EXPECT_EQ(probe.Trace(), (Strings{"loaded", "opening", "paid USD 0", "closed"}));

    // The same two points as before, so it is the missing card that makes the difference. The
    // scene's box is reached first, then the button.
    Tap({360.0f, 900.0f});
    Tap({50.0f, 640.0f});
    EXPECT_EQ(taps, (Strings{"scene", "canvas"})) << "with the card gone the taps reach both again";
}

TEST_F(AdNetworkTest, ARewardedCardsSkipClosesWithoutTheReward) {
    Probe probe(AdKind::Rewarded);
    LoadNow(probe);
    probe.Show();
    Seconds(1.0);
    TapObject(Card("/Panel/Skip"));
    // Long enough to pass 5.0 s and 5.5 s, so a reward or a second close left on the timeline
    // would show up in the trace.
    Seconds(10.0);
    EXPECT_EQ(probe.Trace(), (Strings{"loaded", "opening", "paid USD 0", "closed"}));
}

TEST_F(AdNetworkTest, InAWindowThePlayerClosesTheCardButAnEarnedRewardedOneClosesItselfAsHeadless) {
    // A backend with a window stands for a player who can tap; without it the service closes an
    // untouched card after its time.
    engine::Graphics::SetBackend(std::make_unique<servicestest::WindowBackend>());
    Probe interstitial(AdKind::Interstitial);
    LoadNow(interstitial);
    interstitial.Show();
    Seconds(30.0);
    EXPECT_TRUE(AdNetwork::IsFullScreenAdShowing()) << "no time limit with a player at the window";
    TapObject(Card("/Panel/Close"));
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());

    Probe rewarded(AdKind::Rewarded);
    LoadNow(rewarded);
    rewarded.Show();
    // Before the reward the card offers Skip in place of Close, so leaving early is a separate
    // choice that gives up the reward.
    ASSERT_NE(Card("/Panel/Skip"), nullptr);
    EXPECT_EQ(Card("/Panel/Close"), nullptr);
    Seconds(5.0);
    EXPECT_EQ(Card("/Panel/Countdown")->GetComponent<engine::Text>()->text(), "Reward earned");
    EXPECT_EQ(Card("/Panel/Skip"), nullptr);
    EXPECT_NE(Card("/Panel/Close"), nullptr) << "the player may close it at once";
    // 14 frames after the reward the card is still up; the 15th, half a second after it, takes it
    // away.
    Seconds(0.5 - 1.0 / kFps);
    EXPECT_TRUE(AdNetwork::IsFullScreenAdShowing());
    engine::Engine::Step();
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing()) << "half a second after the reward, untouched";
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(rewarded.Trace(), (Strings{"loaded", "opening", "paid USD 0", "earned", "closed"}));
}

TEST_F(AdNetworkTest, TheBannerStripOpensItsPageAndThePageClosesOnATap) {
    ASSERT_TRUE(engine::Screen::SetSafeAreaInsets(40, 60));
    // Asked for after the insets are set, as they move it. Pixels count from the bottom: the strip
    // starts at 60, above the lower inset, while at the top it starts at 1280 - 40 - 100 = 1140.
    const engine::Rect strip = engine::AdCardView::StripPixels({}, engine::AdPosition::Bottom);
    EXPECT_EQ(strip, (engine::Rect{0.0f, 60.0f, 720.0f, 100.0f})) << "full width, 100 design pixels, safe bottom";
    EXPECT_EQ(engine::AdCardView::StripPixels({}, engine::AdPosition::Top).y, 1280.0f - 40.0f - 100.0f);

    int sceneTaps = 0;
    servicestest::AddSceneBox(sceneTaps);

    Probe probe(AdKind::Banner);
    probe.Load();
    Seconds(0.5);
    auto* banner = dynamic_cast<engine::BannerView*>(probe.ad.get());
    // A banner is visible once loaded, without a Show call.
    ASSERT_TRUE(banner->IsVisible());
    const std::string root = engine::AdCardView::kRootName;
    ASSERT_NE(engine::GameObject::Find(root + "/AdBanner"), nullptr);
    // The middle of the screen lies above the strip, which covers y from 60 to 160, so the scene's
    // box gets this tap.
    Tap({360.0f, 640.0f});
    EXPECT_EQ(sceneTaps, 1) << "the strip takes only the taps on itself";

    // The centre is (360, 110). The payment came with the load, so opening the page adds just one
    // entry.
    Tap(strip.center());
    EXPECT_EQ(probe.Trace(), (Strings{"loaded", "paid USD 0", "opened"}));
    engine::GameObject* page = engine::GameObject::Find(root + "/AdPage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(engine::GameObject::Find(root + "/AdPage/Body/UnitId")->GetComponent<engine::Text>()->text(), "unit-1");
    TapObject(page);
    EXPECT_EQ(probe.Trace(), (Strings{"loaded", "paid USD 0", "opened", "closed"}));
    EXPECT_EQ(engine::GameObject::Find(root + "/AdPage"), nullptr);
    // Still 1: neither the tap on the strip nor the one on the page went through to the scene.
    EXPECT_EQ(sceneTaps, 1);

    // Headless, an untouched page goes back by itself.
    Tap(strip.center());
    Seconds(2.0);
    EXPECT_EQ(probe.Trace().back(), "closed");
    EXPECT_EQ(AdNetwork::LastReport(AdKind::Banner), "closed");

    // Hiding takes the strip's object away, and Show brings it back without a new load.
    banner->Hide();
    EXPECT_EQ(engine::GameObject::Find(root + "/AdBanner"), nullptr);
    banner->Show();
    EXPECT_NE(engine::GameObject::Find(root + "/AdBanner"), nullptr);
}

TEST_F(AdNetworkTest, ThePauseNotificationFramesAFullScreenAdOnlyWhenAskedFor) {
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        // Needed in each round: the listener of the round before points at a list that has gone,
        // and the option must start from its default.
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        Strings heard;
        engine::GameObject::Create("listener")->AddComponent<PauseListener>()->heard = &heard;
        AdNetwork::SetPauseAroundFullScreenAds(option);
        Probe probe(AdKind::Interstitial);
        LoadNow(probe);
        probe.Show();
        // The pause is sent inside Show, before a frame has run.
        EXPECT_EQ(heard, option ? Strings{"pause"} : Strings{});
        Seconds(2.0);
        EXPECT_EQ(heard, option ? (Strings{"pause", "resume"}) : Strings{});
        // The notification and the application's paused state are separate: listeners are told,
        // but the engine keeps stepping, which the card's own timeline needs.
        EXPECT_FALSE(engine::Application::isPaused()) << "frames go on: only the notification is sent";
    }
}

TEST_F(AdNetworkTest, GameTimeStandsWhileAFullScreenCardIsUpAndGoesOnOnceItHasGone) {
    struct Case {
        AdKind kind;
        std::optional<Script> script;
        double upFor; // seconds from the show to the close
    };
    Script scripted;
    scripted.showSeconds = 3.0f;
    // The scripted case lasts 3.0 s, not the 2.0 s of an unscripted interstitial, to show that a
    // scripted show holds game time as well.
    const std::vector<Case> cases = {
        {AdKind::Interstitial, std::nullopt, 2.0}, {AdKind::AppOpen, std::nullopt, 2.0},
        {AdKind::Rewarded, std::nullopt, 5.5},     {AdKind::RewardedInterstitial, std::nullopt, 5.5},
        {AdKind::Interstitial, scripted, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::AdKindName(c.kind)) + (c.script ? " scripted" : ""));
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        if (c.script)
            AdNetwork::SetScripted(c.kind, *c.script);
        Strings heard;
        engine::GameObject* host = engine::GameObject::Create("game");
        host->AddComponent<PauseListener>()->heard = &heard;
        auto* seconds = host->AddComponent<GameSeconds>();
        Probe probe(c.kind);
        LoadNow(probe);
        // Both clocks are read just before Show, so what passes from here on is the card's doing.
        const float shownAt = engine::Time::time();
        const float realAt = engine::Time::unscaledTime();
        probe.Show();
        Seconds(c.upFor - 1.0 / kFps);
        ASSERT_TRUE(AdNetwork::IsFullScreenAdShowing());
        // Compared exactly: the clock must stand still, not just run slowly.
        EXPECT_EQ(engine::Time::time(), shownAt);
        // Half a second of game time went by during the load, so the first tick needs another
        // half, which cannot pass under the card.
        EXPECT_EQ(seconds->ticks, 0);
        EXPECT_NEAR(engine::Time::unscaledTime() - realAt, c.upFor - 1.0 / kFps, 1e-3) << "the card's own clock";
        EXPECT_TRUE(heard.empty()) << "frames go on under the card: no pause notification";
        engine::Engine::Step();
        ASSERT_FALSE(AdNetwork::IsFullScreenAdShowing());
        // 33 frames bring the game time since the start to about 1.6 s, which is one tick. Had the
        // time under the card counted, a 2.0 s show would have given three.
        Seconds(1.1);
        EXPECT_EQ(seconds->ticks, 1) << "the second before the show ends once the card has gone";
    }

    // A card taken off by Destroy lets time go on too.
    Probe destroyed(AdKind::Rewarded);
    LoadNow(destroyed);
    destroyed.Show();
    // One frame under the card, so the clock is known to be held before Destroy lets it go.
    engine::Engine::Step();
    const float heldAt = engine::Time::time();
    destroyed.ad->Destroy();
    Seconds(1.0);
    // The tolerance is far below a frame of 0.033 s, so the first frame after Destroy has to count
    // in full.
    EXPECT_NEAR(engine::Time::time() - heldAt, 1.0f, 1e-3f);
}

TEST_F(AdNetworkTest, TheServiceStartsAfterItsFramesAndTheInspectorNeedsIt) {
    std::vector<std::string> errors;
    // Before the service has started, the callback runs inside the call with an error. Later a
    // null error, noted as "none", means the inspector was closed normally.
    AdNetwork::OpenAdInspector([&errors](const engine::AdError* e) { errors.push_back(e ? *e->message : "none"); });
    EXPECT_EQ(errors, Strings{"not started"});

    int reports = 0;
    std::map<std::string, engine::AdapterStatus> adapters;
    // Counts the reports and keeps the newest adapter table; both live in the test, which outlasts
    // the start.
    auto onComplete = [&](const engine::InitializationStatus& status) {
        ++reports;
        adapters = status.adapters;
    };
    AdNetwork::SetStartFrames(3);
    AdNetwork::Initialize(onComplete);
    AdNetwork::Initialize(onComplete); // while starting: reports with the first
    // Two of the three start frames: neither of the two callers may hear anything yet.
    engine::Engine::Step(2);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    engine::Engine::Step(1);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(AdNetwork::IsInitialized());
    // Checked before the lookup by operator[], which would add a missing adapter to the map.
    ASSERT_EQ(adapters.count("StandInAdapter"), 1u);
    EXPECT_TRUE(adapters["StandInAdapter"].ready);
    AdNetwork::Initialize(onComplete);
    EXPECT_EQ(reports, 3) << "once started, inside the call";
    // Counts the calls made, not the starts: the one during the start and the one after it are
    // included.
    EXPECT_EQ(AdNetwork::initializeCalls(), 3);

    // A load with a refused unit id gives the inspector a known line to show for this kind.
    Probe probe(AdKind::Interstitial, "unused");
    probe.Load();
    Seconds(0.5);
    AdNetwork::OpenAdInspector([&errors](const engine::AdError* e) { errors.push_back(e ? *e->message : "none"); });
    const std::string inspector = std::string(engine::AdCardView::kRootName) + "/" + engine::AdCardView::kInspectorName;
    ASSERT_NE(engine::GameObject::Find(inspector), nullptr);
    EXPECT_EQ(engine::GameObject::Find(inspector + "/Panel/InterstitialReport")->GetComponent<engine::Text>()->text(),
              "failed to load: Invalid ad unit id");
    // Without a player the inspector closes itself after 2.0 s and then calls back.
    Seconds(2.0);
    EXPECT_EQ(errors, (Strings{"not started", "none"}));
    EXPECT_EQ(engine::GameObject::Find(inspector), nullptr);
}

TEST_F(AdNetworkTest, ResetDropsTimersCardsScriptsAndTheStart) {
    // The service is fully started with one frame, so that Reset has a finished start to undo.
    AdNetwork::SetStartFrames(1);
    AdNetwork::Initialize({});
    engine::Engine::Step();
    Script never;
    never.load = Script::Load::Never;
    // The script goes to a kind that is not loaded before Reset; the last load of this test shows
    // whether it was dropped.
    AdNetwork::SetScripted(AdKind::Rewarded, never);
    Probe shown(AdKind::Interstitial);
    LoadNow(shown);
    shown.Show();
    Probe pending(AdKind::Banner);
    // Leaves a load under way whose timer would end within the 5 s stepped after Reset.
    pending.Load();

    AdNetwork::Reset();
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_FALSE(AdNetwork::IsFullScreenAdShowing());
    EXPECT_EQ(AdNetwork::LastReport(AdKind::Interstitial), "none");
    Seconds(5.0);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(pending.Trace().empty());
    // No "closed" is reported for a show that Reset cut off, although the probe still holds the ad
    // and its handlers.
    EXPECT_EQ(shown.Trace(), (Strings{"loaded", "opening", "paid USD 0"}));
    Probe rewarded(AdKind::Rewarded);
    LoadNow(rewarded); // back on "auto"
}

TEST_F(AdNetworkTest, TheCardSurvivesSceneChangesAndEngineResetsAndIsDrawnOverTheScene) {
    // An empty scene is enough, as the change itself is what takes ordinary objects away.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    Probe probe(AdKind::Rewarded);
    LoadNow(probe);
    probe.Show();
    engine::GameObject* shown = Card();
    engine::SceneManager::LoadScene("Next");
    engine::Engine::Step();
    // Compares addresses, so a card that was removed and built anew would not pass.
    EXPECT_EQ(Card(), shown) << "the same card, kept through the scene change";
    engine::Engine::Reset();                       // the world and its objects go; the ad still shows
    AdNetwork::SetPauseAroundFullScreenAds(false); // any call puts the stand-in's frame step back
    engine::Engine::Step();
    // The pointer taken earlier must not be used after the reset, so the card is looked up again
    // by name.
    ASSERT_NE(Card(), nullptr);

    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    // Blue gives the pixel checks a clear contrast: it has full blue and no red or green.
    camera->SetBackgroundColor(engine::Color::blue());
    std::string error;
    auto backend = engine::SdlRenderBackend::CreateOffscreen(720, 1280, &error);
    ASSERT_NE(backend, nullptr) << error;
    engine::Graphics::SetBackend(std::move(backend));
    // Draws without stepping, so the ad's timeline does not move on before the pixels are read.
    engine::Graphics::Render();
    auto frame = engine::Graphics::backend().ReadPixels();
    ASSERT_NE(frame, nullptr);
    // Turns the row round, as the frame counts its rows from the other end: at(20, 20) reads row
    // 1280 - 1 - 20 = 1259.
    auto at = [&frame](int x, int y) { return frame->GetPixel(x, frame->height() - 1 - y); };
    // A point near the corner, outside the card's panel. The limit of 60 against a full 255 shows
    // that the scene is darkened here.
    const engine::Color32 backdrop = at(20, 20);
    EXPECT_LT(backdrop.b, 60) << "the dark veil over the blue scene";
    // The middle of the screen lies on the panel. High red and green cannot come from the blue
    // background, so the panel was drawn on top.
    const engine::Color32 card = at(360, 640);
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 200);
}

} // namespace
