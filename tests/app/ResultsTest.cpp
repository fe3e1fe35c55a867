// A level's results end to end, in the game started as main starts it: a first clear leading on to the next level,
// a lost board continued twice with coins, a run-out clock given up, a daily clear with two prize boxes opened, and a
// clear whose commit fails; and a continue bought with a video, whose card the level's clock stands still under.
#include <algorithm>
#include <sqlite3.h>
#include <string>

#include "board_rules/Level.h"
#include "board_rules/VoMission.h"
#include "board_view/VoUIController.h"
#include "data/Wallet.h"
#include "economy/PrizeBox.h"
#include "engine/services/AdNetwork.h"
#include "play/VoClearPopupHandler.h"
#include "screens/DayItem.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoLevelSceneHandler.h"
#include "tests/app/RoadFixture.h"

namespace {

using engine::VariantArray;

// Pack 1 runs no lessons; its level 1 has one CLEAR mission, its level 2 a TIME mission beside it.
constexpr int kPack = 1;
constexpr int kPlainLevel = 1;
constexpr int kTimedLevel = 2;

class ResultsTest : public RoadFixture {
protected:
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }
    // The continue offer on top, the interstitial it opens with gone.
    static bool WaitForOffer() {
        return WaitForPopup("ContinueAsetPopup") &&
               WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); });
    }
    // The level runs again after a continue: the board plays, no shuffle under way, no popup.
    static bool WaitForPlayAgain(int pack, int level) {
        return WaitUntil([pack, level] {
            return Running(pack, level) && !Play()->mahjong->IsShuffleOn() && !VoScene::IsPopupOpen() &&
                   !VoScene::IsPopupClosing();
        });
    }
    // The seconds left on the level's clock.
    static int TimeLeft() {
        for (const auto& mission : Play()->mahjong->CurrentLevel().Missions())
            if (mission->Type() == VoMission::MType::TIME)
                return mission->GetRemainAmount();
        ADD_FAILURE() << "the level has no clock";
        return 0;
    }
    static int PackClears() {
        int clears = 0;
        for (const auto& pack : Data::Items(DataContainer::Data()->packages))
            for (const auto& level : Data::Items(pack->levels))
                clears += level->record().clearCount;
        return clears;
    }
};

TEST_F(ResultsTest, AFirstClearOfIndexFiveGoesOnByNextAndPlayAHeartForEachStart) {
    StartAtLevelSelect(kPack, 5, 6);
    ASSERT_EQ(Hearts(), 5);
    OpenAndPlay(kPack, 5);
    EXPECT_EQ(Hearts(), 4);

    WinToClearPopup();
    EXPECT_EQ(DataLevel(kPack, 5).record().clearCount, 1);
    EXPECT_TRUE(DataLevel(kPack, 6).record().isOpened);
    const std::string stored = Durable(DataLevel(kPack, 5).key);
    EXPECT_NE(stored.find("\"clearCount\":1"), std::string::npos) << stored;
    EXPECT_NE(Durable(DataLevel(kPack, 6).key).find("\"isOpened\":true"), std::string::npos);

    TapShownNamed("ClearPopup", "Next");
    ASSERT_TRUE(WaitForPopup("ReadyPopup"));
    EXPECT_EQ(ReadyTitle(), "Level 7");
    TapPopup("ReadyPopup", "panel/btnPlay");
    ASSERT_TRUE(WaitUntil([] { return Running(kPack, 6) && !VoScene::IsPopupOpen(); }));
    EXPECT_EQ(Hearts(), 3);
}

TEST_F(ResultsTest, ALostBoardContinuedTwiceWithCoinsPaysSixtyThenSeventyAndCountsBothContinues) {
    StartAtLevelSelect(kPack, kPlainLevel);
    Kelpwise::Wallet::Gain("coin", 500, "test");
    const int coins = Coins();
    OpenAndPlay(kPack, kPlainLevel);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(WaitForPlayAgain(kPack, kPlainLevel));
        Play()->controller->ForceGameOver();
        ASSERT_TRUE(WaitForOffer());
        TapShownNamed("ContinueAsetPopup", "btnCoin");
        ASSERT_TRUE(WaitForPlayAgain(kPack, kPlainLevel)) << "the coin continue did not resume the level";
    }
    EXPECT_EQ(Coins(), coins - 130);
    EXPECT_EQ(DataLevel(kPack, kPlainLevel).record().continueCount, 2);
    const std::string stored = Durable(DataLevel(kPack, kPlainLevel).key);
    EXPECT_NE(stored.find("\"continueCount\":2"), std::string::npos) << stored;
}

TEST_F(ResultsTest, ARunOutClockGivenUpClosesToTheLevelSelectAtThatLevel) {
    StartAtLevelSelect(kPack, kTimedLevel);
    OpenAndPlay(kPack, kTimedLevel);
    Play()->mahjong->TimeOver();
    ASSERT_TRUE(WaitForOffer());
    TapShownNamed("ContinueAsetPopup", "btnGiveUp");
    ASSERT_TRUE(WaitForPopup("FailPopup"));
    TapShownNamed("FailPopup", "btnClose");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    const auto* levels = VoScene::FindScene("LevelScene")->GetComponent<VoLevelSceneHandler>();
    EXPECT_EQ(levels->currentPackIndex, kPack);
    EXPECT_EQ(levels->lastLevel, kTimedLevel);
    EXPECT_EQ(DataLevel(kPack, kTimedLevel).record().clearCount, 0);
}

