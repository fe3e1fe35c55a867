// The daily calendar's monthly prizes: when they can be claimed, what a claim grants, and how a claimed one shows.
#include "tests/play/PlayFixture.h"
#include "tests/support/DiskStore.h"

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DailyPack.h"
#include "data/schema/List.h"
#include "economy/VoCoinManager.h"
#include "engine/audio/Audio.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/text/WallClock.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"
#include "platform/VAZizAdConfig.h"
#include "screens/DailySceneLayout.h"
#include "screens/VoDailyGameRewardItem.h"
#include "screens/VoDailySceneHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up the daily scene with a wallet, a coin manager and a pack of known prizes. Tests choose
// how many days are cleared, bind a slot to the pack and claim through it.
class VoDailyGameRewardItemTest : public playtest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Audio::Reset();
        VoKWSoundHelper::Reset();
        // December is pack index 4, the same pack whose prizes are set below, so the scene's own
        // month and the tests' pack agree.
        engine::WallClock::UseManual(engine::DateTime(2026, 12, 17, 12, 0, 0));
        CommonFunc::Reset();
        // The shared wallet state is cleared before the new instance loads, so balances do not
        // carry over from another test. TearDown destroys the instance first and clears again.
        Kelpwise::Wallet::ResetForTests();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        // Advertisements off: a claim is granted inside its request, as after an earned video.
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        handler = BuildDailyScene(gameRoot->transform(), 8);
        pack = Data::Items(DataContainer::Data()->dailyPacks)[4].get();
        // The two lists run in parallel, one entry per slot. An amount is a quantity for coins and
        // hints, but for "cloth" it names an outfit: 105 is 1 * 100 + 5, which the tests look up
        // as number 5 of character 1.
        pack->rewardTypes = std::vector<std::string>{"coin", "hint", "cloth"};
        pack->rewardAmounts = std::vector<std::int32_t>{100, 2, 105};
    }
    void TearDown() override {
        VAZizAdConfig::Reset();
        wallet.reset();
        Kelpwise::Wallet::ResetForTests();
        engine::WallClock::Reset();
        CommonFunc::Reset();
        VoKWSoundHelper::Reset();
        engine::Audio::Reset();
        PlayFixture::TearDown();
    }
    // Runs Init on each call, so the slot shows the pack's record as it is now. After changing a
    // record or a prize, fetch the slot again instead of relying on an earlier look.
    VoDailyGameRewardItem* Slot(int index) {
        VoDailyGameRewardItem* slot = handler->prizeItems[static_cast<std::size_t>(index)].Get();
        slot->Init(pack, index);
        return slot;
    }
    // Writes every level, not just the cleared ones, so a later call with a smaller count takes
    // days back. A count above the number of levels clears them all.
    void ClearDays(int count) {
        const auto& levels = Data::Items(pack->levels);
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i]->record().clearCount = static_cast<int>(i) < count ? 1 : 0;
    }
    // Looks only at the collider, which tells an open slot from one not yet earned. A claimed slot
    // is recognised by its hidden button root instead.
    static bool Claimable(const VoDailyGameRewardItem* slot) {
        return slot->claimBtnRoot->GetComponent<engine::BoxCollider>()->enabled();
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    VoDailySceneHandler* handler = nullptr;
    Data::DailyPack* pack = nullptr;
};

