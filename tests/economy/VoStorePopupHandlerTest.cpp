// The store popup over a scene, with a wallet, a started heart front on a manual wall clock, the reward-received
// popup, advertisements switched off by the build (a rewarded video's action runs at once) and the analytics
// stand-in.
#include "tests/economy/HeartShopFixture.h"

#include "economy/DailyRewardReceivePopupLayout.h"
#include "economy/StorePopupLayout.h"
#include "economy/VoDailyRewardReceivePopupHandler.h"
#include "economy/VoStoreItem.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/input/BoxCollider.h"

namespace {

class VoStorePopupHandlerTest : public economytest::HeartShopFixture {
protected:
    void SetUp() override {
        HeartShopFixture::SetUp();
        popup = BuildStorePopup(popupRoot->transform(), 13);
        BuildDailyRewardReceivePopup(popupRoot->transform(), 14);
        StartScene();
    }
    static int Coins() { return Kelpwise::Wallet::GetItemCount("coin"); }
    // Looks the entry up by its object's name, not by the component's id field, so an entry is
    // still found after a test has changed its id.
    VoStoreItem* Item(const char* id) const {
        return popup->transform()->Find("panel")->Find("items")->Find(id)->GetComponent<VoStoreItem>();
    }
    // Whether the entry's button takes taps, and the alpha of its parts.
    std::string State(const char* id) const {
        engine::GameObject* btn = Item(id)->btn.Get();
        const bool live = btn->GetComponent<engine::BoxCollider>()->enabled();
        const float alpha = btn->transform()->Find("price")->GetComponent<engine::TextMesh>()->GetColor().a;
        // to_string writes six decimals, so the first three characters are enough: 0.4 gives
        // "0.400000" and then "0.4".
        return std::string(live ? "live " : "dimmed ") + std::to_string(alpha).substr(0, 3);
    }
    void TapItem(const char* id) const { TapFresh(Item(id)->btn->transform()); }

