/*
 * Tests one row of the collection list against the stored data: counters, progress, claim button
 * and reward picture. The row comes from the pool after themes and template are set up; each test
 * writes a package's record and then calls Init or UpdateItem to make the row read it. The claim
 * is checked both through the button's collider and through OnClickClaim itself.
 */
#include "tests/play/PlayFixture.h"

#include "board_view/RiZadezadTheme.h"
#include "board_view/ThemeManager.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/Package.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "foundation/VoKWPool.h"
#include "foundation/ZendaCoroutine.h"
#include "screens/CollectionSceneItem.h"
#include "screens/CollectionSceneLayout.h"

#include <string>
#include <vector>

namespace {

class CollectionSceneItemTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Themes come before any row is initialised, because a row finds its reward through its
        // theme. The template is registered before the pool is asked for a row.
        engine::GameObject::Create("Themes")->AddComponent<ThemeManager>()->BuildThemes();
        RegisterCollectionSceneItemTemplate();
        row = VoKWPool::GetItem<CollectionSceneItem>(CollectionSceneItem::kPoolName);
        ASSERT_NE(row, nullptr);
    }
    void TearDown() override {
        // The pool, coroutine and theme singletons are reset before the base fixture takes down
        // what it set up.
        VoKWPool::ResetInstance();
        ZendaCoroutine::ResetInstance();
        ThemeManager::ResetInstance();
        PlayFixture::TearDown();
    }
    // Returns the live package, so a test changes the data the row reads. The index is not checked
    // and must lie within the packages.
    static Data::Package& Pack(int index) {
        return *Data::Items(DataContainer::Data()->packages)[static_cast<std::size_t>(index)];
    }
    static float Alpha(const engine::Ref<engine::Sprite>& sprite) { return sprite->color().a; }
    // Reads the collider, which is what decides whether a tap can reach the button.
    bool ClaimTakesTaps() const { return row->claimBtnRoot->GetComponent<engine::BoxCollider>()->enabled(); }

    CollectionSceneItem* row = nullptr;
};

TEST_F(CollectionSceneItemTest, TheCountersStopAtTwentyAndTheClaimWaitsForAllFour) {
    struct Case {
        // Four counters for each package; the two fields below describe the last one. A count of
        // 19 gives "19/20" and 19 / 20 = 95 percent, while 35 is shown as "20/20".
        std::vector<int> counts;
        const char* lastText;
        float lastPercent;
        bool claimable;
    };
    const Case cases[] = {
        {{20, 20, 20, 19}, "19/20", 95.0f, false},
        {{0, 0, 0, 35}, "20/20", 100.0f, false},
        {{20, 25, 40, 20}, "20/20", 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastText + std::string(c.claimable ? " claimable" : ""));
        // Written before Init, which reads the record. The same row is initialised again for each
        // case, so nothing of the last case may stick.
        Pack(1).record().collectCount = c.counts;
        row->Init(1);
        EXPECT_EQ(row->titleText->text(), Pack(1).display);
        EXPECT_EQ(row->countsText[3]->text(), c.lastText);
        EXPECT_FLOAT_EQ(row->progressBars[3]->Percent(), c.lastPercent);
        // The sprite name carries the package index and the position: package 1, third picture,
        // index 2.
        EXPECT_EQ(row->collections[2]->spriteName(), "c_1_2");
        EXPECT_EQ(row->IsPossibleClaimReward(), c.claimable);
        EXPECT_EQ(ClaimTakesTaps(), c.claimable);
        // The button dims with its caption; the reward stays dimmed until it is received.
        const float buttonAlpha = c.claimable ? 1.0f : 0.4f;
        EXPECT_FLOAT_EQ(row->claimBtnRoot->GetComponent<engine::Sprite>()->color().a, buttonAlpha);
        EXPECT_FLOAT_EQ(
            row->claimBtnRoot->transform()->Find("label")->gameObject()->GetComponent<engine::TextMesh>()->color().a,
            buttonAlpha);
        EXPECT_FLOAT_EQ(Alpha(row->rewardImage), 0.4f);
        EXPECT_TRUE(row->claimBtnRoot->activeSelf());
        EXPECT_FALSE(row->claimedRoot->activeSelf());
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list here.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CollectionSceneItemTest, AReceivedRewardShowsClaimedAndTheClaimCallsBackOnlyWhileClaimable) {
    std::vector<int> claimed;
    row->onClickClaim = [&claimed](CollectionSceneItem* item) { claimed.push_back(item->PackIndex()); };
    Pack(0).record().collectCount = {20, 20, 20, 19};
    row->Init(0);
    ASSERT_NE(row->TargetReward(), nullptr);
    EXPECT_EQ(row->TargetReward()->name, "mushroom");
    // Called directly, past the collider, so it is the row's own check that keeps the callback
    // from running at 19.
    row->OnClickClaim();
    EXPECT_TRUE(claimed.empty());

    Pack(0).record().collectCount = {20, 20, 20, 20};
    // The row is refreshed after the record has changed, so that button and claim state follow the
    // fourth counter from 19 to 20.
    row->UpdateItem();
    row->OnClickClaim();
    EXPECT_EQ(claimed, std::vector<int>{0});

    // Out of the list's window the button takes no taps, and takes them again once back.
    row->SetClaimInView(false);
    EXPECT_FALSE(ClaimTakesTaps());
    row->SetClaimInView(true);
    EXPECT_TRUE(ClaimTakesTaps());

    // The received state sits on the reward's record, not on the package. After the refresh the
    // claimed mark replaces the button and the picture is no longer dimmed.
    row->TargetReward()->record().isCollected = true;
    row->UpdateItem();
    EXPECT_TRUE(row->HasReceivedReward());
    EXPECT_FALSE(row->claimBtnRoot->activeSelf());
    EXPECT_TRUE(row->claimedRoot->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(row->rewardImage), 1.0f);
    row->OnClickClaim();
    // Still the single entry from before: all counters are full, but a received reward cannot be
    // claimed again.
    EXPECT_EQ(claimed, std::vector<int>{0});
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(CollectionSceneItemTest, AThemeNamingNoOutfitShowsNoRewardAndCannotBeClaimed) {
    // Set before Init so that the row looks for an outfit that does not exist.
    ThemeManager::Instance()->GetTheme(2)->reward = "reward_nosuchoutfit";
    // All four counters are full, so the missing reward is the one thing that can block the claim.
    Pack(2).record().collectCount = {20, 20, 20, 20};
    row->Init(2);
    EXPECT_EQ(row->TargetReward(), nullptr);
    EXPECT_EQ(row->rewardImage->CurrentSprite(), nullptr);
    EXPECT_FALSE(row->IsPossibleClaimReward());
    EXPECT_FALSE(ClaimTakesTaps());
    // Exactly one problem may be logged. Its number is asserted first because front() needs an
    // entry, and only a fragment of the text is compared.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("names no outfit"), std::string::npos) << problems.front();
}

} // namespace
