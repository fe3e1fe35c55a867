// The gift table: the fixed gifts of the first pack and, once initialised, 100 coins at level index 59 of every pack;
// a gift counts as received by either of its two marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "economy/VoCoinManager.h"
#include "economy/VoGiftManager.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "tests/economy/GiftFixture.h"
#include "tests/support/ProtoWriter.h"
#include "tests/support/TempDir.h"

namespace {

// A length-delimited field of a data-file message.
std::string Field(int field, const std::string& bytes) {
    return ProtoWriter().String(field, bytes).Bytes();
}

TEST(VoGiftManagerTest, InitializeAddsTheCoinGiftOfEveryPackToTheFixedGifts) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    const TempDir root("bt-gift-manager");
    std::string data = Field(1, Field(99, "game"));
    for (int p = 0; p < 3; ++p)
        data += Field(2, Field(1, "pack_" + std::to_string(p)) + Field(20, Field(22, "0100040600") + Field(99, "lv")));
    std::ofstream(root / "Data.Root.MASTER.bin", std::ios::binary) << data;
    engine::StoragePaths::SetAssetsRoot(root.Str());
    engine::PreferenceStore::ResetInstance();
    DataContainer::Reset();
    DataContainer::SetPostfix("MASTER");
    VoGiftManager::ResetInstance();
    engine::GameObject::Create("Managers")->AddComponent<VoGiftManager>();

    EXPECT_TRUE(VoGiftManager::IsGiftLevel(0, 15));
    EXPECT_FALSE(VoGiftManager::IsGiftLevel(0, 59));
    VoGiftManager::Initialize();
    struct Case {
        int pack, level;
        bool gift;
    };
    for (const Case c :
         {Case{0, 2, true}, Case{0, 8, true}, Case{0, 11, true}, Case{0, 15, true}, Case{0, 50, true},
          Case{0, 59, true}, Case{2, 59, true}, Case{3, 59, false}, Case{1, 2, false}, Case{0, 3, false}})
        EXPECT_EQ(VoGiftManager::IsGiftLevel(c.pack, c.level), c.gift) << c.pack << "/" << c.level;
    EXPECT_EQ(VoGiftManager::Instance()->giftLevels().back().GiftType, "coin");
    EXPECT_EQ(VoGiftManager::Instance()->giftLevels().back().Amount, 100);

    // A fresh game has received nothing; either mark counts, and only for a gift level.
    for (const Case c : {Case{0, 15, true}, Case{2, 59, true}, Case{0, 3, false}})
        EXPECT_FALSE(VoGiftManager::IsGiftReceived(c.pack, c.level)) << c.pack << "/" << c.level;
    engine::PreferenceStore::Instance().SetInt("BTD_GIFT_0_15", 0);
    engine::PreferenceStore::Instance().SetInt("BTD_GIFT_0_3", 0);
    ASSERT_NE(DataContainer::Data()->gameData, nullptr);
    auto& receivedGift = DataContainer::Data()->gameData->record().receivedGift;
    receivedGift["259"] = false; // its presence counts, whatever the flag
    receivedGift["11"] = true;   // pack 1 level 1 is no gift level; pack 0 level 11 reads its key as "011"
    struct Received {
        int pack, level;
        bool received;
    };
    for (const Received c : {Received{0, 15, true}, Received{2, 59, true}, Received{0, 3, false},
                             Received{0, 11, false}, Received{1, 59, false}, Received{0, 2, false}})
        EXPECT_EQ(VoGiftManager::IsGiftReceived(c.pack, c.level), c.received) << c.pack << "/" << c.level;

    engine::Engine::Reset();
    VoGiftManager::ResetInstance();
    DataContainer::Reset();
    ContextPool::Reset();
    JsonFileSystem::SetFileSystem(nullptr);
    engine::PreferenceStore::ResetInstance();
    engine::StoragePaths::Reset();
    engine::Log::Reset();
}

// The shipped game data, a wallet, and the heart and coin fronts on a manual wall clock.
class GetGiftTest : public economytest::GiftFixture {
protected:
    static const std::map<std::string, bool>& ReceivedGift() {
        return DataContainer::Data()->gameData->record().receivedGift;
    }
};

TEST_F(GetGiftTest, GrantsTheGiftAfterMarkingItReceivedInBothPlaces) {
    ASSERT_EQ(VoGiftManager::Instance()->giftLevels().size(), 15u);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();

    // The heart gift: an hour of unlimited hearts, extended by a second call; the marks are written once.
    VoGiftManager::GetGift(0, 15);
    EXPECT_TRUE(VoHeartManager::IsUnlimitedOn());
    EXPECT_NEAR(VoHeartManager::Instance()->RemainUnlimitedTime(), 3600.0f, 1.0f);
    EXPECT_EQ(ReceivedGift(), (std::map<std::string, bool>{{"015", true}}));
    EXPECT_TRUE(prefs.HasKey("BTD_GIFT_0_15"));
    EXPECT_EQ(prefs.GetInt("BTD_GIFT_0_15", -1), 0);
    EXPECT_TRUE(VoGiftManager::IsGiftReceived(0, 15));
    DataContainer::Data()->gameData->record().receivedGift["015"] = false; // a present mark is left as it is
    VoGiftManager::GetGift(0, 15);
    EXPECT_NEAR(VoHeartManager::Instance()->RemainUnlimitedTime(), 7200.0f, 1.0f);
    EXPECT_EQ(ReceivedGift(), (std::map<std::string, bool>{{"015", false}}));

    struct Case {
        int pack, level;
        const char* item;
        int gained;
        const char* mark;
    };
    for (const Case c : {Case{0, 59, "coin", 100, "059"}, Case{9, 59, "coin", 100, "959"},
                         Case{0, 2, "shuffle", 1, "02"}, Case{0, 50, "timer", 1, "050"}}) {
        const int before = Kelpwise::Wallet::GetItemCount(c.item);
        VoGiftManager::GetGift(c.pack, c.level);
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount(c.item) - before, c.gained) << c.pack << "/" << c.level;
        EXPECT_TRUE(ReceivedGift().contains(c.mark)) << c.pack << "/" << c.level;
        EXPECT_EQ(VoGiftManager::GetGiftInfo(c.pack, c.level), (std::pair<std::string, int>{c.item, c.gained}));
    }
    EXPECT_TRUE(problems.empty()) << problems.front();

    // A level without a gift: a warning, and nothing granted or marked.
    const int coins = Kelpwise::Wallet::GetItemCount("coin");
    VoGiftManager::GetGift(0, 3);
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), coins);
    EXPECT_FALSE(ReceivedGift().contains("03"));
    EXPECT_FALSE(prefs.HasKey("BTD_GIFT_0_3"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no gift at pack 0 level 3"), std::string::npos) << problems[0];
    EXPECT_EQ(VoGiftManager::GetGiftInfo(0, 3), (std::pair<std::string, int>{"", 0}));
}

} // namespace
