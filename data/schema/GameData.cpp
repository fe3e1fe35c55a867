/*
 * Pads the record's two flag lists to their fixed lengths and maps a booster name to the tutorial
 * flag that unlocks it.
 */
#include "data/schema/GameData.h"

namespace Data {

void GameDataRecord::PadFixedLists() {
    // Only grows the list: 5 stored days gain two false entries, while 9 stay 9.
    if (dailyRewardReceived.size() < kDailyRewardDays)
        dailyRewardReceived.resize(kDailyRewardDays, false);
    if (tutorialCleared.size() < kTutorialCount)
        tutorialCleared.resize(kTutorialCount, false);
}

bool GameData::IsItemUnlocked(std::string_view id) {
    std::size_t flag = 0;
    if (id == "hint")
        flag = 3;
    else if (id == "shuffle")
        flag = 1;
    else if (id == "bomb")
        flag = 4;
    else if (id == "timer")
        flag = 8;
    else
        return false;
    const std::vector<bool>& cleared = record().tutorialCleared;
    // A list too short to hold the flag counts as locked, so an unpadded record can be asked too.
    return flag < cleared.size() && cleared[flag];
}

} // namespace Data
