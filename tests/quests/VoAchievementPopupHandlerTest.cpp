// The achievement popup over a scene with small quests registered with a real manager: the two tabs, their order,
// badges and bars, the scroll area, the claim that pays at its tap in one commit before the reward popup shows, and the
// store's commits.
#include "tests/economy/EconomyPopupFixture.h"

#include "data/ResourceFileSystem.h"
#include "data/WalletInstance.h"
#include "economy/DailyRewardReceivePopupLayout.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollableArea.h"
#include "engine/ui/ToggleButtonGroup.h"
#include "foundation/VoKWPool.h"
#include "foundation/ZendaCoroutine.h"
#include "quests/AchievementPopupLayout.h"
#include "quests/QuestManager.h"
#include "quests/RiZadezadQuest.h"
#include "quests/VoAchievementItem.h"
#include "quests/VoAchievementPopupHandler.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Kelpwise::Quest::QuestManager;
using Kelpwise::Quest::STATE;

// A quest set up through its fields. Its id is built from group * 100 + index, so group 4 with
// index 5 gives Fake405, and quests with different numbers have different store keys.
class FakeQuest : public RiZadezadQuest {
public:
    int GroupIndex() const override { return group; }
    int Index() const override { return index; }
    std::string Title() const override { return "Title"; }
    std::string Description() const override { return description; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return reward; }
    std::string ID() const override { return "Fake" + std::to_string(group * 100 + index); }
    void BeginTracking() override {}
    void EndTracking() override {}
    float Progress() const override { return progress; }
    std::string GetProgress() const override { return progressText; }

    int group = 0;
    int index = 0;
    std::string description = "Do it.";
    int reward = 5;
    // May go past 1.0 to stand for a goal overshot. The text beside it is set separately and is
    // not derived from it.
    float progress = 0.0f;
    std::string progressText;
};

class VoAchievementPopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    // The store is opened on disk before the wallet loads, so the wallet works on that folder. The
    // statics are reset before the manager and the popups are built, and the commit hook goes in
    // just before the scene starts.
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        // A store on disk, holding the game record too, so a reload shows what was committed.
        ASSERT_EQ(Prefs().OpenInFolder(folder.Str()), engine::PreferenceStore::OpenResult::Opened);
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
        // Reset first, so the old wallet is gone before the new one is built. A plain assignment
        // would construct the new one while the old still lived.
        wallet.reset();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        ResetStatics();
        engine::GameObject::Create("Managers")->AddComponent<QuestManager>();
        questObject = engine::GameObject::Create("Quest");
        questObject->SetActive(false);
        handler = BuildAchievementPopup(popupRoot->transform(), 12);
        BuildDailyRewardReceivePopup(popupRoot->transform(), 13);
        Prefs().SetBeforeCommitHook([this] { ++commits; });
        Start();
    }
    void TearDown() override {
        // The hook captures the fixture, so it is removed before the rest is taken down.
        Prefs().SetBeforeCommitHook(nullptr);
        ResetStatics();
        EconomyPopupFixture::TearDown();
    }
    static void ResetStatics() {
        QuestManager::ResetInstance();
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    // Returns the live record by reference, so a test can change it in place, as if it had been
    // loaded that way.
    static Data::GameDataRecord& Record() { return DataContainer::Data()->gameData->record(); }
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }

    // A quest under the quest object with its stored state; it registers when the object is switched on.
    FakeQuest* AddQuest(int group, int index, STATE stored, const std::string& description = "Do it.") {
        auto* quest = questObject->AddComponent<FakeQuest>();
        // Group and index come first, because Key() below depends on the id made from them.
        quest->group = group;
        quest->index = index;
        quest->description = description;
        // TRACKING is not written, so such a quest starts without a stored value.
        if (stored != STATE::TRACKING) {
            Prefs().SetInt(quest->Key(), static_cast<int>(stored));
        }
        return quest;
    }
    // With false it returns while the popup is still coming in, for a test that acts during the
    // show.
    void Open(bool waitForShow = true) {
        ASSERT_TRUE(VoScene::ShowPopup(VoAchievementPopupHandler::kPopupName));
        if (waitForShow) {
            StepWhile([] { return VoScene::IsPopupShowing(); });
        }
    }
    void Close() {
        TapAt(Find("panel/btnClose"));
        // Waits for both conditions, so the popup is neither open nor still on its way out when
        // the test goes on.
        StepWhile([] { return VoScene::IsPopupOpen() || VoScene::IsPopupClosing(); });
    }
    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* found = handler->transform()->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // Goes through real input at the object's place on screen, so whatever lies on top takes the
    // tap. Calling OnClickClaim directly gets past that.
    static void TapAt(const engine::GameObject* object) { Tap(DesignScreen(object->transform()->position())); }
    void TapTab(int tab) { TapAt(Find("panel/toggleGroup/tab" + std::to_string(tab))); }
    // Keeps the order of itemList, so comparing the result checks the sorting as well as the
    // choice of quests.
    std::vector<int> Rows() const {
        std::vector<int> rows;
        for (const auto& row : handler->itemList) {
            rows.push_back(row->Index());
        }
        return rows;
    }
    // Look the row up again after a tab change or a reopening, since the list is built anew and a
    // row may then show another quest.
    VoAchievementItem* Row(int questIndex) const {
        for (const auto& row : handler->itemList) {
            if (row->Index() == questIndex) {
                return row.Get();
            }
        }
        ADD_FAILURE() << "no row " << questIndex;
        return nullptr;
    }
    // A claim button can be visible without being active: both the root must be shown and the
    // collider must take taps.
    static bool ClaimActive(const VoAchievementItem* row) {
        return row->claimBtnRoot->activeSelf() && row->claimButton->GetComponent<engine::BoxCollider>()->enabled();
    }
    int SelectedTab() const { return handler->toggleGroup->selectedIndex(); }

    TempDir folder{"bt-achievement-popup"};
    engine::GameObject* questObject = nullptr;
    VoAchievementPopupHandler* handler = nullptr;
    // Raised by the hook before each commit. Tests set it to 0 just before the step they measure.
    int commits = 0;
};

