// The gift table: the fixed gifts of the first pack and, once initialised, 100 coins at level index 59 of every pack;
// a gift counts as received by either of its two marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "economy/VoGiftManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/ProtoWriter.h"

namespace {

// A length-delimited field of a data-file message.
std::string Field(int field, const std::string& bytes) {
    return ProtoWriter().String(field, bytes).Bytes();
}

TEST(VoGiftManagerTest, InitializeAddsTheCoinGiftOfEveryPackToTheFixedGifts) {
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    const auto root = std::filesystem::temp_directory_path() / "bt_gift_manager";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::string data = Field(1, Field(99, "game"));
    for (int p = 0; p < 3; ++p)
        data += Field(2, Field(1, "pack_" + std::to_string(p)) + Field(20, Field(22, "0100040600") + Field(99, "lv")));
    std::ofstream(root / "Data.Root.MASTER.bin", std::ios::binary) << data;
    engine::StoragePaths::SetAssetsRoot(root.string());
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
    std::filesystem::remove_all(root);
}

} // namespace
