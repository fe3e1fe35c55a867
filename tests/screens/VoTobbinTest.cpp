#include "screens/VoTobbin.h"
#include "data/ContextPool.h"
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/Texture.h"
#include "engine/storage/StoragePaths.h"
#include "screens/TobbinLayout.h"
#include "tests/support/MemoryRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::MemoryRecords;

class VoTobbinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        JsonFileSystem::SetFileSystem(std::make_shared<MemoryRecords>());
        engine::Log::SetEchoToStderr(false);
        ASSERT_NE(DataContainer::Data(), nullptr);
        object = BuildTobbin(nullptr);
        tobbin = object->GetComponent<VoTobbin>();
    }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        engine::Engine::Reset();
        engine::SpriteCollection::Reset();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    static Data::Root& Root() { return *DataContainer::Data(); }
    static Data::CharacterRecord& Worn() { return Root().character->record(); }
    // The shipped item of a category with the lowest number, marked collected or not.
    static Data::CharacterItem* Item(int category, bool collected, int skip = 0) {
        for (Data::CharacterItem* item : Root().GetCharacterItemsWithCategory(category)) {
            if (skip-- > 0) {
                continue;
            }
            item->record().isCollected = collected;
            return item;
        }
        return nullptr;
    }
    std::vector<std::string> WornNames() const {
        std::vector<std::string> names;
        for (int c = 0; c < VoTobbin::kCategoryCount; ++c) {
            names.push_back(tobbin->WornItem(c));
        }
        return names;
    }

    engine::GameObject* object = nullptr;
    VoTobbin* tobbin = nullptr;
};

TEST_F(VoTobbinTest, BuildsTheBaseLookWithAnAnimatorAndEmptySlots) {
    EXPECT_NE(object->GetComponent<engine::Animator>(), nullptr);
    ASSERT_NE(tobbin->body.Get(), nullptr);
    EXPECT_NE(tobbin->body->CurrentSprite(), nullptr); // the drawn base look of the shipped atlas
    for (const auto& slot : tobbin->slots) {
        ASSERT_NE(slot.Get(), nullptr);
        EXPECT_FALSE(slot->gameObject()->activeSelf());
    }
    EXPECT_EQ(static_cast<ITobbinView*>(tobbin), object->GetComponent<ITobbinView>());
}

TEST_F(VoTobbinTest, OnAHolderWithAnAnimatorTheViewGoesOnTheHolderItself) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->AddComponent<engine::Animator>();
    EXPECT_EQ(BuildTobbin(holder->transform()), holder);
    EXPECT_NE(holder->GetComponent<ITobbinView>(), nullptr);
    EXPECT_EQ(holder->GetComponentsInChildren<engine::Animator>(true).size(), 1u);

    engine::GameObject* plain = engine::GameObject::Create("plain");
    engine::GameObject* made = BuildTobbin(plain->transform());
    EXPECT_EQ(made->transform()->parent(), plain->transform());
    EXPECT_NE(made->GetComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(plain->GetComponent<ITobbinView>(), nullptr);
}

TEST_F(VoTobbinTest, InitResetsTheTurnAndTheScale) {
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    object->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    tobbin->Init();
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(object->transform()->localRotation(), engine::Quaternion::identity());
}

TEST_F(VoTobbinTest, WearsTheSetOrEachCollectedItemThatExists) {
    Data::CharacterItem* set = Item(4, true);
    Data::CharacterItem* head = Item(0, true);
    Data::CharacterItem* face = Item(1, false);
    Data::CharacterItem* cloth = Item(2, true);
    ASSERT_TRUE(set && head && face && cloth);

    Data::CharacterRecord& worn = Worn();
    worn.headAcc = head->number;
    worn.faceAcc = face->number;
    worn.bodyCloth = cloth->number;
    worn.bodyAcc = 9999; // no such item
    // A collected set replaces the single items.
    worn.isWearSetItem = true;
    worn.setItemIndex = set->number;
    tobbin->Init();
    EXPECT_EQ(WornNames(), (std::vector<std::string>{"", "", "", "", set->name}));

    // A set that was not collected: nothing at all, the single items included.
    set->record().isCollected = false;
    tobbin->Init();
    EXPECT_EQ(WornNames(), (std::vector<std::string>(5, "")));

    // The single items: only the collected ones that exist.
    worn.isWearSetItem = false;
    tobbin->Init();
    EXPECT_EQ(WornNames(), (std::vector<std::string>{head->name, "", cloth->name, "", ""}));

    // Taking the items off again.
    worn.headAcc = -1;
    worn.bodyCloth = -1;
    tobbin->Init();
    EXPECT_EQ(WornNames(), (std::vector<std::string>(5, "")));
}

TEST_F(VoTobbinTest, ASlotShowsTheItemsFrameOnlyWhenTheAtlasHasOne) {
    Data::CharacterItem* drawn = Item(0, true);
    Data::CharacterItem* undrawn = Item(2, true);
    ASSERT_TRUE(drawn && undrawn);
    auto texture = std::make_shared<engine::Texture>(64, 64);
    engine::SpriteFrame frame;
    frame.name = drawn->name;
    frame.width = 32;
    frame.height = 32;
    auto atlas = engine::SpriteAtlas::Create(VoTobbin::kAtlas, texture, {frame});
    ASSERT_NE(atlas, nullptr);
    engine::SpriteCollection::Register(
        std::make_shared<engine::SpriteCollection>(VoTobbin::kAtlas, std::vector{atlas}));

    Worn().headAcc = drawn->number;
    Worn().bodyCloth = undrawn->number;
    tobbin->Init();
    EXPECT_TRUE(tobbin->slots[0]->gameObject()->activeSelf());
    EXPECT_EQ(tobbin->slots[0]->spriteName(), drawn->name);
    EXPECT_FALSE(tobbin->slots[2]->gameObject()->activeSelf());
    EXPECT_EQ(tobbin->WornItem(2), undrawn->name);
}

} // namespace
