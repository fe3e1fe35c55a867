#pragma once
// One outfit item of the mascot, and whether the player has it.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ContextHolder.h"
#include "data/JsonField.h"

namespace Data {

struct CharacterItemRecord {
    static constexpr std::string_view kJsonTypeName = "Data.CharacterItem+Record";

    bool isCollected = false;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("isCollected", &CharacterItemRecord::isCollected));
    }
    bool operator==(const CharacterItemRecord&) const = default;
};

class CharacterItem : public ContextHolder<CharacterItem, CharacterItemRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.CharacterItem";

    std::string key;
    std::string name;
    std::int32_t category = 0; // 0 head, 1 face, 2 body cloth, 3 body accessory, 4 outfit set
    std::int32_t number = 0;   // within its category
    std::int32_t price = 0;    // coins; 0 for items without a price
    std::int32_t type = 0;     // 0 bought, 1 won through a pack collection, 2 a daily-challenge prize

    bool IsBuyable() const { return type == 0; }
    bool IsCollection() const { return type == 1; }
    bool IsDailyReward() const { return type == 2; }

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("key", &CharacterItem::key).ArrayKey(),
                               JsonField("name", &CharacterItem::name),
                               JsonField("category", &CharacterItem::category),
                               JsonField("number", &CharacterItem::number), JsonField("price", &CharacterItem::price),
                               JsonField("type", &CharacterItem::type));
    }
};

} // namespace Data
