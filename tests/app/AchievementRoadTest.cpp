// An achievement's road through the whole game: a first clear of pack 0's level 17 won by taps achieves its quest,
// the level select's badge lights, the popup lists it on the achieved tab, its claim pays when the reward popup has
// closed itself, and a new start on the same data folder still has it achieved and claimed.
#include <string>

#include "data/schema/GameData.h"
#include "engine/render/TextMesh.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "quests/QuestManager.h"
#include "quests/VoAchievementItem.h"
#include "quests/VoAchievementPopupHandler.h"
#include "screens/VoGuidePopup.h"
#include "screens/VoLevelSceneHandler.h"
#include "tests/app/RoadFixture.h"

namespace {

constexpr int kQuestIndex = 101; // pack 0's level 17: group 1, place 1
constexpr const char* kQuestKey = "KW_QUEST_Cleargreen17";

class AchievementRoadTest : public RoadFixture {
protected:
    static VoAchievementPopupHandler* Popup() {
        return VoScene::FindPopup(VoAchievementPopupHandler::kPopupName)->GetComponent<VoAchievementPopupHandler>();
    }
    static engine::GameObject* Badge() {
        return VoScene::FindScene("LevelScene")->GetComponent<VoLevelSceneHandler>()->achieveBadge.Get();
    }
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }
    static VoAchievementItem* Row(int questIndex) {
        for (const auto& row : Popup()->itemList)
            if (row && row->Index() == questIndex)
                return row.Get();
        return nullptr;
    }
    void OpenAchievements() {
        // The interstitial that may follow a level's exit has to end first.
        ASSERT_TRUE(WaitUntil([] { return !engine::AdNetwork::IsFullScreenAdShowing(); }));
        Tap(VoScene::FindScene("LevelScene"), "achieveBtn");
        ASSERT_TRUE(WaitForPopup(VoAchievementPopupHandler::kPopupName));
        TapPopup(VoAchievementPopupHandler::kPopupName, "panel/toggleGroup/tab1");
        ASSERT_EQ(Popup()->toggleGroup->selectedIndex(), 1);
    }
    // A quit and a new start on the same data folder.
    void StartAgain() {
        engine::Engine::Shutdown();
        ResetAll();
        engine::Log::SetEchoToStderr(false);
        ASSERT_NO_FATAL_FAILURE(StartUpSteps(dataDir));
        StartAtLevelSelect(0, 16, 17);
    }
};

TEST_F(AchievementRoadTest, AFirstClearIsAchievedSeenAndClaimedAndItsCoinsArePaidBeforeTheRewardPopupShows) {
    engine::PreferenceStore::Instance().SetInt(VoGuidePopup::GUIDE_KEY, 1);
    engine::PreferenceStore::Instance().Save();
    StartAtLevelSelect(0, 16, 17);
    EXPECT_FALSE(Badge()->activeSelf());
    ASSERT_EQ(engine::PreferenceStore::Instance().GetInt(kQuestKey), 0);

    OpenAndPlay(0, 16);
    WinToClearPopup();
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(kQuestKey), 1);
    TapPopup("ClearPopup", "panel/uiRoot/closeButton");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    EXPECT_TRUE(Badge()->activeSelf());

    OpenAchievements();
    VoAchievementItem* row = Row(kQuestIndex);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Popup()->itemList.front()->Index(), kQuestIndex);
    EXPECT_TRUE(row->newBadge->activeSelf());
    EXPECT_EQ(row->rewardAmount->text(), "x5");

    const int coins = Coins();
    TapObject(row->claimButton.Get());
    ASSERT_TRUE(WaitUntil([] {
        engine::GameObject* top = VoScene::CurrentPopup();
        return top != nullptr && top->name() == VoAchievementItem::kRewardPopup;
    }));
    EXPECT_EQ(Coins(), coins + 5);
    ASSERT_TRUE(WaitForPopup(VoAchievementPopupHandler::kPopupName)) << "the reward popup did not close itself";
    EXPECT_EQ(Coins(), coins + 5) << "its close pays nothing more";
    EXPECT_TRUE(row->claimedRoot->activeSelf());

    TapPopup(VoAchievementPopupHandler::kPopupName, "panel/btnClose");
    ASSERT_TRUE(WaitForScene("LevelScene"));
    EXPECT_FALSE(Badge()->activeSelf());

    StartAgain();
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(kQuestKey), 1);
    EXPECT_EQ(Coins(), coins + 5);
    EXPECT_FALSE(Badge()->activeSelf());
    OpenAchievements();
    ASSERT_NE(Row(kQuestIndex), nullptr);
    EXPECT_TRUE(Row(kQuestIndex)->claimedRoot->activeSelf());
    EXPECT_FALSE(Row(kQuestIndex)->claimBtnRoot->activeSelf());
    EXPECT_FALSE(Row(kQuestIndex)->newBadge->activeSelf());
    EXPECT_EQ(DataContainer::Data()->gameData->record().receivedQuestReward, std::vector<int>{kQuestIndex});
}

} // namespace
