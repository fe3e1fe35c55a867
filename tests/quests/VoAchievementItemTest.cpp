// One pooled achievement row filled with a quest in each state: its key, description, bar, claim button or stamp,
// and a refill by the pool with the quest it had.
#include "tests/play/PlayFixture.h"

#include "engine/input/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ProgressBar.h"
#include "foundation/VoKWPool.h"
#include "foundation/ZendaCoroutine.h"
#include "game_helpers/CommonFunc.h"
#include "quests/AchievementItemLayout.h"
#include "quests/RiZadezadQuest.h"
#include "quests/VoAchievementItem.h"

#include <string>

namespace {

using Kelpwise::Quest::STATE;

// Group 4 and index 5 give the row index 4 * 100 + 5 = 405, which also ends the claim flag's key.
// Progress is a quarter, so a full bar can only come from the quest's state.
class RowQuest : public RiZadezadQuest {
public:
    int GroupIndex() const override { return 4; }
    int Index() const override { return 5; }
    std::string Title() const override { return "Title"; }
    std::string Description() const override { return description; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 50; }
    std::string ID() const override { return "RowQuest"; }
    void BeginTracking() override {}
    void EndTracking() override {}
    float Progress() const override { return 0.25f; }
    std::string GetProgress() const override { return "1/4"; }

    // A field and not a constant, so a test can change the text after the row was filled and see
    // whether it is read again.
    std::string description = "Collect 500 stars.";
};

class VoAchievementItemTest : public playtest::PlayFixture {
protected:
    // The statics are reset before the template is registered, since a reset afterwards would drop
    // the pool. The row can only be taken from the pool once its template is known.
    void SetUp() override {
        PlayFixture::SetUp();
        ResetStatics();
        RegisterAchievementItemTemplate();
        // Kept inactive: the row reads the quest's stored state, no manager is needed.
        engine::GameObject* holder = engine::GameObject::Create("Quest");
        holder->SetActive(false);
        quest = holder->AddComponent<RowQuest>();
        row = VoKWPool::GetItem<VoAchievementItem>(VoAchievementItem::kPoolName);
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override {
        ResetStatics();
        PlayFixture::TearDown();
    }
    // The pool and the coroutine runner are singletons that would carry over into the next test,
    // so they are reset at both ends.
    static void ResetStatics() {
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    // Taps reach the claim button, and its parts are shown at full strength.
    bool ClaimLive() const {
        const float alpha = CommonFunc::FindColoredObject(row->rewardAmount->gameObject())->GetColor().a;
        return row->claimButton->GetComponent<engine::BoxCollider>()->enabled() && alpha == 1.0f;
    }

    RowQuest* quest = nullptr;
    VoAchievementItem* row = nullptr;
};

TEST_F(VoAchievementItemTest, ShowsTheQuestAndItsRewardByStateAndClaimFlag) {
    struct Case {
        STATE state;
        int flag;
        float bar;
        bool claimRoot, claimButton, live, stamp;
    };
    // The claim is live only for an achieved quest whose flag is 0. With the flag at 1 the stamp
    // replaces the claim root. A rewarded quest keeps its button in view, but it takes no taps.
    // The quarter bar is drawn only while tracking.
    const Case cases[] = {
        {STATE::TRACKING, 0, 0.25f, true, true, false, false},
        {STATE::ACHIEVED, 0, 1.0f, true, true, true, false},
        {STATE::ACHIEVED, 1, 1.0f, false, false, false, true},
        {STATE::REWARDED, 0, 1.0f, true, true, false, false},
    };
    // The same row is filled four times, so each fill must also undo the last one: the fourth case
    // has to bring back the claim root that the third hid.
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.state)) + "/" + std::to_string(c.flag);
        // Both values are stored before Init, which fills the row from them.
        Prefs().SetInt(quest->Key(), static_cast<int>(c.state));
        Prefs().SetInt("BTD_ACHIEVE_405", c.flag);
        row->Init(quest);
        EXPECT_EQ(row->Index(), 405) << what;
        EXPECT_EQ(row->Key(), "BTD_ACHIEVE_405") << what;
        EXPECT_EQ(row->desc->text(), "COLLECT 500 STARS.") << what;
        EXPECT_FLOAT_EQ(row->progressMask->value(), c.bar) << what;
        EXPECT_EQ(row->progressText->text(), "1/4") << what;
        EXPECT_EQ(row->claimBtnRoot->activeSelf(), c.claimRoot) << what;
        EXPECT_EQ(row->claimButton->activeSelf(), c.claimButton) << what;
        EXPECT_EQ(row->claimedRoot->activeSelf(), c.stamp) << what;
        if (c.claimButton) {
            EXPECT_EQ(ClaimLive(), c.live) << what;
            EXPECT_EQ(row->rewardAmount->text(), "x50") << what;
        }
    }
}

TEST_F(VoAchievementItemTest, ThePoolHandsTheRowOutAgainFilledWithItsQuest) {
    // Init is called only this once. The description changes afterwards, so the new text can only
    // come from the pool's hand-out, which fills the row again with the quest it kept.
    row->Init(quest);
    quest->description = "Collect 1000 stars.";
    VoKWPool::Abandon(row->gameObject());
    Frames(1);
    auto* again = VoKWPool::GetItem<VoAchievementItem>(VoAchievementItem::kPoolName);
    // The pool must hand back the very row that was abandoned, or the text check below would say
    // nothing about a refill.
    ASSERT_EQ(again, row);
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->desc->text(), "COLLECT 1000 STARS.");
    row->SwitchNewBadge(true);
    EXPECT_TRUE(row->newBadge->activeSelf());
    row->SwitchNewBadge(false);
    EXPECT_FALSE(row->newBadge->activeSelf());
}

} // namespace
