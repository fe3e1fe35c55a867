/*
 * Sorts the outfit frames of a sprite collection into four per-category lists and finds them again
 * by frame name. Init fills the lists through Stock, which picks the list from the first character
 * of each name. The static lookups go through the singleton and answer null or -1 while no closet
 * exists, so callers need not test for one.
 */
#include "screens/Closet.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteCollection.h"

void Closet::Init() {
    // Stocks only while all four lists are empty, because Stock appends without looking for
    // duplicates.
    if (headAcc.empty() && faceAcc.empty() && clothes.empty() && bodyAcc.empty()) {
        if (auto collection = engine::SpriteCollection::Get(kAtlas)) {
            Stock(collection);
        }
    }
}

void Closet::Stock(const std::shared_ptr<const engine::SpriteCollection>& collection) {
    if (collection == nullptr) {
        return;
    }
    for (const auto& atlas : collection->atlases()) {
        for (const engine::SpriteDefinition& definition : atlas->definitions()) {
            const std::string& name = definition.name();
            // Keeps "2_tshirt_arm_r" but drops the thumbnail "0_cap_s". The length test comes
            // first so that name[1] is there to read.
            if (name.size() < 3 || name[1] != '_' || name.ends_with("_s")) {
                continue;
            }
            // '2' - '0' selects list 2, while a letter or a digit above 3 gets null from Array and
            // the frame is dropped.
            if (std::vector<Cloth>* array = Array(name[0] - '0')) {
                array->push_back({name, collection});
            }
        }
    }
}

std::vector<Closet::Cloth>* Closet::Array(int category) {
    switch (category) {
    case 0:
        return &headAcc;
    case 1:
        return &faceAcc;
    case 2:
        return &clothes;
    case 3:
        return &bodyAcc;
    default:
        return nullptr;
    }
}

const std::vector<Closet::Cloth>* Closet::Array(int category) const {
    return const_cast<Closet*>(this)->Array(category);
}

const Closet::Cloth* Closet::SearchCloth(int category, std::string_view name) {
    const Closet* closet = Instance();
    return closet != nullptr ? closet->GetClothByName(category, name) : nullptr;
}

int Closet::GetClothCategory(const Cloth& sprite) {
    const Closet* closet = Instance();
    return closet != nullptr ? closet->GetCategory(sprite) : -1;
}

// The result points into the list itself, so a later Stock call that grows the list can leave it
// dangling.
const Closet::Cloth* Closet::GetClothByName(int category, std::string_view name) const {
    const std::vector<Cloth>* array = Array(category);
    if (array == nullptr) {
        return nullptr;
    }
    for (const Cloth& cloth : *array) {
        if (cloth.name == name) {
            return &cloth;
        }
    }
    return nullptr;
}

// Compares names only, not collections. The break leaves just the inner loop, so a name held in
// two categories reports the higher one.
int Closet::GetCategory(const Cloth& sprite) const {
    int found = -1;
    for (int category = 0; category < kCategoryCount; ++category) {
        for (const Cloth& cloth : *Array(category)) {
            if (cloth.name == sprite.name) {
                found = category;
                break;
            }
        }
    }
    return found;
}
