// The coin counter from its builder on a still scene with the coin front started: what it follows while enabled,
// and its tap.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/CoinViewItem.h"
#include "economy/CoinViewItemLayout.h"
#include "economy/VoCoinManager.h"
#include "engine/render/TextMesh.h"
#include "scene_framework/IPopupWnd.h"

#include <string>
#include <vector>

namespace {

// The store, standing in: notes each opening.
class StoreStandIn : public engine::Behaviour, public IPopupWnd {
public:
    StoreStandIn() {
        AnswerMessage("DoDataExchange", &StoreStandIn::DoDataExchange);
        AnswerMessage("OnEnterPopup", &StoreStandIn::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &StoreStandIn::OnLeavePopup);
    }
    void DoDataExchange() override {}
    // One entry is kept per opening, so the length of params counts them and a tap that opened the
    // store twice would show as 2.
    void OnEnterPopup(const engine::Variant& param) override { params.push_back(param.ToString()); }
    void OnLeavePopup() override {}
    std::vector<std::string> params;
};

// The order in SetUp() matters: the manager and the store are built first, because entering the
// scene in Start() is what registers the popup that the tap test opens.
class CoinViewItemTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        // The coin front's statics outlive a single test, so they are cleared here as well as in
        // TearDown(), and a subscriber count starts from nothing whichever test ran before.
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        store = BuildSceneMember(CoinViewItem::kStorePopup, popupRoot->transform(), 20)
                    .member->AddComponent<StoreStandIn>();
        Start();
        Frames(1);
    }
    void TearDown() override {
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        EconomyPopupFixture::TearDown();
    }
    // A counter on the scene, its text marked so that an update shows.
    static CoinViewItem* NewCounter() {
        // Needs the scene entered by SetUp(). The counter is handed back switched off, so that
        // each test picks the moment of enabling, and "-" is a text that no coin count produces.
        engine::GameObject* scene = VoScene::CurrentScene();
        CoinViewItem* counter = BuildCoinViewItem(scene->transform(), {0.0f, 0.0f, 0.0f});
        counter->gameObject()->SetActive(false);
        counter->coinCountText->SetText("-");
        return counter;
    }
    // Gains the difference to the wanted count, which is negative when more is held: with 100
    // coins, a target of 70 gains -30.
    static void SetCoins(int count) { Kelpwise::Wallet::Gain("coin", count - Kelpwise::Wallet::GetItemCount("coin")); }

    StoreStandIn* store = nullptr;
};

TEST_F(CoinViewItemTest, EnabledBeforeTheWalletLoadsItFollowsNothingUntilEnabledAgain) {
    SetCoins(70);
    // Read while the wallet still exists, since the later expectations build on it: 70 here, then
    // 75 and 76.
    const int saved = Kelpwise::Wallet::GetItemCount("coin");
    wallet.reset();
    Kelpwise::Wallet::ResetForTests();
    CoinViewItem* counter = NewCounter();
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(counter->coinCountText->text(), "-");
    EXPECT_EQ(VoCoinManager::onUpdateCoin.SubscriberCount(), 0);

    wallet = std::make_unique<Kelpwise::WalletInstance>();
    wallet->Load();
    // The reloaded wallet now holds 75, yet the text stays "-": the counter found no wallet when
    // it was enabled and so subscribed to nothing.
    VoCoinManager::Add(5, "game");
    EXPECT_EQ(counter->coinCountText->text(), "-");

    // Enabling a second time finds the wallet, so the count shows without waiting for a change;
    // the coin added afterwards proves that the counter also follows again.
    counter->gameObject()->SetActive(false);
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(counter->coinCountText->text(), std::to_string(saved + 5));
    VoCoinManager::Add(1, "game");
    EXPECT_EQ(counter->coinCountText->text(), std::to_string(saved + 6));
}

TEST_F(CoinViewItemTest, WhileEnabledEveryCoinChangeShowsAtOnceInPlainDecimal) {
    SetCoins(12345);
    CoinViewItem* counter = NewCounter();
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(counter->coinCountText->text(), "12345");
    // Going off and on must drop the old subscription before taking a new one, otherwise the count
    // below would be 2.
    counter->gameObject()->SetActive(false);
    counter->gameObject()->SetActive(true);
    EXPECT_EQ(VoCoinManager::onUpdateCoin.SubscriberCount(), 1);

    VoCoinManager::Add(5, "game");
    EXPECT_EQ(counter->coinCountText->text(), "12350");
    VoCoinManager::Use(350, "prizeBox");
    EXPECT_EQ(counter->coinCountText->text(), "12000");
    Kelpwise::Wallet::Gain("coin", 7); // straight through the wallet
    EXPECT_EQ(counter->coinCountText->text(), "12007");

    counter->gameObject()->SetActive(false);
    EXPECT_EQ(VoCoinManager::onUpdateCoin.SubscriberCount(), 0);
    // The total becomes 12008 while the text keeps 12007, as a disabled counter no longer listens.
    VoCoinManager::Add(1, "game");
    EXPECT_EQ(counter->coinCountText->text(), "12007");
}

TEST_F(CoinViewItemTest, ATapOpensTheStore) {
    CoinViewItem* counter = NewCounter();
    counter->gameObject()->SetActive(true);
    Tap(DesignScreen(counter->transform()->position()));
    // Waits for the store's show to end, for at most 200 frames, so a show that hangs fails the
    // checks instead of blocking the run.
    StepWhile([] { return VoScene::IsPopupShowing(); });
    EXPECT_TRUE(VoScene::IsPopupOpen(CoinViewItem::kStorePopup));
    EXPECT_EQ(store->params.size(), 1u);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
}

} // namespace
