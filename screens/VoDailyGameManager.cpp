#include "screens/VoDailyGameManager.h"

#include "data/schema/DataContainer.h"
#include "game_helpers/CommonFunc.h"

int VoDailyGameManager::DailyPackIndexOfMonth(int month) {
    return (month + 4) % 12;
}

int VoDailyGameManager::GetCurrentPassedMonth() {
    const engine::DateTime today = CommonFunc::Today();
    const int passed = (today.Year() - DAILY_START_DATE.Year()) * 12 + today.Month() - DAILY_START_DATE.Month();
    return passed < 0 ? 0 : passed;
}

int VoDailyGameManager::GetCurrentDailyMonth() {
    return GetCurrentPassedMonth() % 12;
}

bool VoDailyGameManager::IsDailyGameAvailable() {
    return CommonFunc::Today() >= DAILY_START_DATE;
}

bool VoDailyGameManager::IsTodayGameCleared() {
    ::Data::Root* root = DataContainer::Data();
    if (root == nullptr)
        return false;
    const auto& packs = ::Data::Items(root->dailyPacks);
    const std::size_t packIndex = static_cast<std::size_t>(GetCurrentDailyMonth());
    if (packIndex >= packs.size())
        return true;
    if (!packs[packIndex])
        return false;
    const auto& levels = ::Data::Items(packs[packIndex]->levels);
    const std::size_t levelIndex = static_cast<std::size_t>(CommonFunc::Today().Day() - 1);
    if (levelIndex >= levels.size())
        return true;
    if (!levels[levelIndex])
        return false;
    return levels[levelIndex]->record().clearCount > 0;
}
