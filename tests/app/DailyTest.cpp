// The daily challenge end to end, in the game started as main starts it: from the pack map to the calendar, today's
// level for a heart through the stand-in interstitial, won, and back through the calendar to the pack map.
#include <string>

#include "data/Wallet.h"
#include "economy/PrizeBox.h"
#include "engine/services/AdNetwork.h"
#include "engine/text/WallClock.h"
#include "play/VoClearPopupHandler.h"
#include "screens/DayItem.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoMainSceneHandler.h"
#include "tests/app/RoadFixture.h"

namespace {

// Fixes the date before the game starts, then plays the calendar through taps and waits. Each test
// first waits for the title, then reaches the calendar from the pack map or by a direct scene
// change. What a step did is read from the calendar's handler, the heart count, the level record
// or the log, after a wait for the state that step leads to.
class DailyTest : public RoadFixture {
protected:
    void SetUp() override {
        // 17 December 2026: month index 4, today's level is day index 16.
        clock.Set(engine::DateTime(2026, 12, 17, 12, 0, 0));
        // The clock is set before the base starts up, so start-up already sees the fixed date. Day
        // indexes count from 0: the 17th is 17 - 1 = 16.
        RoadFixture::SetUp();
    }
    // The scene lookup is used unchecked, so call this only once the calendar has been entered.
    static VoDailySceneHandler* Daily() {
        return VoScene::FindScene(VoDailySceneHandler::kSceneName)->GetComponent<VoDailySceneHandler>();
    }
};

TEST_F(DailyTest, TodaysLevelForAHeartThroughTheInterstitialThenReplayAndBackToTheMap) {
    ASSERT_TRUE(GameScenes::Start());
    // There may be no current scene yet, hence the null test, and the title counts as open only
    // when the loading cover is gone.
    ASSERT_TRUE(WaitUntil([] {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName && !UIDLoading::isShowing();
    })) << "the title did not open";
    VoScene::ChangeTo("PackageScene");
    // The day's reward chain of the first visit, closed at its wheel.
    ASSERT_TRUE(WaitForPopup("DailyRewardPopup"));
    TapPopup("DailyRewardPopup", "panel/btnClaim");
    ASSERT_TRUE(WaitForPopup("DailySpinPopup"));
    TapPopup("DailySpinPopup", "panel/btnClose");
    ASSERT_TRUE(WaitForScene("PackageScene"));

    Tap(VoScene::FindScene("PackageScene"), "dailyBtn");
    ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup")) << "the first visit shows the help";
    TapPopup("DailyGameHelpPopup", "panel/btnOK");
    ASSERT_TRUE(WaitForScene("DailyScene"));
    VoDailySceneHandler* daily = Daily();
    // Fatal on null, because the next checks read through the selected day.
    ASSERT_NE(daily->selectedDay.Get(), nullptr);
    EXPECT_EQ(daily->selectedDay->DayIndex(), 16);
    EXPECT_EQ(daily->startBtnText->text(), "PLAY");

    // Taken before the tap, so the later check measures the cost of this one start whatever the
    // balance was.
    const int hearts = Hearts();
    Tap(VoScene::FindScene("DailyScene"), "startBtn");
    ASSERT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); })) << "no interstitial";
    // The test does not tap the interstitial: this wait spans its end and the start of the level.
    ASSERT_TRUE(WaitUntil([] { return Running(4, 16) && Play()->isDaily && !VoScene::IsPopupOpen(); }));
    EXPECT_EQ(Hearts(), hearts - 1);

    WinToClearPopup();
    EXPECT_EQ(DailyLevel(4, 16).record().clearCount, 1);
    // The daily layout's close answers once a box has been opened.
    PrizeBox* box = VoScene::FindPopup("ClearPopup")->GetComponent<VoClearPopupHandler>()->prizeBoxes[0].Get();
    // The box is tapped through this pointer next, so a missing one must stop the test here.
    ASSERT_NE(box, nullptr);
    TapObject(box->gameObject());
    // Both conditions are needed: the box must have spilled before the close answers, and an
    // interstitial still up would take the tap.
    ASSERT_TRUE(WaitUntil([box] { return box->HasSpilled() && !engine::AdNetwork::IsFullScreenAdShowing(); }));
    TapShown("ClearPopup",
             {"panel/uiRoot/dailyBtnRoot/PerfectRoot/Close", "panel/uiRoot/dailyBtnRoot/RetryRoot/Close"});
    ASSERT_TRUE(WaitForScene("DailyScene"));
    // The handler pointer from the first visit is used again, so this relies on the calendar's
    // handler outliving the trip to the play scene.
    EXPECT_EQ(daily->prevScene, VoDailySceneHandler::PrevScene::PLAY);
    ASSERT_NE(daily->selectedDay.Get(), nullptr);
    EXPECT_EQ(daily->selectedDay->DayIndex(), 16);
    // The same day now reads REPLAY instead of PLAY, since its record holds a clear.
    EXPECT_EQ(daily->startBtnText->text(), "REPLAY");
    EXPECT_TRUE(daily->dayItems[16]->starRoot->activeSelf());

    // The way back shows an interstitial, whose card takes the taps while it is up.
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    Tap(VoScene::FindScene("DailyScene"), "btnBack");
    EXPECT_TRUE(WaitForScene("PackageScene"));
}