TEST_F(VoAchievementPopupHandlerTest, TabsListTheirQuestsInOrderWithBarsBadgesAndOneCommitPerAchievedBuild) {
    // Quests are added out of order (6, 5, 2), so the rising order of the rows has to come from
    // the popup's sorting.
    FakeQuest* stars = AddQuest(0, 6, STATE::TRACKING, "Collect 1000 stars.");
    stars->progress = 0.13f;
    stars->progressText = "130/1000";
    FakeQuest* past = AddQuest(0, 5, STATE::TRACKING);
    // 1.3 is past the goal: the bar must stop at 1.0, while the text still reads 130/100.
    past->progress = 1.3f;
    past->progressText = "130/100";
    AddQuest(0, 2, STATE::REWARDED);
    AddQuest(0, 0, STATE::TRACKING, ""); // no row while it has no description
    // The achieved quests have the indices 101, 405 and 4. They belong to the second tab and do
    // not appear among the rows of the first.
    AddQuest(1, 1, STATE::ACHIEVED);
    AddQuest(4, 5, STATE::ACHIEVED);
    AddQuest(0, 4, STATE::ACHIEVED);
    questObject->SetActive(true);
    // A claim restored with the game record.
    Record().receivedQuestReward = {101};

    Open();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(handler->scrollArea->value(), 0.0f);
    // The first tab mixes tracking and rewarded quests and sorts them by index alone, so the
    // rewarded 2 is not moved to the end.
    EXPECT_EQ(Rows(), (std::vector<int>{2, 5, 6}));
    EXPECT_TRUE(handler->questNoticeBadge->activeSelf()); // none of the three achieved seen
    EXPECT_FALSE(handler->allCompleted->activeSelf());
    EXPECT_FALSE(Row(2)->newBadge->activeSelf());
    // REWARDED and a progress past the goal draw a full bar; the rewarded claim is shown but inactive.
    EXPECT_EQ(Row(2)->progressMask->value(), 1.0f);
    EXPECT_FALSE(ClaimActive(Row(2)));
    EXPECT_TRUE(Row(2)->claimButton->activeSelf());
    EXPECT_EQ(Row(2)->rewardAmount->text(), "x5");
    EXPECT_EQ(Row(5)->progressMask->value(), 1.0f);
    EXPECT_EQ(Row(5)->progressText->text(), "130/100");
    EXPECT_FLOAT_EQ(Row(6)->progressMask->value(), 0.13f);
    EXPECT_EQ(Row(6)->desc->text(), "COLLECT 1000 STARS.");

    // Leaves out the commits made by opening, so the count below belongs to the tab taps alone.
    commits = 0;
    TapTab(1);
    EXPECT_EQ(SelectedTab(), 1);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    // Unclaimed first, then claimed, each by quest index.
    EXPECT_EQ(Rows(), (std::vector<int>{4, 405, 101}));
    // The record listed no seen quests before this build, so all three are new, the claimed one
    // included.
    for (int index : {4, 405, 101}) {
        EXPECT_TRUE(Row(index)->newBadge->activeSelf()) << index;
    }
    EXPECT_TRUE(ClaimActive(Row(4)));
    EXPECT_TRUE(Row(101)->claimedRoot->activeSelf());
    EXPECT_FALSE(Row(101)->claimBtnRoot->activeSelf());
    EXPECT_EQ(Prefs().GetInt("BTD_ACHIEVE_101"), 1);
    EXPECT_EQ(Record().achievedQuestIndices, (std::vector<int>{4, 405, 101}));
    // The badge counted the unseen ones before the build added them; the tap then hides it.
    EXPECT_FALSE(handler->questNoticeBadge->activeSelf());
    EXPECT_EQ(commits, 1);

    // Building the first tab commits nothing. Going back to the second commits again, though it
    // has no new quest to add, and the badges are gone because all three indices are now in the
    // record.
    TapTab(0);
    EXPECT_EQ(commits, 1);
    TapTab(1);
    EXPECT_EQ(commits, 2);
    for (int index : {4, 405, 101}) {
        EXPECT_FALSE(Row(index)->newBadge->activeSelf()) << index;
    }

    Close();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
    // Moves the scroll area while the popup is closed, so the 0 found after opening must come from
    // a reset on opening.
    handler->scrollArea->SetValue(1.0f);
    Open();
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(handler->scrollArea->value(), 0.0f);
    EXPECT_EQ(Rows(), (std::vector<int>{2, 5, 6}));
    EXPECT_FALSE(handler->questNoticeBadge->activeSelf());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoAchievementPopupHandlerTest, RowsStepDownTheScrollAreaWithShadowsByScrollValue) {
    for (int i = 0; i < 6; ++i) {
        AddQuest(0, i + 1, STATE::TRACKING);
    }
    questObject->SetActive(true);
    Open();
    // Rows start at 5.1 and go down 2.6 each, so the sixth (k = 5) lies at 5.1 - 13.0 = -7.9.
    for (int k = 0; k < 6; ++k) {
        const engine::Vector3 at = handler->itemList[static_cast<std::size_t>(k)]->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.y, 5.1f - 2.6f * static_cast<float>(k)) << k;
        EXPECT_EQ(at.x, 0.0f);
        EXPECT_EQ(at.z, -1.0f);
    }
    // Six rows give 15.6, plus 2.0 makes 17.6. That is longer than the visible 11.55, so the list
    // can be scrolled.
    EXPECT_FLOAT_EQ(handler->scrollArea->contentLength(), 2.6f * 6 + 2.0f);
    EXPECT_FLOAT_EQ(handler->scrollArea->visibleAreaLength(), 11.55f);
    struct Case {
        float value;
        bool top, bottom;
    };
    // Starts at 0.5 because the area already stands at 0 after opening, so each step is a real
    // change. Only the end that has been reached loses its shadow. The last case leaves the value
    // at 0 for the checks below.
    for (const Case c : {Case{0.5f, true, true}, Case{1.0f, true, false}, Case{0.0f, false, true}}) {
        handler->scrollArea->SetValue(c.value);
        EXPECT_EQ(handler->topShadow->activeSelf(), c.top) << c.value;
        EXPECT_EQ(handler->bottomShadow->activeSelf(), c.bottom) << c.value;
    }
    // The rows below the window draw nothing until they are scrolled into it.
    EXPECT_FALSE(handler->itemList[5]->normalRoot->activeSelf());
    // At the far end the roles swap: the last row is drawn and the first is not.
    handler->scrollArea->SetValue(1.0f);
    EXPECT_TRUE(handler->itemList[5]->normalRoot->activeSelf());
    EXPECT_FALSE(handler->itemList[0]->normalRoot->activeSelf());
}

