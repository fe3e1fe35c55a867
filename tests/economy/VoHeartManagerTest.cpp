// The heart front and the sixth heart over the wallet and the preference store, with a manual wall clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"

namespace {

class HeartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::PreferenceStore::ResetInstance();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        clock_ = &engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
        wallet_ = std::make_unique<Kelpwise::WalletInstance>(); // becomes the current wallet
        wallet_->Load();
    }
    void TearDown() override {
        engine::Engine::Reset();
        wallet_.reset();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    // A fresh sixth-heart manager on "Play", initialised as the director does at every start.
    VoHeartAddMgt& StartSixthHeart() {
        engine::Engine::Reset();
        VoHeartAddMgt::ResetInstance();
        auto* manager = engine::GameObject::Create("Managers")->AddComponent<VoHeartAddMgt>();
        manager->Initialize();
        return *manager;
    }

    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
    engine::ManualWallClock* clock_ = nullptr;
};

TEST_F(HeartsTest, FirstRunGrantsFiveHeartsOnceAndTheCountIsLimitedToTheMaximum) {
    // Without a wallet the first run is not marked, so the grant is not lost.
    wallet_.reset();
    Kelpwise::Wallet::ResetForTests();
    VoHeartManager::Initialize();
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("First_Open", -1), -1);

    wallet_ = std::make_unique<Kelpwise::WalletInstance>();
    wallet_->Load();
    VoHeartManager::Initialize();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 5);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("First_Open", -1), 1);
    VoHeartManager::Initialize();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 5);

    struct Case {
        int wallet, max, count;
    };
    for (const Case c : {Case{7, 5, 5}, Case{7, 6, 6}, Case{3, 5, 3}, Case{0, 5, 0}}) {
        Kelpwise::Wallet::Gain("heart", c.wallet - Kelpwise::Wallet::GetItemCount("heart"));
        VoHeartManager::MaxHeart = c.max;
        EXPECT_EQ(VoHeartManager::GetHeartCount(), c.count) << c.wallet << " of " << c.max;
    }
}

TEST_F(HeartsTest, SixthHeartCountsADayFromTheFirstStartThenWaitsAndOnceReceivedRaisesTheMaximum) {
    VoHeartAddMgt& first = StartSixthHeart();
    EXPECT_TRUE(VoHeartAddMgt::HaveLogin());
    EXPECT_TRUE(first.RunningCd);
    EXPECT_EQ(first.timeSpanCd, engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(first.isInit);

    clock_->Advance(engine::TimeSpan::FromHours(20));
    VoHeartAddMgt& later = StartSixthHeart();
    EXPECT_TRUE(later.RunningCd);
    EXPECT_EQ(later.timeSpanCd, engine::TimeSpan::FromHours(4));
    EXPECT_FALSE(VoHeartAddMgt::HaveLiveNeedReceive());

    clock_->Advance(engine::TimeSpan::FromHours(5));
    VoHeartAddMgt& ended = StartSixthHeart();
    EXPECT_FALSE(ended.RunningCd);
    EXPECT_TRUE(VoHeartAddMgt::HaveLiveNeedReceive());
    EXPECT_EQ(VoHeartManager::MaxHeart, 5);

    VoHeartAddMgt::SetHaveLiveNeedReceive(false);
    VoHeartAddMgt::SetHaveLiveComplete(true);
    StartSixthHeart();
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);
}

} // namespace