TEST_F(DailyTest, AnInterstitialEndingAfterTheCalendarWasLeftStartsNothing) {
    ASSERT_TRUE(GameScenes::Start());
    ASSERT_TRUE(WaitUntil([] {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName && !UIDLoading::isShowing();
    }));
    // The scene argument names the pack map as the place the player came from, which spares the
    // walk through it.
    VoScene::ChangeTo("DailyScene", engine::VariantArray{VoDailySceneHandler::PrevScene::PACKAGE});
    ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup"));
    TapPopup("DailyGameHelpPopup", "panel/btnClose");
    ASSERT_TRUE(WaitForScene("DailyScene"));

    const int hearts = Hearts();
    Tap(VoScene::FindScene("DailyScene"), "startBtn");
    ASSERT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); })) << "no interstitial";
    // The scene is left only once the interstitial is up, so its ending arrives when the calendar
    // is no longer current.
    VoScene::ChangeTo(VoMainSceneHandler::kSceneName);
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    // A start triggered by the ending could take some frames to show. Without this margin the
    // checks below could pass too early.
    Frames(60);
    EXPECT_EQ(VoScene::CurrentScene()->name(), VoMainSceneHandler::kSceneName);
    EXPECT_EQ(Hearts(), hearts);
    // The log line proves that the ending did reach the handler and was turned away. An unchanged
    // scene and heart count alone would also fit an ending that was never delivered.
    EXPECT_TRUE(Logged("VoDailySceneHandler.OnEnterDaily : the daily scene was left or tapped again since"));
}

// The loader's failed endings run the same start as the close: the heart is spent and the day starts, once.
TEST_F(DailyTest, ALoadOrShowFailureOfTheInterstitialStillStartsTheDayOnceForOneHeart) {
    using Script = engine::AdNetwork::Script;
    struct Case {
        const char* ending;
        Script::Load load;
        Script::Show show;
        // A fragment the log must hold. The three endings all start the day, so only the log tells
        // which one took place.
        std::string endedWith;
    };
    const Case cases[] = {
        {"load failed", Script::Load::Error, Script::Show::Ok, "LoadBase：插页式广告 错误 message No fill"},
        {"load timed out", Script::Load::Never, Script::Show::Ok, "TavenorNor：Interstitial ad load timeout"},
        {"show failed", Script::Load::Ok, Script::Show::Error,
         "LoadBase：插页式广告展示失败，错误信息：Ad failed to show"},
    };
    ASSERT_TRUE(GameScenes::Start());
    ASSERT_TRUE(WaitUntil([] {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == VoMainSceneHandler::kSceneName && !UIDLoading::isShowing();
    }));
    // Static: the handler stays on the scene event until the fixture resets it, after this body has ended.
    static int playEntries = 0;
    // Counts entries to the play scene, so a day started twice is noticed even though the final
    // state would look the same.
    VoScene::onSceneEntered().Add(engine::Delegate<>::Static("DailyTest.CountPlayEntries", [] {
        playEntries += VoScene::CurrentScene()->name() == VoPlaySceneHandler::kSceneName ? 1 : 0;
    }));
    // The help opens on the first visit only, so later cases must not wait for it.
    bool helpShown = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        Script script;
        script.load = c.load;
        script.show = c.show;
        // Scripted before the calendar is entered and tapped, so that the request made for this
        // start meets the chosen ending.
        engine::AdNetwork::SetScripted(engine::AdKind::Interstitial, script);
        VoScene::ChangeTo("DailyScene", engine::VariantArray{VoDailySceneHandler::PrevScene::PACKAGE});
        if (!helpShown) {
            ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup"));
            TapPopup("DailyGameHelpPopup", "panel/btnClose");
            helpShown = true;
        }
        ASSERT_TRUE(WaitForScene("DailyScene"));
        ASSERT_NE(Daily()->selectedDay.Get(), nullptr);

        const int hearts = Hearts();
        playEntries = 0;
        // Emptied for each case, so a line left by an earlier one cannot satisfy the check on the
        // ending.
        logLines.clear();
        Tap(VoScene::FindScene("DailyScene"), "startBtn");
        ASSERT_TRUE(WaitUntil([] { return Running(4, 16) && Play()->isDaily && !VoScene::IsPopupOpen(); }));
        // Leaves time for a second start or a second heart charge to show before they are counted.
        Frames(60);
        EXPECT_EQ(playEntries, 1);
        EXPECT_EQ(Hearts(), hearts - 1);
        EXPECT_FALSE(engine::AdNetwork::IsFullScreenAdShowing());
        EXPECT_TRUE(Logged(c.endedWith)) << "the interstitial did not end as scripted";
    }
}

} // namespace