TEST_F(VoAchievementPopupHandlerTest, NothingInProgressButTheHiddenQuestShowsTheNote) {
    // Still tracking, but without a description it gets no row and must not keep the note from
    // showing. The achieved quest belongs to the other tab, so the first tab is empty.
    AddQuest(0, 0, STATE::TRACKING, "");
    AddQuest(0, 3, STATE::ACHIEVED);
    questObject->SetActive(true);
    Open();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(handler->allCompleted->activeSelf());
    EXPECT_FALSE(handler->bottomShadow->activeSelf());
    TapTab(1);
    EXPECT_EQ(Rows(), std::vector<int>{3});
    EXPECT_FALSE(handler->allCompleted->activeSelf());
}

TEST_F(VoAchievementPopupHandlerTest, ATabTapDuringTheShowChangesNothing) {
    AddQuest(0, 3, STATE::ACHIEVED);
    AddQuest(0, 4, STATE::TRACKING);
    questObject->SetActive(true);
    // Does not wait for the show to end, so the tap falls into the animation. The second check
    // below makes sure it was still running after the tap.
    Open(false);
    ASSERT_TRUE(VoScene::IsPopupShowing());
    TapTab(1);
    ASSERT_TRUE(VoScene::IsPopupShowing());
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(Rows(), std::vector<int>{4});
    // Building the second tab would have added quest 3 here, so an empty list shows that it was
    // not built behind the scenes.
    EXPECT_TRUE(Record().achievedQuestIndices.empty());
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("button_common"));
}

