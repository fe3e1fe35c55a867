#pragma once
// The mascot and what it wears.
#include <string>
#include <string_view>
#include <tuple>

#include "data/ContextHolder.h"
#include "data/JsonField.h"

namespace Data {

struct CharacterRecord {
    static constexpr std::string_view kJsonTypeName = "Data.Character+Record";

    bool isWearSetItem = false;
    int setItemIndex = -1; // -1: nothing worn
    int headAcc = -1;
    int faceAcc = -1;
    int bodyCloth = -1;
    int bodyAcc = -1;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("isWearSetItem", &CharacterRecord::isWearSetItem),
                               JsonField("setItemIndex", &CharacterRecord::setItemIndex),
                               JsonField("headAcc", &CharacterRecord::headAcc),
                               JsonField("faceAcc", &CharacterRecord::faceAcc),
                               JsonField("bodyCloth", &CharacterRecord::bodyCloth),
                               JsonField("bodyAcc", &CharacterRecord::bodyAcc));
    }
    bool operator==(const CharacterRecord&) const = default;
};

class Character : public ContextHolder<Character, CharacterRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.Character";

    std::string key;

    // The worn item number of category 0 (head), 1 (face), 2 (body cloth) or 3 (body accessory); -1 otherwise.
    int GetCategoryItemIndex(int category);
    // Stores the number for categories 0 to 3 (any other changes nothing) and saves the record in every case.
    void SetCategoryItemIndex(int category, int index);

    static constexpr auto JsonFields() { return std::make_tuple(JsonField("key", &Character::key)); }

private:
    int* CategoryField(int category);
};

} // namespace Data