    VoStorePopupHandler* popup = nullptr;
};

// Both openings use the same popup object, so the second also proves that the coin text is written
// anew on each opening and grouped in thousands.
TEST_F(VoStorePopupHandlerTest, ShowsTheCoinsOfEachOpeningAndClosesWithNullTakingNothing) {
    struct Case {
        int coins;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, Case{12345, "12,345"}}) {
        // Gaining the difference sets the count exactly: 12345 - 0 on the second pass.
        Kelpwise::Wallet::Gain("coin", c.coins - Kelpwise::Wallet::GetItemCount("coin"));
        // Clears the answer of the previous pass, which would otherwise satisfy the check after
        // closing.
        answer.reset();
        // Shown directly with its own callback, so that the test can act while the popup is still
        // coming in.
        ASSERT_TRUE(VoScene::ShowPopup(VoStorePopupHandler::kPopupName, {},
                                       [this](const engine::Variant& result) { answer = result.ToString(); }));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
        // Ignored while the popup comes in.
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupShowing(); });
        EXPECT_TRUE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
        EXPECT_EQ(popup->coinText->text(), c.shown);

        // Goes through a screen tap on the button's position, so the button's own wiring is tested
        // along with the handler.
        Tap(DesignScreen(popup->transform()->Find("panel")->Find("btnClose")->position()));
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
        EXPECT_EQ(answer.value_or("<open>"), "");
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), c.coins);
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Each case on a fresh opening: the hearts, an unlimited period, the coins, the entry tapped; then the hearts,
// the coins, the sound, the timer text and the state of "heart_refill".
TEST_F(VoStorePopupHandlerTest, TheCoinEntriesSellHeartsAndUnlimitedPeriods) {
    struct Case {
        const char* what;
        int hearts;
        bool unlimited;
        int coins;
        const char* tap;
        int hearts2;
        int coins2;
        const char* sound;
        const char* timer;
        const char* refill;
    };
    // The coins fix the prices: one day costs 300 (299 is refused), three days 1000 - 300 = 700,
    // seven days 1400. A bought period is added to a running one: 7 * 24 + 1 = 169 hours. The
    // refused purchase still plays the common button sound, while an ignored refill plays neither
    // of the two.
    const Case cases[] = {
        {"too few coins", 3, false, 299, "heart_1d", 3, 299, "button_common", "06:00", "live 1.0"},
        {"one day", 3, false, 300, "heart_1d", 3, 0, "button_buy", "24:00:00", "dimmed 0.4"},
        {"three days", 3, false, 1000, "heart_3d", 3, 300, "button_buy", "72:00:00", "dimmed 0.4"},
        {"seven days over one hour", 3, true, 1400, "heart_7d", 3, 0, "button_buy", "169:00:00", "dimmed 0.4"},
        {"full hearts ignore the refill", 5, false, 500, "heart_refill", 5, 500, "", "FULL", "dimmed 0.4"},
        {"an unlimited period ignores it", 2, true, 500, "heart_refill", 2, 500, "", "01:00:00", "dimmed 0.4"},
    };
    for (const Case& c : cases) {
        // Each row starts from its own stock. The unlimited period bought in one row must be gone
        // in the next, or "72:00:00" would come out longer.
        SetStock(c.hearts, c.coins, c.unlimited);
        Open(VoStorePopupHandler::kPopupName);
        TapItem(c.tap);
        EXPECT_EQ(VoHeartManager::GetHeartCount(), c.hearts2) << c.what;
        EXPECT_EQ(Coins(), c.coins2) << c.what;
        // Plain to_string is enough because the counts left in the table stay below 1000; from
        // there on the popup adds a comma.
        EXPECT_EQ(popup->coinText->text(), std::to_string(c.coins2)) << c.what;
        // Both sounds are checked in each row, so the wrong one fails as well as a missing one.
        for (const char* sound : {"button_common", "button_buy"})
            EXPECT_EQ(VoKWSoundHelper::IsPlaying(sound), std::string(c.sound) == sound) << c.what << " " << sound;
        EXPECT_EQ(VoHeartManager::GetRemainTimeString(), c.timer) << c.what;
        EXPECT_EQ(State("heart_refill"), c.refill) << c.what;
        // The video entry depends on neither hearts nor coins here and stays live throughout.
        EXPECT_EQ(State("coin_ad"), "live 1.0") << c.what;
        CloseAll();
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The second day is added to the end of the first, not counted from its own purchase. Two days
// less the two seconds that pass give 47:59:58; counting from the second purchase would give
// 23:59:59.
TEST_F(VoStorePopupHandlerTest, TwoOneDayPeriodsEndTwoDaysAfterTheFirst) {
    SetHearts(3);
    SetCoins(600);
    Open(VoStorePopupHandler::kPopupName);
    TapItem("heart_1d");
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    TapItem("heart_1d");
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "47:59:58");
}

// The refill is sold once a run: dimmed while full, bought, and dimmed from then on.
TEST_F(VoStorePopupHandlerTest, TheRefillFillsTheHeartsOncePerRun) {
    // Enough coins for several refills, so a refused one cannot be put down to the price.
    SetCoins(1000);
    Open(VoStorePopupHandler::kPopupName);
    EXPECT_EQ(State("heart_refill"), "dimmed 0.4");
    TapItem("heart_refill");
    EXPECT_EQ(Coins(), 1000);
    CloseAll();

    // Below full the entry goes live at the next opening. The refill brings 2 hearts to 5 and
    // costs 1000 - 880 = 120 coins.
    SetHearts(2);
    Open(VoStorePopupHandler::kPopupName);
    EXPECT_EQ(State("heart_refill"), "live 1.0");
    TapItem("heart_refill");
    EXPECT_EQ(VoHeartManager::GetHeartCount(), 5);
    EXPECT_EQ(Coins(), 880);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_buy"));
    EXPECT_EQ(State("heart_refill"), "dimmed 0.4");
    CloseAll();

    // The hearts are below full again and the coins suffice, so only the earlier purchase can keep
    // the entry dimmed.
    SetHearts(3);
    Open(VoStorePopupHandler::kPopupName);
    EXPECT_EQ(State("heart_refill"), "dimmed 0.4");
    TapItem("heart_refill");
    EXPECT_EQ(VoHeartManager::GetHeartCount(), 3);
    EXPECT_EQ(Coins(), 880);
}

// Only the id field changes. The object is still named "heart_7d", so the tap reaches the same
// button while the handler sees an id it does not know.
TEST_F(VoStorePopupHandlerTest, AnEntryWithAnUnknownIdTakesNothing) {
    SetHearts(2);
    SetCoins(500);
    VoStoreItem* item = Item("heart_7d");
    item->id = "heart_2d";
    Open(VoStorePopupHandler::kPopupName);
    TapItem("heart_7d");
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(VoHeartManager::IsUnlimitedOn());
    // Asserted, not just expected, because front() on an empty list is undefined. Exactly one
    // message must come, and it must name the id.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("heart_2d"), std::string::npos);
}

TEST_F(VoStorePopupHandlerTest, TheAdvertisementPaysFiftyCoinsBeforeTheReceivedPopupShowsThem) {
    // An odd starting amount makes the sum plain: 7 + 50 = 57, and 107 after the second video.
    SetCoins(7);
    Open(VoStorePopupHandler::kPopupName);
    TapItem("coin_ad");
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_EQ(Events(), "store_goldencoin_reward");
    EXPECT_EQ(Coins(), 57) << "paid the moment the video has earned them";
    EXPECT_EQ(popup->coinText->text(), "57");
    StepWhile([] { return VoScene::IsPopupShowing(); });
    ASSERT_EQ(VoScene::CurrentPopup()->name(), VoDailyRewardReceivePopupHandler::kPopupName);
    auto* received = VoScene::CurrentPopup()->GetComponent<VoDailyRewardReceivePopupHandler>();
    EXPECT_EQ(received->amountText->text(), "x50");
    // What the popup shows is already saved.
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
    // No tap is made here: stepping alone takes the received popup from open to closing, and the
    // second wait sees it out.
    StepWhile([] { return VoScene::IsPopupOpen(VoDailyRewardReceivePopupHandler::kPopupName); });
    StepWhile([] { return VoScene::IsPopupClosing(); });
    EXPECT_EQ(Coins(), 57) << "the received popup's close pays nothing more";

    // With the received popup already open it cannot show again: the coins come all the same, once.
    ASSERT_TRUE(VoScene::ShowPopup(VoDailyRewardReceivePopupHandler::kPopupName));
    // Calls the entry directly, since the received popup lies over the store. The first entry
    // found among the children has to be the video one for the 50 coins to come.
    popup->GetComponentInChildren<VoStoreItem>()->OnClickItem();
    EXPECT_EQ(Coins(), 107);
    CloseAll();
    // Runs on past the closing, so that a late second payment would still show in the count.
    Seconds(2.0);
    EXPECT_EQ(Coins(), 107);
}

} // namespace
