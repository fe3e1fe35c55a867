#pragma once
// A level pack: its levels, one collection entry per level, and the player's progress on the pack.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/ContextHolder.h"
#include "data/JsonField.h"
#include "data/schema/Collection.h"
#include "data/schema/Level.h"
#include "data/schema/List.h"

namespace Data {

struct PackageRecord {
    static constexpr std::string_view kJsonTypeName = "Data.Package+Record";
    static constexpr std::size_t kCollectCountLength = 4;

    int lastLevelIndex = 0;
    bool isCleared = false;
    bool isLocked = true;
    std::vector<int> collectCount = std::vector<int>(kCollectCountLength, 0); // one count per collection piece
    bool hasRewardReceived = false;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("lastLevelIndex", &PackageRecord::lastLevelIndex),
                               JsonField("isCleared", &PackageRecord::isCleared),
                               JsonField("isLocked", &PackageRecord::isLocked),
                               JsonField("collectCount", &PackageRecord::collectCount),
                               JsonField("hasRewardReceived", &PackageRecord::hasRewardReceived));
    }
    // Later code indexes the four counts unchecked: a short stored list is padded with zeros.
    void PadFixedLists();
    bool operator==(const PackageRecord&) const = default;
};

class Package : public ContextHolder<Package, PackageRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.Package";

    std::string key;
    std::string display;
    std::int32_t needStarCount = 0;
    std::int32_t maxBoardSize = 0;
    bool isPublished = false;
    bool isPremiumPack = false;
    std::string id;
    HolderList<Level> levels;
    List<Collection> collections;

    // The sum of the best stars of its levels.
    int EarnedStarCount();
    // The number of its levels cleared at least once.
    int ClearedLevelCount();

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("key", &Package::key).ArrayKey(), JsonField("display", &Package::display),
                               JsonField("needStarCount", &Package::needStarCount),
                               JsonField("maxBoardSize", &Package::maxBoardSize),
                               JsonField("isPublished", &Package::isPublished),
                               JsonField("isPremiumPack", &Package::isPremiumPack), JsonField("id", &Package::id),
                               JsonField("levels", &Package::levels).FileLink("$name$"),
                               JsonField("collections", &Package::collections).FileLink("collections_$name$"));
    }
};

} // namespace Data
