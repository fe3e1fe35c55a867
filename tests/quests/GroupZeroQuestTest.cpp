// The general achievements: star totals reported after a clear, the three single actions, and the flag "Q_" + ID
// that each keeps beside its state, stored with it in one commit.
#include "tests/quests/CatalogueFixture.h"

#include <utility>

#include "quests/catalogue/VoActionAchievement.h"
#include "tests/support/TempDir.h"

namespace {

using Kelpwise::Quest::STATE;

// Quests are looked up by class name through Quest(), but their stored values by ID through
// StateOf() and Flag(). The two differ where the class name starts with "Vo": VoPurchaseCloth
// stores under PurchaseCloth, while ClaimCollection is the same in both.
class GroupZeroQuestTest : public CatalogueFixture {
protected:
    // The commit hook captures this fixture and writes to its list, so it is removed first; no
    // save during the base teardown or after the fixture's end can then call it.
    void TearDown() override {
        engine::PreferenceStore::Instance().SetBeforeCommitHook(nullptr);
        CatalogueFixture::TearDown();
    }
    // Best stars on the pack levels in order, three a level, until they add up to `total`.
    static void SetEarnedStars(int total) {
        // For 130 the first 43 levels get 3 stars (129), the next gets 1, and every level after
        // that gets 0. Writing the zeros also wipes stars left by an earlier call. A total above
        // three times the number of levels is cut off there.
        for (const auto& pack : Data::Items(DataContainer::Data()->packages))
            for (const auto& level : Data::Items(pack->levels)) {
                level->record().earnedStar = std::min(3, total);
                total -= level->record().earnedStar;
            }
    }
    // An absent key reads as 0, which is TRACKING: enabling a quest stores no state of its own.
    // ACHIEVED is stored as 1.
    static STATE StateOf(const std::string& id) {
        return static_cast<STATE>(engine::PreferenceStore::Instance().GetInt("KW_QUEST_" + id, 0));
    }
    static int Flag(const std::string& id) { return engine::PreferenceStore::Instance().GetInt("Q_" + id, 0); }
    // The store on a file of its own, so that saves are commits.
    void OpenOnDisk() {
        // Call this before the quest object is enabled, so that the quests read and write the
        // store on disk from the start.
        ASSERT_EQ(engine::PreferenceStore::Instance().OpenInFolder(storeDir.Str()),
                  engine::PreferenceStore::OpenResult::Opened);
    }
    // From now on every commit is recorded as (flag, state) of that quest at that moment.
    void WatchCommits(const std::string& id) {
        // Starting from an empty list lets one test watch two quests in turn without counting the
        // first one's commits again.
        commits.clear();
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        // The id is captured by value because the hook outlives this call, and with it the
        // temporary string that the argument is bound to. The hook runs before the commit, so it
        // sees the values about to be written.
        store.SetBeforeCommitHook([this, id, &store] {
            commits.emplace_back(store.GetInt("Q_" + id, 0), store.GetInt("KW_QUEST_" + id, 0));
        });
    }

    TempDir storeDir{"bt-quests-group0"};
    std::vector<std::pair<int, int>> commits;
};

TEST_F(GroupZeroQuestTest, StarTotalsAchieveEachThresholdOnceAndShowCappedProgress) {
    questObject->SetActive(true);
    SetEarnedStars(130);
    // The text is capped at the target, but Progress() is the plain ratio: 130 of 100 stars gives
    // "100/100" and 1.3.
    EXPECT_EQ(Quest("Collect100Stars")->GetProgress(), "100/100");
    EXPECT_EQ(Quest("Collect500Stars")->GetProgress(), "130/500");
    EXPECT_EQ(Quest("Collect1000Stars")->GetProgress(), "130/1000");
    EXPECT_FLOAT_EQ(Quest("Collect100Stars")->Progress(), 1.3f);
    EXPECT_FLOAT_EQ(Quest("Collect500Stars")->Progress(), 0.26f);
    EXPECT_TRUE(Quest("Collect1000Stars")->IsNeedProgress());
    EXPECT_FALSE(Quest("VoPurchaseCloth")->IsNeedProgress());

    // The raised number decides, not the stored stars: the records add up to 130, yet a report of
    // 99 leaves the 100-star quest tracking.
    VoClearPopupHandler::onChangeTotalStarCount.Raise(99);
    EXPECT_EQ(StateOf("Collect100Stars"), STATE::TRACKING);
    VoClearPopupHandler::onChangeTotalStarCount.Raise(101);
    EXPECT_EQ(StateOf("Collect100Stars"), STATE::ACHIEVED);
    EXPECT_EQ(Flag("Collect100Stars"), 1);
    EXPECT_EQ(StateOf("Collect500Stars"), STATE::TRACKING);
    EXPECT_EQ(Flag("Collect500Stars"), 0);
    // Three star quests subscribed when enabled; the achieved one has left.
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 2);
}

