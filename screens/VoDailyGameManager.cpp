#include "screens/VoDailyGameManager.h"

#include "data/schema/DataContainer.h"
#include "foundation/game/CommonFunc.h"

int VoDailyGameManager::DailyPackIndexOfMonth(int month) {
    return (month + 4) % 12;
}

bool VoDailyGameManager::IsTodayGameCleared() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return false;
    const engine::DateTime today = CommonFunc::Today();
    const auto& packs = ::Data::Items(root->dailyPacks);
    const std::size_t packIndex = static_cast<std::size_t>(DailyPackIndexOfMonth(today.Month()));
    if (packIndex >= packs.size() || !packs[packIndex])
        return false;
    const auto& levels = ::Data::Items(packs[packIndex]->levels);
    const std::size_t levelIndex = static_cast<std::size_t>(today.Day() - 1);
    if (levelIndex >= levels.size() || !levels[levelIndex])
        return false;
    return levels[levelIndex]->record().clearCount > 0;
}
