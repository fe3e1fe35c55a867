/*
 * Pads a short collection list and totals the progress kept in the records of a pack's levels.
 */
#include "data/schema/Package.h"

namespace Data {

void PackageRecord::PadFixedLists() {
    if (collectCount.size() < kCollectCountLength)
        collectCount.resize(kCollectCountLength, 0);
}

int Package::EarnedStarCount() {
    int sum = 0;
    // An absent level list reads as empty here, so the sum is 0.
    for (const auto& level : Items(levels))
        sum += level->record().earnedStar;
    return sum;
}

int Package::ClearedLevelCount() {
    int count = 0;
    for (const auto& level : Items(levels))
        count += level->record().clearCount > 0 ? 1 : 0;
    return count;
}

} // namespace Data