TEST_F(VoDailyGameRewardItemTest, EachSlotOpensAtItsCountOfClearedDays) {
    struct Case {
        int cleared;
        bool open[3];
    };
    // The slots open at 10, 14 and 17 cleared days, so 9 is the last count with nothing open. A
    // closed slot shows its picture at 0.4 opacity.
    for (const Case& c : {Case{9, {false, false, false}}, Case{10, {true, false, false}}, Case{14, {true, true, false}},
                          Case{17, {true, true, true}}}) {
        ClearDays(c.cleared);
        for (int i = 0; i < 3; ++i) {
            VoDailyGameRewardItem* slot = Slot(i);
            EXPECT_EQ(Claimable(slot), c.open[i]) << c.cleared << " days, slot " << i;
            EXPECT_FLOAT_EQ(slot->rewardImage->color().a, c.open[i] ? 1.0f : 0.4f) << c.cleared << ", " << i;
        }
    }
    EXPECT_EQ(handler->prizeItems[0]->dayText->text(), "10DAYS");
    EXPECT_EQ(handler->prizeItems[1]->dayText->text(), "14DAYS");
    EXPECT_EQ(handler->prizeItems[2]->dayText->text(), "17DAYS");
    EXPECT_EQ(handler->prizeItems[0]->rewardAmount->text(), "x100");
    EXPECT_EQ(handler->prizeItems[0]->rewardImage->spriteName(), "icon_top_coin");
    EXPECT_EQ(handler->prizeItems[1]->rewardImage->spriteName(), "icon_props_hint");
    // An outfit is a single piece, and its 105 is a number and not a quantity, so no amount is
    // shown.
    EXPECT_FALSE(handler->prizeItems[2]->rewardAmount->gameObject()->activeSelf());
    // Clearing a day twice counts it once.
    ClearDays(9);
    // The clear counts now add up to 10 over nine days; a sum would open the first slot, the
    // number of cleared days does not.
    Data::Items(pack->levels)[0]->record().clearCount = 2;
    EXPECT_FALSE(Claimable(Slot(0)));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailyGameRewardItemTest, AClaimGrantsByKindMarksTheSlotAndThenIgnoresTaps) {
    ClearDays(17);
    // Balances are compared with what was there before, so the test does not depend on the
    // starting amounts.
    const int coins = VoCoinManager::Amount();
    const int hints = Kelpwise::Wallet::GetItemCount("hint");
    Data::CharacterItem* blusher = DataContainer::Data()->GetCharacterItemWithNumber(1, 5);
    ASSERT_NE(blusher, nullptr);
    blusher->record().isCollected = false;

    // No frames are needed between the claims, since each is granted before OnClickClaim returns.
    for (int i = 0; i < 3; ++i)
        Slot(i)->OnClickClaim();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("goal_complete"));
    EXPECT_EQ(VoCoinManager::Amount(), coins + 100);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("hint"), hints + 2);
    EXPECT_TRUE(blusher->record().isCollected);
    EXPECT_EQ(pack->record().isRewardReceived, (std::vector<bool>{true, true, true}));
    // Reads the saved record back, since the field checked above shows only what is in memory.
    EXPECT_NE(records->LoadContext(pack->key).find("\"isRewardReceived\":[true,true,true]"), std::string::npos)
        << records->LoadContext(pack->key);
    EXPECT_NE(records->LoadContext(blusher->key).find("\"isCollected\":true"), std::string::npos);

    // Claimed: the stamp shows, the button and the amount hide, and a second claim grants nothing.
    VoDailyGameRewardItem* slot = Slot(0);
    EXPECT_TRUE(slot->stateImage->gameObject()->activeSelf());
    EXPECT_TRUE(slot->claimedRoot->activeSelf());
    EXPECT_FALSE(slot->claimBtnRoot->activeSelf());
    EXPECT_FALSE(slot->rewardAmount->gameObject()->activeSelf());
    // Called directly although the button is hidden, so it is the claim itself that must refuse
    // and not merely the missing button.
    slot->OnClickClaim();
    EXPECT_EQ(VoCoinManager::Amount(), coins + 100);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// On a store on disk: each claim is one commit that holds the slot's mark with its prize.
TEST_F(VoDailyGameRewardItemTest, EachClaimIsOneCommitOfItsMarkAndItsPrize) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    ClearDays(17);
    Data::CharacterItem* blusher = DataContainer::Data()->GetCharacterItemWithNumber(1, 5);
    ASSERT_NE(blusher, nullptr);
    blusher->record().isCollected = false;
    std::vector<std::string> held;
    // Adds one string per commit: the start of the saved mark list, the wallet's coin and hint
    // counts, and whether the outfit is saved as owned.
    disk.OnCommit([this, &held, blusher] {
        engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        const std::string record = store.GetString(pack->key);
        // The searched text is 20 characters long, so at + 20 is the first character after the
        // bracket. Fifteen characters from there are enough to tell the three states apart, even
        // where the last word is cut to "fals".
        const std::size_t at = record.find("\"isRewardReceived\":[");
        held.push_back(
            (at == std::string::npos ? std::string("-") : record.substr(at + 20, 15)) + " " +
            std::to_string(Kelpwise::Wallet::GetItemCount("coin")) + " " +
            std::to_string(Kelpwise::Wallet::GetItemCount("hint")) + " " +
            (store.GetString(blusher->key).find("\"isCollected\":true") != std::string::npos ? "owned" : "not owned"));
    });
    const int coins = Kelpwise::Wallet::GetItemCount("coin");
    const int hints = Kelpwise::Wallet::GetItemCount("hint");
    for (int i = 0; i < 3; ++i)
        Slot(i)->OnClickClaim();
    const auto c = std::to_string(coins + 100);
    const auto h = std::to_string(hints + 2);
    // Each claim adds its own mark and prize and nothing ahead of time: the first commit has the
    // new coins but the old hints, and the outfit is owned only in the third.
    EXPECT_EQ(held, (std::vector<std::string>{"true,false,fals " + c + " " + std::to_string(hints) + " not owned",
                                              "true,true,false " + c + " " + h + " not owned",
                                              "true,true,true] " + c + " " + h + " owned"}));
}

TEST_F(VoDailyGameRewardItemTest, AnOutfitPrizeNamingNoOutfitIsLoggedAndCannotBeClaimed) {
    // Enough days for every slot, so the missing outfit is the only reason left for the slot to
    // stay closed.
    ClearDays(31);
    // 199 stands for number 99 of character 1, which has no outfit. It is set before the slot is
    // fetched, because Init does the lookup and logs the problem.
    pack->rewardAmounts = std::vector<std::int32_t>{100, 2, 199};
    VoDailyGameRewardItem* slot = Slot(2);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(slot->rewardCloth, nullptr);
    EXPECT_FALSE(Claimable(slot));
    VoKWSoundHelper::Reset();
    slot->OnClickClaim();
    EXPECT_FALSE(VoKWSoundHelper::IsPlaying("goal_complete")) << "no advertisement for nothing";
    // The refused claim must leave the mark unset, or the prize would be lost with nothing
    // granted.
    EXPECT_EQ(pack->record().isRewardReceived[2], false);
}

} // namespace
