// The main road of a level through the whole game, headless and frame by frame: the level select, the ready
// popup, the play scene with a level played by tapping its tiles, the result popups and the exits, with the
// records they save. Every tap goes through the engine's input at the tapped object's screen position.
#include <functional>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/LevelsCheck.h"
#include "app/TapPlayer.h"
#include "board_rules/RiZadezad.h"
#include "data/Wallet.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "data/schema/Root.h"
#include "economy/PrizeBox.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DeviceBridge.h"
#include "play/VoClearPopupHandler.h"
#include "play/VoPlaySceneHandler.h"
#include "play/VoReadyPopupHandler.h"
#include "scene_framework/VoScene.h"
#include "scene_framework/pages/UIDLoading.h"
#include "screens/DayItem.h"
#include "screens/VoDailySceneHandler.h"
#include "screens/VoLevelItem.h"
#include "screens/VoLevelSceneHandler.h"
#include "tests/app/RoadFixture.h"

namespace {

using engine::Variant;
using engine::VariantArray;
using GameState = RiZadezad::GameState;

// Pack 1 runs no lessons, so its levels are played by their tiles alone.
constexpr int kPack = 1;

class MainRoadTest : public RoadFixture {};

TEST_F(MainRoadTest, APackLevelIsPickedPlayedToAWinRecordedAndItsAnswersLeadOn) {
    StartAtLevelSelect(kPack, 3);
    const int heartsAtStart = Hearts();
    TapLevelCell(kPack, 3);
    ASSERT_TRUE(WaitForPopup("ReadyPopup"));
    EXPECT_EQ(ReadyTitle(), "Level 4");
    TapPopup("ReadyPopup", "panel/btnPlay");
    ASSERT_TRUE(WaitUntil([] { return Running(kPack, 3); }));
    EXPECT_EQ(Hearts(), heartsAtStart) << "a level below index 5 is free";

    VoPlaySceneHandler* play = Play();
    WinToClearPopup();
    const int stars = play->mahjong->CurrentLevel().StarCount();
    const int score = play->mahjong->Score();
    const Data::LevelRecord& cleared = DataLevel(kPack, 3).record();
    EXPECT_EQ(cleared.earnedStar, stars);
    EXPECT_EQ(cleared.bestScore, score);
    EXPECT_GT(score, 0);
    EXPECT_EQ(cleared.clearCount, 1);
    EXPECT_EQ(Data::Items(DataContainer::Data()->packages)[kPack]->record().lastLevelIndex, 3);
    EXPECT_EQ(DataContainer::Data()->gameData->record().lastPlayedPack, kPack);
    const std::string key = DataLevel(kPack, 3).key;
    const std::string stored = Durable(key);
    EXPECT_NE(stored.find("\"clearCount\":1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"bestScore\":" + std::to_string(score)), std::string::npos) << stored;

    // "Next" from index 3 opens index 4 without a heart.
    TapShown("ClearPopup",
             {"panel/uiRoot/normalBtnRoot/PerfectRoot/Next", "panel/uiRoot/normalBtnRoot/RetryRoot/Next"});
    ASSERT_TRUE(WaitForPopup("ReadyPopup"));
    EXPECT_EQ(ReadyTitle(), "Level 5");
    TapPopup("ReadyPopup", "panel/btnPlay");
    ASSERT_TRUE(WaitUntil([] { return Running(kPack, 4) && !VoScene::IsPopupOpen(); }));
    EXPECT_EQ(Hearts(), heartsAtStart);

    // From index 4 to 5 one heart is spent.
    WinToClearPopup();
    EXPECT_TRUE(DataLevel(kPack, 5).record().isOpened);
    TapShown("ClearPopup",
             {"panel/uiRoot/normalBtnRoot/PerfectRoot/Next", "panel/uiRoot/normalBtnRoot/RetryRoot/Next"});
    ASSERT_TRUE(WaitForPopup("ReadyPopup"));
    EXPECT_EQ(ReadyTitle(), "Level 6");
    TapPopup("ReadyPopup", "panel/btnPlay");
    ASSERT_TRUE(WaitUntil([] { return Running(kPack, 5) && !VoScene::IsPopupOpen(); }));
    EXPECT_EQ(Hearts(), heartsAtStart - 1);

    // A two-star clear is replayed from the level select, where index 5 costs a heart again; the better clear
    // after it raises the earned stars.
    WinToClearPopup(2);
    EXPECT_EQ(DataLevel(kPack, 5).record().earnedStar, 2);
    TapPopup("ClearPopup", "panel/uiRoot/closeButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    OpenAndPlay(kPack, 5);
    EXPECT_EQ(Hearts(), heartsAtStart - 2);
    WinToClearPopup(3);
    EXPECT_EQ(DataLevel(kPack, 5).record().clearCount, 2);
    EXPECT_EQ(DataLevel(kPack, 5).record().earnedStar, 3);

    // "Exit" goes back to the level select at the cleared level.
    TapPopup("ClearPopup", "panel/uiRoot/closeButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    auto* levels = VoScene::FindScene("LevelScene")->GetComponent<VoLevelSceneHandler>();
    EXPECT_EQ(levels->currentPackIndex, kPack);
    EXPECT_EQ(levels->lastLevel, 5);
    EXPECT_EQ(Play()->mahjong, nullptr);
}

TEST_F(MainRoadTest, ThePauseButtonAndTheApplicationPauseHoldTheLevelAndResumeIt) {
    StartAtLevelSelect(kPack, 0);
    OpenAndPlay(kPack, 0);
    RiZadezad& rules = *Play()->mahjong;

    Tap(VoScene::FindScene("PlayScene"), "pauseButton");
    ASSERT_TRUE(WaitForPopup("PausePopup"));
    EXPECT_EQ(rules.State(), GameState::PAUSE);
    TapPopup("PausePopup", "panel/btnPlay");
    ASSERT_TRUE(WaitForScene("PlayScene"));
    EXPECT_EQ(rules.State(), GameState::PLAY);

    engine::Application::SetPaused(true);
    Frames(2);
    EXPECT_EQ(rules.State(), GameState::PAUSE);
    engine::Application::SetPaused(false);
    Frames(2);
    EXPECT_EQ(rules.State(), GameState::PLAY);
}

TEST_F(MainRoadTest, ADailyLevelIsWonAndItsExitLeadsBackToTheCalendarAtThatDay) {
    StartAtLevelSelect(kPack, 0);
    constexpr int month = 2;
    constexpr int day = 4;
    const int packLevelClears = DataLevel(kPack, 0).record().clearCount;
    VoScene::ChangeTo("PlayScene", VariantArray{month, day, true});
    ASSERT_TRUE(WaitUntil([] { return Running(month, day) && Play()->isDaily; }));

    WinToClearPopup();
    const Data::LevelRecord& record = DailyLevel(month, day).record();
    EXPECT_EQ(record.clearCount, 1);
    EXPECT_GT(record.bestScore, 0);
    EXPECT_GE(record.earnedStar, 0);
    EXPECT_EQ(DailyLevel(month, day + 1).record().clearCount, 0);
    EXPECT_EQ(DataLevel(kPack, 0).record().clearCount, packLevelClears);

    // The daily layout's "Close" answers once a box has been opened.
    PrizeBox* box = VoScene::FindPopup("ClearPopup")->GetComponent<VoClearPopupHandler>()->prizeBoxes[0].Get();
    ASSERT_NE(box, nullptr);
    TapObject(box->gameObject());
    ASSERT_TRUE(WaitUntil([box] { return box->HasSpilled(); }));
    TapShown("ClearPopup",
             {"panel/uiRoot/dailyBtnRoot/PerfectRoot/Close", "panel/uiRoot/dailyBtnRoot/RetryRoot/Close"});
    // A first visit opens the calendar's help over it, under the interstitial of the way back.
    ASSERT_TRUE(WaitForPopup("DailyGameHelpPopup"));
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    TapPopup("DailyGameHelpPopup", "panel/btnOK");
    ASSERT_TRUE(WaitForScene("DailyScene"));
    auto* daily = VoScene::FindScene("DailyScene")->GetComponent<VoDailySceneHandler>();
    EXPECT_EQ(daily->prevScene, VoDailySceneHandler::PrevScene::PLAY);
    ASSERT_NE(daily->selectedDay.Get(), nullptr);
    EXPECT_EQ(daily->selectedDay->MonthIndex(), month);
    EXPECT_EQ(daily->selectedDay->DayIndex(), day);
}

TEST_F(MainRoadTest, ALostLevelIsGivenUpThroughTheContinueOfferAndTheFailPopupToTheLevelSelect) {
    StartAtLevelSelect(kPack, 2);
    OpenAndPlay(kPack, 2);
    Frames(60);
    Play()->mahjong->ForceGameOver();
    ASSERT_TRUE(WaitForPopup("LoseRibbonPopup"));
    ASSERT_TRUE(WaitForPopup("ContinueAsetPopup"));
    EXPECT_EQ(DataLevel(kPack, 2).record().continueCount, 1);
    // The continue offer opens with an interstitial, whose card takes every tap while it is up.
    ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
    TapShownNamed("ContinueAsetPopup", "btnGiveUp");
    ASSERT_TRUE(WaitForPopup("FailPopup"));
    TapPopup("FailPopup", "panel/btnClose");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    EXPECT_EQ(VoScene::FindScene("LevelScene")->GetComponent<VoLevelSceneHandler>()->lastLevel, 2);
    EXPECT_EQ(DataLevel(kPack, 2).record().clearCount, 0);
    const std::string stored = engine::PreferenceStore::Instance().GetString(DataLevel(kPack, 2).key);
    EXPECT_NE(stored.find("\"continueCount\":1"), std::string::npos) << stored;
}

TEST_F(MainRoadTest, OfflineALevelTapOpensNoLevel) {
    // Started offline, the loading window waits for the advertisements and lies over the level select.
    engine::DeviceBridge::SetConnected(false);
    ASSERT_TRUE(GameScenes::Start(nullptr, LevelsCheck::Start(kPack, std::nullopt)));
    ASSERT_TRUE(WaitUntil([] {
        engine::GameObject* scene = VoScene::CurrentScene();
        return scene != nullptr && scene->name() == "LevelScene";
    }));
    Frames(30);
    EXPECT_TRUE(UIDLoading::isShowing());
    TapLevelCell(kPack, 0);
    Frames(30);
    EXPECT_FALSE(VoScene::IsPopupOpen());

    // Once started, a lost connection answers a level tap with the network message.
    engine::DeviceBridge::SetConnected(true);
    ASSERT_TRUE(WaitUntil([] { return !UIDLoading::isShowing(); }));
    Frames(10);
    engine::DeviceBridge::SetConnected(false);
    Frames(2);
    TapLevelCell(kPack, 0);
    ASSERT_TRUE(WaitForPopup("MsgBoxPopup"));
    EXPECT_FALSE(VoScene::IsPopupOpen("ReadyPopup"));
}

} // namespace
