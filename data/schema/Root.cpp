/*
 * Answers questions about the loaded tree by scanning its packs and items from the front. The
 * lists are read through Items, so an absent one acts as empty. Returned item pointers are
 * borrowed: the tree keeps ownership, and they must not outlive it.
 */
#include "data/schema/Root.h"

#include <algorithm>

namespace Data {

int Root::TotalEarnedStarCount() const {
    int sum = 0;
    for (const auto& pack : Items(packages))
        sum += pack->EarnedStarCount();
    return sum;
}

int Root::GetPackageIndex(const Level* level) const {
    const auto& packs = Items(packages);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        for (const auto& candidate : Items(packs[i]->levels)) {
            // Compares addresses, so a copy of a level with equal contents does not match.
            if (candidate.get() == level)
                return static_cast<int>(i);
        }
    }
    return 0;
}

CharacterItem* Root::GetCharacterItemWithName(std::string_view name) const {
    for (const auto& item : Items(characterItems)) {
        // The first match in list order wins when a name is repeated.
        if (item->name == name)
            return item.get();
    }
    return nullptr;
}

CharacterItem* Root::GetCharacterItemWithNumber(int category, int number) const {
    for (const auto& item : Items(characterItems)) {
        if (item->category == category && item->number == number)
            return item.get();
    }
    return nullptr;
}

std::vector<CharacterItem*> Root::GetCharacterItemsWithCategory(int category) const {
    std::vector<CharacterItem*> priced;
    std::vector<CharacterItem*> free;
    for (const auto& item : Items(characterItems)) {
        if (item->category != category)
            continue;
        (item->price != 0 ? priced : free).push_back(item.get());
    }
    // Both sorts are stable, so equal prices or types keep their list order. Prices 300, 0 and 100
    // come out as 100, 300, 0.
    std::stable_sort(priced.begin(), priced.end(),
                     [](const CharacterItem* a, const CharacterItem* b) { return a->price < b->price; });
    std::stable_sort(free.begin(), free.end(),
                     [](const CharacterItem* a, const CharacterItem* b) { return a->type < b->type; });
    priced.insert(priced.end(), free.begin(), free.end());
    return priced;
}

} // namespace Data