TEST_F(VoAchievementPopupHandlerTest, AClaimStampsTheRowAndPaysOnceInOneCommitBeforeTheRewardPopupShows) {
    AddQuest(0, 3, STATE::ACHIEVED)->reward = 20;
    questObject->SetActive(true);
    const int before = Coins();
    Open();
    TapTab(1);
    VoAchievementItem* row = Row(3);
    ASSERT_TRUE(row->newBadge->activeSelf());
    Record().achievedQuestIndices.clear(); // the badge is still shown; the claim hides it
    commits = 0;
    // What the commit holds: the flag, the record's claims and the coins, all three at once.
    std::vector<std::string> held;
    // Replaces the counting hook by one that also notes the values as they stand when the commit
    // begins. One entry reading "1 record" with the raised balance shows that flag, claim and
    // coins go out together, not one after another.
    Prefs().SetBeforeCommitHook([this, &held] {
        ++commits;
        held.push_back(
            std::to_string(Prefs().GetInt("BTD_ACHIEVE_3")) + " " +
            (Prefs().GetString(DataContainer::Data()->gameData->GetKey()).find("\"receivedQuestReward\":[3]") !=
                     std::string::npos
                 ? "record"
                 : "no record") +
            " " + std::to_string(Coins()));
    });

    // Kept, because the second tap has to hit the same place after the button was hidden by the
    // claim.
    engine::GameObject* button = row->claimButton.Get();
    TapAt(button);
    EXPECT_EQ(held, std::vector<std::string>{"1 record " + std::to_string(before + 20)});
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Record().receivedQuestReward, std::vector<int>{3});
    TapAt(button); // the reward popup's curtain takes it
    // Called directly, this gets past the curtain and reaches the row itself, which must refuse a
    // second claim without paying or committing.
    row->OnClickClaim();
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(row->claimedRoot->activeSelf());
    EXPECT_FALSE(row->claimBtnRoot->activeSelf());
    EXPECT_FALSE(row->newBadge->activeSelf());
    EXPECT_EQ(VoScene::CurrentPopup()->name(), "DailyRewardReceivePopup");

    Seconds(1.3);
    // Waits until the reward popup has closed and the achievement popup is the current one again,
    // so the coins are checked after the close.
    StepWhile([] { return VoScene::IsPopupClosing() || VoScene::CurrentPopup()->name() != "AchievementPopup"; });
    EXPECT_EQ(Coins(), before + 20) << "the popup's close pays nothing more";
    EXPECT_EQ(commits, 1);

    // Built again: claimed, and a tap on it pays nothing more.
    TapTab(0);
    TapTab(1);
    EXPECT_TRUE(Row(3)->claimedRoot->activeSelf());
    Row(3)->OnClickClaim();
    // Gives a late payment time to arrive before the coins are counted.
    Seconds(2.0);
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Record().receivedQuestReward, std::vector<int>{3});
}

TEST_F(VoAchievementPopupHandlerTest, TheStampLandsAfterAThirdOfASecond) {
    AddQuest(0, 3, STATE::ACHIEVED);
    questObject->SetActive(true);
    Open();
    TapTab(1);
    VoAchievementItem* row = Row(3);
    engine::Sprite* stamp = row->claimedBadge.Get();
    // Read before the tap, because the effect moves the stamp away from its resting place at once.
    const engine::Vector3 rest = stamp->transform()->localPosition();
    TapAt(row->claimButton.Get());
    // The tap's second frame already moved it a little.
    EXPECT_EQ(stamp->transform()->localPosition().z, -10.0f);
    EXPECT_EQ(stamp->transform()->localScale().x, 4.0f);
    EXPECT_EQ(stamp->color().a, 0.0f);
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("goal_complete"));
    // 0.2 s falls inside the third of a second, so the stamp is seen half way: partly visible and
    // between 4.0 and 1.05 in size. Another 0.2 s makes 0.4 s, which is past the landing.
    Seconds(0.2);
    EXPECT_GT(stamp->color().a, 0.0f);
    EXPECT_LT(stamp->transform()->localScale().x, 4.0f);
    EXPECT_GT(stamp->transform()->localScale().x, 1.05f);
    Seconds(0.2);
    EXPECT_EQ(stamp->color().a, 1.0f);
    EXPECT_FLOAT_EQ(stamp->transform()->localScale().x, 1.05f);
    const engine::Vector3 landed = stamp->transform()->localPosition();
    EXPECT_EQ(landed.x, rest.x);
    EXPECT_EQ(landed.y, rest.y);
    // The stamp lands on its resting x and y, but its depth is set by the effect.
    EXPECT_EQ(landed.z, -0.1f);
    EXPECT_TRUE(row->claimEffect->isPlaying());
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("goal_complete"));
}