TEST_F(GroupZeroQuestTest, OneRaiseOfSixHundredAchievesTwoAndStillCallsEveryHandlerOnce) {
    questObject->SetActive(true);
    int later = 0;
    // Added after the quests have subscribed, to show that quests leaving the event in the middle
    // of a raise do not make it skip a remaining handler.
    VoClearPopupHandler::onChangeTotalStarCount += engine::Delegate<int>::Static("later", [&later](int) { ++later; });

    VoClearPopupHandler::onChangeTotalStarCount.Raise(600);

    EXPECT_EQ(StateOf("Collect100Stars"), STATE::ACHIEVED);
    EXPECT_EQ(StateOf("Collect500Stars"), STATE::ACHIEVED);
    EXPECT_EQ(StateOf("Collect1000Stars"), STATE::TRACKING);
    EXPECT_EQ(later, 1);
    // Four subscribers less the two achieved quests leaves the 1000-star quest and this test's own
    // handler.
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 2);
    VoClearPopupHandler::onChangeTotalStarCount.Raise(1000);
    EXPECT_EQ(StateOf("Collect1000Stars"), STATE::ACHIEVED);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 1);
}

TEST_F(GroupZeroQuestTest, EachActionAchievesItsQuestOnceAndTheNoInputQuestIsListedOnlyThen) {
    questObject->SetActive(true);
    RiZadezadQuest* noInput = Quest("VoNoInputAchievement");
    EXPECT_EQ(noInput->Description(), "");
    EXPECT_EQ(noInput->GetProgress(), "0/1");
    int raised = 0;
    for (const char* name : {"VoNoInputAchievement", "VoPurchaseCloth", "ClaimCollection"})
        Quest(name)->OnChangeState +=
            engine::Delegate<Kelpwise::Quest::Quest*, STATE>::Static("count", [&raised](auto*, STATE) { ++raised; });

    // The second round finds the quests already achieved, so the shared counter must stop at 3,
    // one change for each quest, and not reach 6.
    for (int i = 0; i < 2; ++i) {
        VoUIController::onNoInputOverEightSeconds.Raise();
        VoCharacterSceneHandler::onPurchaseCloth.Raise();
        VoCollectionSceneHandler::onClaimReward.Raise();
    }
    // A late call of a handler (the flag set) changes nothing either.
    static_cast<VoActionAchievement*>(Quest("VoPurchaseCloth"))->OnClearedTarget();

    EXPECT_EQ(raised, 3);
    for (const char* id : {"NoInputAchievement", "PurchaseCloth", "ClaimCollection"}) {
        EXPECT_EQ(StateOf(id), STATE::ACHIEVED) << id;
        EXPECT_EQ(Flag(id), 1) << id;
    }
    EXPECT_EQ(noInput->Description(), "No input over 8 seconds\nin a game.");
    EXPECT_EQ(noInput->GetProgress(), "1/1");
    EXPECT_FALSE(VoCharacterSceneHandler::onPurchaseCloth.HasSubscribers());
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
}

TEST_F(GroupZeroQuestTest, AFlagWithALostStateIsAchievedAgainWhenEnabled) {
    // The flags must be stored before the object is enabled, since enabling is when a quest
    // compares its flag with its state. Collect100Stars has no flag and Collect1000Stars neither,
    // so those two stay subscribed to the star total.
    engine::PreferenceStore::Instance().SetInt("Q_ClaimCollection", 1);
    engine::PreferenceStore::Instance().SetInt("Q_Collect500Stars", 1);
    questObject->SetActive(true);

    EXPECT_EQ(StateOf("ClaimCollection"), STATE::ACHIEVED);
    EXPECT_EQ(StateOf("Collect500Stars"), STATE::ACHIEVED);
    EXPECT_FALSE(VoCollectionSceneHandler::onClaimReward.HasSubscribers());
    EXPECT_EQ(VoClearPopupHandler::onChangeTotalStarCount.SubscriberCount(), 2);
}

TEST_F(GroupZeroQuestTest, StateAndFlagReachTheDiskInOneCommit) {
    OpenOnDisk();
    questObject->SetActive(true);
    WatchCommits("PurchaseCloth");
    VoCharacterSceneHandler::onPurchaseCloth.Raise();
    // One entry of (1, 1) proves the single commit. Saving the two values separately would record
    // a half-finished pair such as (0, 1) or (1, 0) first.
    EXPECT_EQ(commits, (std::vector<std::pair<int, int>>{{1, 1}}));

    WatchCommits("Collect100Stars");
    // Exactly 100 is enough: the threshold is inclusive.
    VoClearPopupHandler::onChangeTotalStarCount.Raise(100);
    EXPECT_EQ(commits, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(GroupZeroQuestTest, TheFlagIsCommittedWhenTheStateWasAlreadyAchieved) {
    OpenOnDisk();
    // Only the state is stored, without its flag, and it is saved before the watch begins so that
    // this preparation is not recorded as a commit.
    engine::PreferenceStore::Instance().SetInt("KW_QUEST_ClaimCollection", 1);
    engine::PreferenceStore::Instance().Save();
    questObject->SetActive(true);
    WatchCommits("ClaimCollection");

    // No change of state is left to trigger a save here, so the handler has to commit the missing
    // flag itself.
    static_cast<VoActionAchievement*>(Quest("ClaimCollection"))->OnClearedTarget();
    EXPECT_EQ(commits, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
}

} // namespace