// The video of the continue offer: while its card is up the level and its clock stand (the offer's close, once
// earned, waits for the card), and once the card has gone by itself after the reward the level runs on with the
// whole bought time.
TEST_F(ResultsTest, AVideoContinueStandsTheLevelUnderItsCardAndGivesTheWholeTimeOnceItHasGone) {
    StartAtLevelSelect(kPack, kTimedLevel);
    OpenAndPlay(kPack, kTimedLevel);
    Play()->mahjong->TimeOver();
    ASSERT_TRUE(WaitForOffer());
    const int left = TimeLeft();
    TapShownNamed("ContinueAsetPopup", "btnShowAd");
    ASSERT_TRUE(WaitUntil([] { return engine::AdNetwork::IsFullScreenAdShowing(); })) << "no video was shown";
    int underCard = 0;
    for (; engine::AdNetwork::IsFullScreenAdShowing() && underCard < kMaxFrames; ++underCard) {
        ASSERT_EQ(Play()->mahjong->State(), GameState::TIMEOVER) << "the level ran " << underCard << " frames in";
        ASSERT_EQ(TimeLeft(), left) << underCard << " frames into the card";
        Frames(1);
    }
    EXPECT_GE(underCard, 5 * 30) << "the card earned before it closed itself";
    ASSERT_TRUE(WaitUntil([left] { return TimeLeft() == left + VoUIController::kExtraTimeSeconds; }, 300))
        << "the clock shows " << TimeLeft() << " s left";
    EXPECT_TRUE(WaitForPlayAgain(kPack, kTimedLevel));
}

TEST_F(ResultsTest, AClearWhoseCommitFailsIsNeverShownAsSavedAndThePlayerIsTold) {
    StartAtLevelSelect(kPack, kPlainLevel);
    OpenAndPlay(kPack, kPlainLevel);
    PlayToWin();
    // Another connection holds the store's write lock while the clear popup records the clear.
    const std::string file = (dataDir / engine::PreferenceStore::kFileName).string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(WaitForPopup("ClearPopup"));
    auto* clear = VoScene::FindPopup("ClearPopup")->GetComponent<VoClearPopupHandler>();
    ASSERT_TRUE(WaitUntil([clear] { return clear->SaveFailed(); }));
    EXPECT_FALSE(clear->IsSaved());
    // The player is told.
    ASSERT_TRUE(WaitForPopup("MsgBoxPopup"));
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "Your progress could not be saved: the save file is busy."),
              logLines.end());
    // Nothing of the clear is on the disk.
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = ?1", -1, &read, nullptr), SQLITE_OK);
    const std::string key = DataLevel(kPack, kPlainLevel).key;
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const std::string stored = sqlite3_step(read) == SQLITE_ROW
                                   ? reinterpret_cast<const char*>(sqlite3_column_text(read, 0))
                                   : std::string();
    sqlite3_finalize(read);
    EXPECT_EQ(stored.find("\"clearCount\":1"), std::string::npos) << stored;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The records were kept in memory: the next save that succeeds writes them.
    ASSERT_TRUE(engine::PreferenceStore::Instance().Save());
    EXPECT_NE(Durable(key).find("\"clearCount\":1"), std::string::npos);
}

TEST_F(ResultsTest, ADailyClearWithTwoBoxesOpenedExitsToItsDayKeepingOnlyTheDailyRecord) {
    StartAtLevelSelect(kPack, 0);
    constexpr int month = 2;
    constexpr int day = 4;
    const int packClears = PackClears();
    VoScene::ChangeTo("PlayScene", VariantArray{month, day, true});
    ASSERT_TRUE(WaitUntil([] { return Running(month, day) && Play()->isDaily; }));
    WinToClearPopup();

    auto* clear = VoScene::FindPopup("ClearPopup")->GetComponent<VoClearPopupHandler>();
    ASSERT_NE(clear, nullptr);
    // The first box opens for free, the second after the scripted rewarded video.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        PrizeBox* box = clear->prizeBoxes[i].Get();
        ASSERT_NE(box, nullptr);
        TapObject(box->gameObject());
        ASSERT_TRUE(WaitUntil([box] { return box->HasSpilled() && !engine::AdNetwork::IsFullScreenAdShowing(); }));
    }
    EXPECT_FALSE(clear->prizeBoxes[2]->HasOpened());
    TapShownNamed("ClearPopup", "Close");
    // A first visit opens the calendar's help over it, under the interstitial of the way back.
    ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup"));
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    TapPopup("DailyGameHelpPopup", "panel/btnOK");
    ASSERT_TRUE(WaitForScene("DailyScene"));

    const auto* daily = VoScene::FindScene("DailyScene")->GetComponent<VoDailySceneHandler>();
    EXPECT_EQ(daily->prevScene, VoDailySceneHandler::PrevScene::PLAY);
    ASSERT_NE(daily->selectedDay.Get(), nullptr);
    EXPECT_EQ(daily->selectedDay->MonthIndex(), month);
    EXPECT_EQ(daily->selectedDay->DayIndex(), day);
    EXPECT_EQ(DailyLevel(month, day).record().clearCount, 1);
    EXPECT_EQ(PackClears(), packClears);
}

} // namespace
