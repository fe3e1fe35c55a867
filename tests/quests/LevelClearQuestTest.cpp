// The level-clear achievements follow the clear popup's report: only the first clear of their own level counts,
// and a level cleared before they first ran is found met when they are enabled.
#include "tests/quests/CatalogueFixture.h"

namespace {

using Kelpwise::Quest::STATE;

struct ClearCase {
    int pack;       // of the reported level
    int level;      // its index
    bool daily;     // a daily level reports its month and day as pack and level
    int clearCount; // stored for pack 0's level index 16 when the report comes
    STATE expected; // of the quest for pack 0's level 17
};

class LevelClearQuestTest : public CatalogueFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(LevelClearQuestTest, OnlyTheFirstClearOfItsOwnLevelAchievesIt) {
    const ClearCase& c = GetParam();
    RiZadezadQuest* quest = Quest("VoClearGreenWendle17");
    std::vector<STATE> raised;
    quest->OnChangeState += engine::Delegate<Kelpwise::Quest::Quest*, STATE>::Static(
        "count", [&raised](Kelpwise::Quest::Quest*, STATE state) { raised.push_back(state); });
    questObject->SetActive(true);
    ASSERT_EQ(quest->State(), STATE::TRACKING);

    DataLevel(0, 16).record().clearCount = c.clearCount;
    auto cleared = Cleared(c.pack, c.level, c.daily);
    VoClearPopupHandler::onClearedLevel.Raise(*cleared);

    EXPECT_EQ(quest->State(), c.expected);
    const bool achieved = c.expected == STATE::ACHIEVED;
    EXPECT_EQ(raised.size(), achieved ? 1u : 0u);
    // An achieved quest no longer follows the clears.
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), achieved ? 63 : 64);
    EXPECT_EQ(quest->GetProgress(), c.clearCount > 0 ? "1/1" : "0/1");
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Clears, LevelClearQuestTest,
    ::testing::Values(ClearCase{0, 16, false, 1, STATE::ACHIEVED}, ClearCase{0, 16, false, 2, STATE::TRACKING},
                      ClearCase{1, 16, false, 1, STATE::TRACKING}, ClearCase{0, 15, false, 1, STATE::TRACKING},
                      ClearCase{0, 16, true, 1, STATE::ACHIEVED}, ClearCase{0, 16, true, 0, STATE::TRACKING}));

using LevelClearEnableTest = CatalogueFixture;

TEST_F(LevelClearEnableTest, ALevelClearedBeforeTheFirstRunIsAchievedSilentlyAndTheTextFollowsTheData) {
    DataLevel(0, 16).record().clearCount = 3;
    RiZadezadQuest* quest = Quest("VoClearGreenWendle17");
    int raised = 0;
    quest->OnChangeState +=
        engine::Delegate<Kelpwise::Quest::Quest*, STATE>::Static("count", [&raised](auto*, STATE) { ++raised; });
    questObject->SetActive(true);

    EXPECT_EQ(quest->State(), STATE::ACHIEVED);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(quest->GetProgress(), "1/1");
    EXPECT_EQ(VoClearPopupHandler::onClearedLevel.SubscriberCount(), 63);
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
    EXPECT_EQ(quest->Description(), "Clear level 17 in Green Meadow.");
    Pack(0).display = "Quiet Glade";
    EXPECT_EQ(quest->Description(), "Clear level 17 in Quiet Glade.");
    EXPECT_EQ(quest->ID(), "Cleargreen17");
}

} // namespace
