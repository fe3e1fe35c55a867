#pragma once
// The daily-challenge pack of one calendar month: one level per day and three monthly prizes.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/ContextHolder.h"
#include "data/JsonField.h"
#include "data/schema/Level.h"
#include "data/schema/List.h"

namespace Data {

struct DailyPackRecord {
    static constexpr std::string_view kJsonTypeName = "Data.DailyPack+Record";
    static constexpr std::size_t kRewardCount = 3;

    bool isCompleted = false;
    std::vector<bool> isRewardReceived = std::vector<bool>(kRewardCount, false); // one flag per monthly prize

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("isCompleted", &DailyPackRecord::isCompleted),
                               JsonField("isRewardReceived", &DailyPackRecord::isRewardReceived));
    }
    void PadFixedLists();
    bool operator==(const DailyPackRecord&) const = default;
};

class DailyPack : public ContextHolder<DailyPack, DailyPackRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.DailyPack";

    std::string key;
    List<std::string> rewardTypes;     // "coin", "hint", "shuffle", "bomb", "timer" or "cloth"
    List<std::int32_t> rewardAmounts;  // for "cloth": category x 100 + number of the outfit item
    HolderList<Level> levels;          // one per day of the month

    int ClearedLevelCount();

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("key", &DailyPack::key).ArrayKey(),
                               JsonField("rewardTypes", &DailyPack::rewardTypes),
                               JsonField("rewardAmounts", &DailyPack::rewardAmounts),
                               JsonField("levels", &DailyPack::levels).FileLink("$name$"));
    }
};

} // namespace Data
