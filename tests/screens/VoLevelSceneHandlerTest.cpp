// The level select over the shipped packs: pages and arrows, opening the level after a clear, taps on levels
// through the ready popup and hearts, the side buttons, the blocker and the parameter's faults.
#include "tests/screens/LevelSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PreferenceStore.h"
#include "scene_framework/MsgBoxInfo.h"
#include "screens/VoDailySceneHandler.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

class LevelSceneTest : public LevelSceneFixture {};

TEST_F(LevelSceneTest, SixtyLevelsMakeThreePagesAndTheLastPageHidesItsSpareCells) {
    ASSERT_EQ(Data::Items(Pack(0).levels).size(), 60u);
    Enter(PackLevel(0, 59));
    EXPECT_EQ(Pager()->PageCount(), 3);
    EXPECT_EQ(Pager()->PageIndex(), 2);
    for (int cell = 0; cell < 25; ++cell) {
        EXPECT_EQ(Cell(50 + cell)->activeSelf(), cell < 10) << cell;
    }
    EXPECT_EQ(Cell(59)->GetComponent<VoLevelItem>()->levelIndex->text(), "60");
    EXPECT_FALSE(handler->rightBtn->activeSelf());
    EXPECT_TRUE(handler->leftBtn->activeSelf());
    EXPECT_EQ(handler->titleText->text(), Pack(0).display);

    Enter(PackLevel(0, 3));
    EXPECT_EQ(Pager()->PageIndex(), 0);
    EXPECT_TRUE(handler->rightBtn->activeSelf());
    EXPECT_FALSE(handler->leftBtn->activeSelf());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Entering with a cleared level opens the level after it (the first after the last) and saves it; an uncleared
// level opens nothing.
TEST_F(LevelSceneTest, EnteringAfterAClearOpensAndSavesTheNextLevel) {
    struct Case {
        int entered;
        bool cleared;
        int next;
        bool opened;
    };
    const Case cases[] = {{3, true, 4, true}, {3, false, 4, false}, {59, true, 0, true}, {20, true, 21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        LevelOf(0, c.entered).record().clearCount = c.cleared ? 2 : 0;
        LevelOf(0, c.next).record().isOpened = false;
        records->records.clear();
        Enter(PackLevel(0, c.entered));
        EXPECT_EQ(LevelOf(0, c.next).record().isOpened, c.opened);
        EXPECT_EQ(records->records.count(LevelOf(0, c.next).GetKey()), c.opened ? 1u : 0u) << "saved";
        EXPECT_EQ(handler->lastLevel, c.entered);
    }
}

// A pack index the data does not have keeps the previous pack with a warning; a level outside the pack is
// clamped to it; a parameter that is not {pack, level} keeps the previous visit.
TEST_F(LevelSceneTest, ABadParameterKeepsThePreviousPackAndClampsTheLevel) {
    const int packs = static_cast<int>(Data::Items(DataContainer::Data()->packages).size());
    ASSERT_GE(packs, 2);
    Enter(PackLevel(-1, 7));
    EXPECT_EQ(handler->currentPackIndex, 0) << "pack 0 on the first visit";
    EXPECT_EQ(handler->currentPack, &Pack(0));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no pack -1"), std::string::npos) << problems[0];

    Enter(PackLevel(1, 30));
    struct Case {
        engine::Variant param;
        int pack, lastLevel, page;
    };
    const int lastOfPack1 = static_cast<int>(Data::Items(Pack(1).levels).size()) - 1;
    const Case cases[] = {{PackLevel(packs, 2), 1, 2, 0},
                          {PackLevel(1, 500), 1, lastOfPack1, lastOfPack1 / 25},
                          {PackLevel(1, -4), 1, 0, 0},
                          {engine::VariantArray{engine::Variant(1)}, 1, 0, 0},
                          {engine::Variant(std::string("x")), 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.ToString());
        Enter(c.param);
        EXPECT_EQ(handler->currentPackIndex, c.pack);
        EXPECT_EQ(handler->titleText->text(), Pack(c.pack).display);
        EXPECT_EQ(handler->lastLevel, c.lastLevel);
        EXPECT_EQ(Pager()->PageIndex(), c.page);
    }
}

// A tap opens the ready popup with {pack, level}; further taps are ignored until it closes; "Cancel" changes
// nothing and lets the next tap open it again.
TEST_F(LevelSceneTest, ATapOpensTheReadyPopupOnceUntilItCloses) {
    LevelOf(0, 2).record().isOpened = true;
    Enter(PackLevel(0, 0));
    FakeMember* ready = popups["ReadyPopup"];
    TapCell(2);
    EXPECT_EQ(ready->entered, 1);
    EXPECT_EQ(Ints(ready->param), (std::vector<int>{0, 2}));
    EXPECT_TRUE(handler->onShowReadyPopup);
    Frames(10);
    handler->OnClickLevelItem(2);
    EXPECT_EQ(ready->entered, 1) << "ignored while open";

    Answer("Cancel");
    EXPECT_FALSE(handler->onShowReadyPopup);
    EXPECT_EQ(scenes["PlayScene"]->entered, 0);
    TapCell(2);
    EXPECT_EQ(ready->entered, 2);
    Answer("Play");
    EXPECT_EQ(scenes["PlayScene"]->entered, 1);
    EXPECT_EQ(Ints(scenes["PlayScene"]->param), (std::vector<int>{0, 2}));
}

// Level index 4 never asks for a heart; index 5 without one opens the heart popup, and with one spends it only
// after "Play".
TEST_F(LevelSceneTest, HeartsAreCheckedAndSpentFromTheSixthLevelOn) {
    AppConfig::SetIsDebug(true); // every level opened
    Enter(PackLevel(0, 0));
    SetHearts(0);
    TapCell(4);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 1) << "no heart needed";
    Answer("Play");
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(Ints(scenes["PlayScene"]->param), (std::vector<int>{0, 4}));

    Enter(PackLevel(0, 0));
    TapCell(5);
    EXPECT_EQ(popups["HeartPopup"]->entered, 1);
    EXPECT_EQ(popups["HeartPopup"]->param.Get<std::string>(), "Level");
    EXPECT_EQ(popups["ReadyPopup"]->entered, 1);
    Answer("Close");

    SetHearts(3);
    TapCell(5);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 2);
    EXPECT_EQ(Hearts(), 3) << "nothing spent before the answer";
    Answer("Cancel");
    EXPECT_EQ(Hearts(), 3);
    TapCell(5);
    Answer("Play");
    EXPECT_EQ(Hearts(), 2);
    EXPECT_EQ(Ints(scenes["PlayScene"]->param), (std::vector<int>{0, 5}));
}

