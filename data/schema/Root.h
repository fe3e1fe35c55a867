#pragma once
// The root of the game data file: the game-data and mascot holders, the level packs, the outfit items and the
// twelve daily packs. It owns the whole tree.
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/JsonField.h"
#include "data/schema/Character.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DailyPack.h"
#include "data/schema/GameData.h"
#include "data/schema/Level.h"
#include "data/schema/List.h"
#include "data/schema/Package.h"

namespace Data {

struct Root {
    static constexpr std::string_view kJsonTypeName = "Data.Root";

    std::unique_ptr<GameData> gameData;
    HolderList<Package> packages;          // in play order; a pack's position is its pack number
    std::unique_ptr<Character> character;
    HolderList<CharacterItem> characterItems;
    HolderList<DailyPack> dailyPacks;      // one per calendar month, 0 = August

    // The best stars of every level of every pack (daily packs do not count).
    int TotalEarnedStarCount() const;
    // The position of the first pack that holds this very level object; 0 when none does.
    int GetPackageIndex(const Level* level) const;
    CharacterItem* GetCharacterItemWithName(std::string_view name) const;
    CharacterItem* GetCharacterItemWithNumber(int category, int number) const;
    // The items of the category with a price, cheapest first, then the free ones by type.
    std::vector<CharacterItem*> GetCharacterItemsWithCategory(int category) const;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("gameData", &Root::gameData),
                               JsonField("packages", &Root::packages).FileLink("packages"),
                               JsonField("character", &Root::character),
                               JsonField("characterItems", &Root::characterItems).FileLink("cItems"),
                               JsonField("dailyPacks", &Root::dailyPacks).FileLink("dailypacks"));
    }
};

} // namespace Data
