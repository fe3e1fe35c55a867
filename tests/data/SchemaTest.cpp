/*
 * Checks the game's data tree: how levels, packs, outfit items, the mascot and the game data are
 * loaded from a protobuf asset and how their changing records are saved. Load writes a small
 * asset, has the data container read it and hands out the root, on which the tests then work. Each
 * object carries a key from the asset, and its record is saved as JSON under that key in the
 * preference store, where Stored reads it back. The expected texts are spelled out in full, so a
 * renamed, reordered or differently preset member fails here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/storage/PreferenceStore.h"
#include "tests/data/DataFixture.h"

namespace {

using datatest::DataTest;

class SchemaTest : public DataTest {
protected:
    // Two packs of two levels, a daily pack, the mascot, the game data and the given outfit items.
    Data::Root& Load(const ProtoWriter& items = ProtoWriter()) {
        // The numbers are protobuf field numbers and must match the schema: in the root, 1 is the
        // game data, 2 a pack, 3 the mascot, 4 an outfit item and 5 a daily pack. The string in
        // field 99, or field 1 for packs and items, is the key under which the object's record is
        // saved.
        ProtoWriter root;
        root.Message(1, ProtoWriter().String(99, "game"));
        for (const char* pack : {"a", "b"}) {
            ProtoWriter p;
            p.String(1, std::string("pack_") + pack);
            for (int i = 0; i < 2; ++i)
                p.Message(20, ProtoWriter().Int(1, i).String(99, std::string("lv_") + pack + std::to_string(i)));
            root.Message(2, p);
        }
        root.Message(3, ProtoWriter().String(99, "mascot"));
        // Item returns complete entries of field 4, and protobuf messages can be joined byte by
        // byte, so the appended bytes simply become repeated items. An empty writer adds none.
        root.Raw(items.Bytes());
        root.Message(5, ProtoWriter().String(1, "daily").Message(20, ProtoWriter().String(99, "dl")));
        WriteAsset("Data.Root.bin", root.Bytes());
        // The asset has to be written first, as this call reads it.
        Data::Root* loaded = DataContainer::Data();
        EXPECT_NE(loaded, nullptr);
        return *loaded;
    }
    // Both indices count from 0 and are not checked. It reaches the ordinary packs only; tests go
    // to the daily pack directly.
    static Data::Level& LevelOf(Data::Root& root, int pack, int level) {
        return *(*(*root.packages)[pack]->levels)[level];
    }
    // Gives an empty string for a key that was never saved.
    static std::string Stored(const std::string& key) { return engine::PreferenceStore::Instance().GetString(key); }
};

// Wraps the item in field 4 of the root, so several results can be strung together with Raw.
ProtoWriter Item(const std::string& name, int category, int number, int price, int type) {
    ProtoWriter item;
    item.String(1, "item_" + name).String(2, name).Int(3, category).Int(4, number).Int(5, price).Int(6, type);
    return ProtoWriter().Message(4, item);
}

TEST_F(SchemaTest, NewRecordsAreWrittenAsTheirFixedTexts) {
    Data::Root& root = Load(Item("crown", 0, 1, 1, 0));
    struct Case {
        std::string key;
        std::function<void()> save;
        std::string text;
    };
    // Each save first asks for the record, which brings it into being with its presets, and then
    // writes it. The presets are not all zero: a pack starts locked, worn items start at -1 for
    // none, and settings start switched on.
    const Case cases[] = {
        {"lv_a0", [&] { LevelOf(root, 0, 0).record(); LevelOf(root, 0, 0).SaveContext(); },
         R"({"isOpened":false,"earnedStar":0,"bestScore":0,"clearCount":0,"continueCount":0})"},
        {"pack_a", [&] { (*root.packages)[0]->record(); (*root.packages)[0]->SaveContext(); },
         R"({"lastLevelIndex":0,"isCleared":false,"isLocked":true,"collectCount":[0,0,0,0],"hasRewardReceived":false})"},
        {"daily", [&] { (*root.dailyPacks)[0]->record(); (*root.dailyPacks)[0]->SaveContext(); },
         R"({"isCompleted":false,"isRewardReceived":[false,false,false]})"},
        {"item_crown", [&] { (*root.characterItems)[0]->record(); (*root.characterItems)[0]->SaveContext(); },
         R"({"isCollected":false})"},
        {"mascot", [&] { root.character->record(); root.character->SaveContext(); },
         R"({"isWearSetItem":false,"setItemIndex":-1,"headAcc":-1,"faceAcc":-1,"bodyCloth":-1,"bodyAcc":-1})"},
        {"game", [&] { root.gameData->record(); root.gameData->SaveContext(); },
         R"({"setting":{"isMusicOn":true,"isSoundOn":true,"isNotificationOn":true,"isAutoZoomOn":true},)"
         R"("dailyRewardReceived":[false,false,false,false,false,false,false],)"
         R"("tutorialCleared":[false,false,false,false,false,false,false,false,false,false],"isRated":false,)"
         R"("isFirstCollectionScene":true,"isFirstDailyScene":true,"lastUpdateVersion":"Installed",)"
         R"("lastPlayedPack":0,"achievedQuestIndices":[],"receivedQuestReward":[],"receivedGift":{}})"},
    };
    for (const Case& c : cases) {
        // Looked at just before the save, so neither loading the tree nor saving the earlier rows
        // may have written this key.
        EXPECT_EQ(Stored(c.key), "") << "nothing is written before a save: " << c.key;
        c.save();
        EXPECT_EQ(Stored(c.key), c.text) << c.key;
    }
    // The gift map is written as a JSON object keyed by string, so "03" keeps its leading zero.
    root.gameData->record().receivedGift["03"] = true;
    root.gameData->SaveContext();
    EXPECT_NE(Stored("game").find(R"("receivedGift":{"03":true})"), std::string::npos);
}

TEST_F(SchemaTest, StarsAndClearsAddUpOverPacksButNotDailyPacks) {
    Data::Root& root = Load();
    LevelOf(root, 0, 0).record().earnedStar = 3;
    LevelOf(root, 0, 1).record().earnedStar = 1;
    LevelOf(root, 1, 1).record().earnedStar = 2;
    LevelOf(root, 1, 1).record().clearCount = 4;
    (*(*root.dailyPacks)[0]->levels)[0]->record().earnedStar = 3;
    (*(*root.dailyPacks)[0]->levels)[0]->record().clearCount = 1;
    // 3 + 1 + 2 = 6; the daily level's 3 stars are left out.
    EXPECT_EQ(root.TotalEarnedStarCount(), 6);
    EXPECT_EQ((*root.packages)[0]->ClearedLevelCount(), 0);
    // Counts levels, not clears: one level cleared four times adds 1. The first pack has stars but
    // no clears and stays at 0.
    EXPECT_EQ((*root.packages)[1]->ClearedLevelCount(), 1);
    EXPECT_EQ((*root.dailyPacks)[0]->ClearedLevelCount(), 1);
}

TEST_F(SchemaTest, PackageIndexIsFoundByTheLevelObject) {
    Data::Root& root = Load();
    // The search compares addresses, so it needs the level object from the tree and not a copy.
    EXPECT_EQ(root.GetPackageIndex(&LevelOf(root, 1, 1)), 1);
    EXPECT_EQ(root.GetPackageIndex(&LevelOf(root, 0, 1)), 0);
    // A daily level and a null pointer both give 0, the same answer as for the first pack, so a
    // caller cannot tell "not found" from pack 0.
    EXPECT_EQ(root.GetPackageIndex((*(*root.dailyPacks)[0]->levels)[0].get()), 0);
    EXPECT_EQ(root.GetPackageIndex(nullptr), 0);
}

TEST_F(SchemaTest, OutfitLookupsAndTheCategoryOrder) {
    ProtoWriter items;
    // Arguments are name, category, number, price and type. The items go in unsorted, so the order
    // expected below cannot come from the asset.
    items.Raw(Item("tiara", 0, 2, 30, 0).Bytes()).Raw(Item("daily", 0, 3, 0, 2).Bytes());
    items.Raw(Item("cap", 0, 1, 10, 0).Bytes()).Raw(Item("bow", 0, 4, 0, 1).Bytes());
    items.Raw(Item("mask", 1, 1, 0, 2).Bytes()).Raw(Item("glasses", 1, 2, 0, 1).Bytes());
    Data::Root& root = Load(items);
    const auto names = [](const std::vector<Data::CharacterItem*>& list) {
        std::vector<std::string> out;
        for (const auto* item : list)
            out.push_back(item->name);
        return out;
    };
    // Type decides before number: bow (type 1, number 4) precedes daily (type 2, number 3). Within
    // type 0, cap and tiara rise in number and price alike, so this does not show which of the two
    // breaks the tie.
    EXPECT_EQ(names(root.GetCharacterItemsWithCategory(0)),
              (std::vector<std::string>{"cap", "tiara", "bow", "daily"}));
    EXPECT_EQ(names(root.GetCharacterItemsWithCategory(1)), (std::vector<std::string>{"glasses", "mask"}));
    EXPECT_TRUE(root.GetCharacterItemsWithCategory(3).empty());
    ASSERT_NE(root.GetCharacterItemWithName("bow"), nullptr);
    EXPECT_TRUE(root.GetCharacterItemWithName("bow")->IsCollection());
    // Names are matched with case.
    EXPECT_EQ(root.GetCharacterItemWithName("Bow"), nullptr);
    // Numbers are unique only within a category: 3 is found in category 0 and missing in category
    // 1.
    EXPECT_EQ(root.GetCharacterItemWithNumber(0, 3)->name, "daily");
    EXPECT_EQ(root.GetCharacterItemWithNumber(1, 3), nullptr);
}

TEST_F(SchemaTest, TheMascotSavesEveryCategoryChangeEvenAnUnknownCategory) {
    Data::Root& root = Load();
    // There is no category 4, so no member changes, yet the record is written. The setter saves by
    // itself; no SaveContext call is needed.
    root.character->SetCategoryItemIndex(4, 5);
    EXPECT_EQ(Stored("mascot"),
              R"({"isWearSetItem":false,"setItemIndex":-1,"headAcc":-1,"faceAcc":-1,"bodyCloth":-1,"bodyAcc":-1})");
    root.character->SetCategoryItemIndex(2, 7);
    EXPECT_EQ(root.character->GetCategoryItemIndex(2), 7);
    // Reading an unknown category gives -1, the same as nothing worn.
    EXPECT_EQ(root.character->GetCategoryItemIndex(4), -1);
    EXPECT_NE(Stored("mascot").find(R"("bodyCloth":7)"), std::string::npos);
}

TEST_F(SchemaTest, BoostersUnlockWithTheirTutorials) {
    Data::Root& root = Load();
    // A reference into the record, so the changes below are seen by IsItemUnlocked without a save.
    std::vector<bool>& cleared = root.gameData->record().tutorialCleared;
    cleared[1] = cleared[3] = true;
    struct Case {
        const char* id;
        bool unlocked;
    };
    for (const Case& c : {Case{"hint", true}, Case{"shuffle", true}, Case{"bomb", false}, Case{"timer", false},
                          Case{"coin", false}})
        EXPECT_EQ(root.gameData->IsItemUnlocked(c.id), c.unlocked) << c.id;
    // Clears all ten flags again, so that timer can owe its unlocking to flag 8 alone. The id coin
    // has no tutorial and stays locked throughout.
    cleared.assign(10, false);
    cleared[8] = true;
    EXPECT_TRUE(root.gameData->IsItemUnlocked("timer"));
    EXPECT_FALSE(root.gameData->IsItemUnlocked("coin"));
}

} // namespace
