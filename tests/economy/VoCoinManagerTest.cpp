// The coin front over the wallet: balance checks, adding and spending, and the change event for the displays.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoCoinManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

class CoinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::PreferenceStore::ResetInstance();
        Kelpwise::Wallet::ResetForTests();
        VoCoinManager::ResetStatics();
        VoCoinManager::ResetInstance();
        wallet_ = std::make_unique<Kelpwise::WalletInstance>();
        wallet_->Load();
        manager_ = engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        VoCoinManager::onUpdateCoin += engine::Delegate<>::Static("count", [this] { ++updates_; });
        engine::Engine::Step(); // its first frame: it follows the wallet from now on
    }
    void TearDown() override {
        engine::Engine::Reset();
        wallet_.reset();
        Kelpwise::Wallet::ResetForTests();
        VoCoinManager::ResetStatics();
        VoCoinManager::ResetInstance();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    static void SetCoins(int count) { Kelpwise::Wallet::Gain("coin", count - Kelpwise::Wallet::GetItemCount("coin")); }

    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
    VoCoinManager* manager_ = nullptr;
    int updates_ = 0;
};

TEST_F(CoinsTest, AddAndUseChangeTheWalletWithoutBalanceChecksAndRaiseTheEventAfterEachChange) {
    struct Case {
        const char* what;
        int balance;
        bool add;
        int amount;
        int after;
        int updates; // the wallet's change event, then the operation's own raise
    };
    for (const Case c :
         {Case{"add", 10, true, 25, 35, 2}, Case{"add nothing", 10, true, 0, 10, 2}, Case{"use", 100, false, 40, 60, 2},
          Case{"use more than held", 60, false, 100, 0, 2}, Case{"use nothing", 60, false, 0, 60, 2},
          Case{"add negative", 10, true, -5, 10, 0}, Case{"use negative", 10, false, -5, 10, 0}}) {
        SCOPED_TRACE(c.what);
        SetCoins(c.balance);
        engine::PreferenceStore::Instance().DeleteKey(Kelpwise::WalletInstance::kKey);
        engine::PreferenceStore::Instance().Save();
        updates_ = 0;
        if (c.add)
            VoCoinManager::Add(c.amount, "game");
        else
            VoCoinManager::Use(c.amount, "Play_hint");
        EXPECT_EQ(VoCoinManager::Amount(), c.after);
        EXPECT_EQ(updates_, c.updates);
        // Every change, even of nothing, is written out by the wallet at once.
        EXPECT_EQ(engine::PreferenceStore::Instance().HasKey(Kelpwise::WalletInstance::kKey), c.updates > 0);
        EXPECT_FALSE(engine::PreferenceStore::Instance().HasUnsavedChanges());
    }
}

TEST_F(CoinsTest, BalanceChecksAnswerTheExactBalanceAsEnough) {
    SetCoins(90);
    EXPECT_TRUE(VoCoinManager::HasEnoughCoin(90));
    EXPECT_TRUE(VoCoinManager::HasEnoughCoin(0));
    EXPECT_FALSE(VoCoinManager::HasEnoughCoin(91));
    EXPECT_TRUE(manager_->HasCoin(90));
    EXPECT_FALSE(manager_->HasCoin(91));
    EXPECT_EQ(manager_->CoinAmount(), 90);
}

TEST_F(CoinsTest, ChangesMadeStraightThroughTheWalletRaiseTheEventOnceAndOnlyForCoins) {
    Kelpwise::Wallet::Gain("coin", 5);
    EXPECT_EQ(updates_, 1);
    Kelpwise::Wallet::Use("coin", 2);
    EXPECT_EQ(updates_, 2);
    Kelpwise::Wallet::Gain("hint", 1);
    EXPECT_EQ(updates_, 2);

    // A destroyed front follows the wallet no more; its own operations still raise once.
    engine::Destroy(manager_->gameObject());
    engine::Engine::Step();
    VoCoinManager::ResetInstance();
    Kelpwise::Wallet::Gain("coin", 1);
    EXPECT_EQ(updates_, 2);
    VoCoinManager::Add(1, "game");
    EXPECT_EQ(updates_, 3);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 5);
}

// Coins given but still flying to a counter: the balance holds them, the displays count them up as they land.
TEST_F(CoinsTest, CoinsInFlightAreInTheBalanceButOnTheDisplaysOnlyOnceLanded) {
    SetCoins(10);
    VoCoinManager::BeginFlight(6);
    VoCoinManager::Add(6, "prizeBox");
    EXPECT_EQ(VoCoinManager::Amount(), 16);
    EXPECT_TRUE(VoCoinManager::HasEnoughCoin(16)) << "they can be spent at once";
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), 10);
    updates_ = 0;
    VoCoinManager::Land(1);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), 11);
    EXPECT_EQ(updates_, 1) << "a landing tells the displays";
    // Spent before they land: the displays never show less than nothing.
    VoCoinManager::Use(16, "Store_heart_1d");
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), 0);
    VoCoinManager::Land(100); // more than fly: those that fly
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), 0);
    updates_ = 0;
    VoCoinManager::Land(1); // nothing flies: nothing to tell
    VoCoinManager::BeginFlight(-3);
    EXPECT_EQ(updates_, 0);
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
}

} // namespace
