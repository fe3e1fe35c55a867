/*
 * Brings a short list of prize flags up to full length and counts a daily pack's cleared levels.
 */
#include "data/schema/DailyPack.h"

namespace Data {

void DailyPackRecord::PadFixedLists() {
    // Longer lists keep their extra flags.
    if (isRewardReceived.size() < kRewardCount)
        isRewardReceived.resize(kRewardCount, false);
}

int DailyPack::ClearedLevelCount() {
    int count = 0;
    for (const auto& level : Items(levels))
        count += level->record().clearCount > 0 ? 1 : 0;
    return count;
}

} // namespace Data