// Outside debug builds an offline tap shows the network message box and nothing else; a locked level does
// nothing; a debug build starts without the network check.
TEST_F(LevelSceneTest, TheNetworkAndTheLockGateATapOutsideDebugBuilds) {
    LevelOf(0, 1).record().isOpened = true;
    LevelOf(0, 2).record().isOpened = false;
    Enter(PackLevel(0, 0));
    SetOnline(false);
    TapCell(1);
    EXPECT_EQ(popups["MsgBoxPopup"]->entered, 1);
    const MsgBoxInfo* info = popups["MsgBoxPopup"]->param.GetRecord<MsgBoxInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->strDesc, "NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME");
    EXPECT_FALSE(info->actionSure || info->actionCancel);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 0);
    Answer("");

    SetOnline(true);
    Cell(2)->GetComponent<VoLevelItem>()->OnClickLevelItem(nullptr);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 0) << "locked";

    AppConfig::SetIsDebug(true);
    SetOnline(false);
    Enter(PackLevel(0, 0));
    TapCell(2);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 1);
    EXPECT_EQ(popups["MsgBoxPopup"]->entered, 1);
}

// A swipe that starts on a cell turns the page and opens nothing.
TEST_F(LevelSceneTest, ASwipeOverTheCellsTurnsThePage) {
    AppConfig::SetIsDebug(true);
    Enter(PackLevel(0, 0));
    const engine::Vector2 start = DesignScreen(Cell(12)->transform()->position());
    engine::Input::FeedTouch(0, start, engine::PointerPhase::Down);
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
        engine::Input::FeedTouch(0, {start.x - 50.0f * static_cast<float>(step), start.y}, engine::PointerPhase::Move);
        Frames(1);
    }
    engine::Input::FeedTouch(0, {start.x - 300.0f, start.y}, engine::PointerPhase::Up);
    Frames(20);
    EXPECT_EQ(Pager()->PageIndex(), 1);
    EXPECT_EQ(popups["ReadyPopup"]->entered, 0);
    EXPECT_TRUE(handler->leftBtn->activeSelf());
}

// An arrow turns one page and raises the blocker, which lies in front of the cells and the arrows until the tween
// ends; when a press on the pager kills the tween, the blocker still goes once nothing tweens.
TEST_F(LevelSceneTest, TheArrowsBlockerCoversTheCellsAndNeverSticks) {
    AppConfig::SetIsDebug(true);
    Enter(PackLevel(0, 0));
    TapObject(handler->rightBtn.Get());
    EXPECT_EQ(Pager()->PageIndex(), 1);
    EXPECT_TRUE(handler->blocker->activeSelf());
    TapObject(handler->rightBtn.Get());
    EXPECT_EQ(Pager()->PageIndex(), 1) << "the arrow lies behind the blocker";
    Seconds(1);
    EXPECT_FALSE(handler->blocker->activeSelf());
    EXPECT_TRUE(handler->leftBtn->activeSelf());

    TapObject(handler->leftBtn.Get());
    ASSERT_TRUE(handler->blocker->activeSelf());
    // A press on the pager's area kills its tween, which then sends no "OnCompleteSwipe".
    Pager()->scrollArea()->onPress.Raise(Pager()->scrollArea());
    ASSERT_FALSE(Pager()->IsTweening());
    Frames(2);
    EXPECT_FALSE(handler->blocker->activeSelf());
}