TEST_F(VoAchievementPopupHandlerTest, AStoreReloadedWhileTheRewardShowsHasTheQuestClaimedAndPaid) {
    AddQuest(0, 3, STATE::ACHIEVED)->reward = 20;
    questObject->SetActive(true);
    // Puts the state before the claim on disk, so whatever has changed after the reload comes from
    // the claim.
    Prefs().Save();
    Open();
    TapTab(1);
    const int before = Coins();
    TapAt(Row(3)->claimButton.Get());
    // Long enough for the reward popup to be up and too short for it to close by itself, so the
    // payment cannot have come from its close.
    Seconds(0.5);
    ASSERT_EQ(VoScene::CurrentPopup()->name(), "DailyRewardReceivePopup");

    // Killed now: the next run reads what the store holds on disk.
    wallet.reset();
    Prefs().Close();
    // Opens the same folder again, so the values read below come from the files and not from the
    // closed store's memory.
    ASSERT_EQ(Prefs().OpenInFolder(folder.Str()), engine::PreferenceStore::OpenResult::Opened);
    EXPECT_EQ(Prefs().GetInt("BTD_ACHIEVE_3"), 1);
    Kelpwise::WalletInstance reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetItemCount("coin"), before + 20);
    // Searches the stored text, because the record in memory would show the claim whether or not
    // it had reached the disk.
    EXPECT_NE(Prefs().GetString(DataContainer::Data()->gameData->GetKey()).find("\"receivedQuestReward\":[3]"),
              std::string::npos);
}

// A claim whose commit fails (the player has been told) shows the row claimed without its effect or popup.
TEST_F(VoAchievementPopupHandlerTest, AClaimThatCannotBeKeptShowsNoRewardPopup) {
    AddQuest(0, 3, STATE::ACHIEVED)->reward = 20;
    questObject->SetActive(true);
    Open();
    TapTab(1);
    VoAchievementItem* row = Row(3);
    // The commits are not counted here, so the hook is taken out before the store is closed.
    Prefs().SetBeforeCommitHook(nullptr);
    Prefs().Close(); // no file: every commit fails
    row->OnClickClaim();
    Frames(2);
    EXPECT_EQ(VoScene::CurrentPopup()->name(), "AchievementPopup");
    EXPECT_TRUE(row->claimedRoot->activeSelf());
    EXPECT_FALSE(row->claimBtnRoot->activeSelf());
    // -10 is the depth at which the stamp effect starts, so another depth with full opacity means
    // the stamp was simply shown in place.
    EXPECT_NE(row->claimedBadge->transform()->localPosition().z, -10.0f) << "the stamp rests, with no effect";
    EXPECT_EQ(row->claimedBadge->color().a, 1.0f);
    // Longer than the third of a second the stamp takes to land, so an effect begun late would
    // have shown itself by now.
    Seconds(0.5);
    EXPECT_FALSE(row->claimEffect->isPlaying());
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("goal_complete"));
}

TEST_F(VoAchievementPopupHandlerTest, ARefusedRewardPopupPaysAtOnce) {
    AddQuest(0, 3, STATE::ACHIEVED)->reward = 20;
    questObject->SetActive(true);
    const int before = Coins();
    Open();
    TapTab(1);
    VoAchievementItem* row = Row(3);
    // The reward popup is already up, so it cannot open for this claim.
    ASSERT_TRUE(VoScene::ShowPopup(VoAchievementItem::kRewardPopup));
    StepWhile([] { return VoScene::IsPopupShowing(); });
    commits = 0;
    // Called directly, since the reward popup on top would take a tap.
    row->OnClickClaim();
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Prefs().GetInt("BTD_ACHIEVE_3"), 1);
    EXPECT_EQ(Record().receivedQuestReward, std::vector<int>{3});
    // The refused popup must not split or repeat the commit: claim and coins still go out in one.
    EXPECT_EQ(commits, 1);
}

} // namespace
