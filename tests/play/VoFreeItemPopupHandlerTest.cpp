/*
 * Runs the free-gift popup on the result fixture through its claim button and checks what the
 * player sees against what the wallet and the preference store hold afterwards. SetUp builds the
 * popup, Unlock decides which boosters can be given, and OpenAndClaim records picture and label
 * before it claims. The tests cover the choice of gift, repeated clicks, and the writing of gift
 * and used-up mark in a single commit.
 */
#include "tests/play/ResultPopupFixture.h"
#include "tests/support/DiskStore.h"

#include "engine/core/Random.h"
#include "play/FreeItemPopupLayout.h"
#include "play/UIUX.h"
#include "play/VoFreeItemPopupHandler.h"

#include <map>
#include <set>

namespace playtest {
namespace {

class VoFreeItemPopupHandlerTest : public ResultPopupFixture {
protected:
    void SetUp() override {
        ResultPopupFixture::SetUp();
        popup = BuildFreeItemPopup(popupRoot->transform(), 13);
        Start();
    }
    // The tutorials of the shuffle, hint and bomb lessons cleared or not.
    static void Unlock(bool shuffle, bool hint, bool bomb) {
        // Clearing the whole list first keeps a lesson of an earlier call from leaking into the
        // next case.
        std::vector<bool>& flags = TutorialFlags();
        std::fill(flags.begin(), flags.end(), false);
        flags[1] = shuffle;
        flags[3] = hint;
        flags[4] = bomb;
    }
    // The coin object is looked at first, so the item's frame counts only while the coin is
    // hidden; an item without a frame reads as "?".
    std::string Picture() const {
        if (popup->coin->activeSelf())
            return "coin";
        const engine::SpriteDefinition* frame = popup->item->CurrentSprite();
        return frame != nullptr ? frame->frame.name : "?";
    }
    // Counts in the order coin, shuffle, hint, bomb, each followed by a space, so expected strings
    // end in one too: "60 12 0 0 ".
    static std::string Held() {
        std::string out;
        for (const char* id : {"coin", "shuffle", "hint", "bomb"})
            out += std::to_string(Kelpwise::Wallet::GetItemCount(id)) + " ";
        return out;
    }
    void OpenAndClaim() {
        Open(VoFreeItemPopupHandler::kPopupName);
        // Picture and label are read before the tap, because the claim closes the popup.
        picture = Picture();
        label = popup->count->text();
        TapOn(popup->transform()->Find("panel/btnClaim"));
    }

    VoFreeItemPopupHandler* popup = nullptr;
    std::string picture;
    std::string label;
};

TEST_F(VoFreeItemPopupHandlerTest, TheGiftIsCoinsUntilABoosterIsUnlockedThenOneOfTheUnlocked) {
    // A fixed seed makes the engine's random sequence the same on every run.
    engine::Random::InitState(11);
    Unlock(false, false, false);
    OpenAndClaim();
    EXPECT_EQ(picture, "coin");
    // The label reads x1 although the wallet ends at 60 coins.
    EXPECT_EQ(label, "x1");
    EXPECT_EQ(Held(), "60 0 0 0 ");
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(UIUX::kFreeFailBoosterKey, 0), 1);
    EXPECT_FALSE(VoScene::IsPopupOpen());

    Unlock(true, false, false);
    for (int i = 0; i < 4; ++i) {
        OpenAndClaim();
        EXPECT_EQ(picture, "icon_props_shuffle");
        EXPECT_EQ(label, "x3");
    }
    // Four claims of three shuffles make 12, and the coins stay at 60.
    EXPECT_EQ(Held(), "60 12 0 0 ");

    // All three: each picture gives its own booster, one of it.
    Unlock(true, true, true);
    const std::map<std::string, std::pair<const char*, int>> gifts{
        {"icon_props_shuffle", {"shuffle", 3}}, {"icon_props_hint", {"hint", 1}}, {"icon_props_bomb", {"bomb", 1}}};
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        const int coins = Kelpwise::Wallet::GetItemCount("coin");
        // Counts are taken anew each round, so the checks below compare the gain of a single
        // claim.
        std::map<std::string, int> before;
        for (const auto& [frame, gift] : gifts)
            before[gift.first] = Kelpwise::Wallet::GetItemCount(gift.first);
        OpenAndClaim();
        seen.insert(picture);
        // Must stop the test here, since at() below throws for a picture that is not in the map.
        ASSERT_TRUE(gifts.count(picture)) << picture;
        const auto& [id, amount] = gifts.at(picture);
        EXPECT_EQ(label, "x" + std::to_string(amount)) << picture;
        for (const auto& [frame, gift] : gifts)
            EXPECT_EQ(Kelpwise::Wallet::GetItemCount(gift.first), before[gift.first] + (gift.first == id ? amount : 0));
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), coins);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"icon_props_shuffle", "icon_props_hint", "icon_props_bomb"}));
}

TEST_F(VoFreeItemPopupHandlerTest, ASecondTapGivesNothingMore) {
    Unlock(false, false, false);
    Open(VoFreeItemPopupHandler::kPopupName);
    // Tap with a separate FinishClose leaves room for a second click while the popup is still
    // closing; the third click comes after the close.
    Tap(DesignScreen(popup->transform()->Find("panel/btnClaim")->position()));
    popup->OnClickClaim();
    FinishClose();
    popup->OnClickClaim();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 60);
    EXPECT_FALSE(VoScene::IsPopupOpen());
}

// On a store on disk: opening the gift uses nothing up; the claim's one commit holds the gift and the used-up mark.
TEST_F(VoFreeItemPopupHandlerTest, TheGiftAndTheUsedUpMarkAreOneCommit) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    Unlock(false, false, false);
    std::vector<std::string> held;
    // Each commit adds one entry with the coins and the mark at that moment, so two separate
    // commits would give two entries and fail the comparison at the end.
    disk.OnCommit([&held] {
        held.push_back(std::to_string(Kelpwise::Wallet::GetItemCount("coin")) + " mark " +
                       std::to_string(engine::PreferenceStore::Instance().GetInt(UIUX::kFreeFailBoosterKey)));
    });
    Open(VoFreeItemPopupHandler::kPopupName);
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(UIUX::kFreeFailBoosterKey)) << "shown, not used up";
    TapOn(popup->transform()->Find("panel/btnClaim"));
    EXPECT_EQ(held, std::vector<std::string>{"60 mark 1"});
}

} // namespace
} // namespace playtest