// The side buttons lead to their scenes with {pack, level}; the dress-up button clears its red dot first.
TEST_F(LevelSceneTest, TheSideButtonsChangeToTheirScenes) {
    Enter(PackLevel(1, 7));
    struct Case {
        const char* button;
        const char* scene;
        std::vector<int> param;
    };
    const Case cases[] = {{"dailyBtn", "DailyScene", {-999, 1, 7}}, // its origin is a boxed PrevScene
                          {"collectionBtn", "CollectionScene", {1, 7}},
                          {"characterBtn", "CharacterScene", {1, 7}},
                          {"backBtn", "PackageScene", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Enter(PackLevel(1, 7));
        handler->dailyBtn->SetActive(true);
        TapObject(Object(c.button));
        EXPECT_EQ(VoScene::CurrentScene(), scenes[c.scene]->gameObject());
        EXPECT_EQ(Ints(scenes[c.scene]->param), c.param);
    }
    EXPECT_EQ((*scenes["DailyScene"]->param.GetArray())[0].Get<VoDailySceneHandler::PrevScene>(),
              VoDailySceneHandler::PrevScene::LEVEL);
    Enter(PackLevel(1, 7));
    handler->OnEscape();
    EXPECT_EQ(VoScene::CurrentScene(), scenes["PackageScene"]->gameObject());
}

// The dress-up badge follows the director's red dot, and the dress-up button clears and stores it before leaving.
TEST_F(LevelSceneTest, TheDressUpButtonClearsItsRedDot) {
    auto* director = engine::GameObject::Create("Director")->AddComponent<VoDirector>();
    director->SetEnabled(false); // woken only: its start brings up the whole game
    director->SetClickCharacterRed();
    Enter(PackLevel(2, 4));
    EXPECT_TRUE(handler->characterBadge->activeSelf());
    TapObject(Object("characterBtn"));
    EXPECT_FALSE(director->IsClickCharacterRed());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(VoDirector::RED_CHARACTER_KEY, -1), 0);
    EXPECT_FALSE(handler->characterBadge->activeSelf());
    EXPECT_EQ(Ints(scenes["CharacterScene"]->param), (std::vector<int>{2, 4}));
}

// The store opens at once; the achievements only once the dress-up guide is complete, and their close updates
// the badge from the quests achieved and those already shown.
TEST_F(LevelSceneTest, StoreAndAchievementPopupsAndTheirBadges) {
    int achieved = 0;
    Enter(PackLevel(0, 0));
    handler->achievedQuestCount = [&achieved] { return achieved; };
    TapObject(Object("storeBtn"));
    EXPECT_EQ(popups["StorePopup"]->entered, 1);
    Answer("Close");

    auto* guide = engine::GameObject::Create("GuidePopup")->AddComponent<VoGuidePopup>();
    VoGuidePopup::Init(guide);
    TapObject(Object("achieveBtn"));
    EXPECT_EQ(popups["AchievementPopup"]->entered, 0) << "the guide is not complete";
    guide->SetGuideComplete(true);
    TapObject(Object("achieveBtn"));
    EXPECT_EQ(popups["AchievementPopup"]->entered, 1);
    achieved = 2;
    DataContainer::Data()->gameData->record().achievedQuestIndices = {3};
    Answer("Close");
    EXPECT_TRUE(handler->achieveBadge->activeSelf());
    DataContainer::Data()->gameData->record().achievedQuestIndices = {3, 4};
    handler->UpdateBadges();
    EXPECT_FALSE(handler->achieveBadge->activeSelf());

    EXPECT_FALSE(handler->collectionBadge->activeSelf());
    auto& record = Pack(1).record();
    record.collectCount.assign(record.collectCount.size(), 20);
    handler->UpdateBadges();
    EXPECT_TRUE(handler->collectionBadge->activeSelf());
    record.hasRewardReceived = true;
    handler->UpdateBadges();
    EXPECT_FALSE(handler->collectionBadge->activeSelf());
}

TEST_F(LevelSceneTest, TheLevelOpeningDeveloperButtonExistsOnlyInDebugBuilds) {
    Enter(PackLevel(0, 0));
    EXPECT_EQ(Object("levelOpenCheatBtn"), nullptr);
    PlayFixture::TearDown();
    PlayFixture::SetUp();
    handler = nullptr;
    AppConfig::SetIsDebug(true);
    Enter(PackLevel(0, 0));
    ASSERT_NE(Object("levelOpenCheatBtn"), nullptr);
    AppConfig::SetIsDebug(false);
    TapObject(Object("levelOpenCheatBtn"));
    const int count = static_cast<int>(Data::Items(Pack(0).levels).size());
    for (int level = 0; level < count; ++level) {
        EXPECT_EQ(LevelOf(0, level).record().isOpened, level + 1 < count) << level;
    }
    EXPECT_EQ(records->records.count(LevelOf(0, 1).GetKey()), 1u);
}

} // namespace
} // namespace leveltest
