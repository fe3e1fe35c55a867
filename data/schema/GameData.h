/*
 * Describes the player's stored state as a plain record, together with the holder class that
 * carries it. JsonFields pairs each stored name with a member pointer, so the names in that tuple,
 * not the C++ member names, are what the JSON side is given. The flag lists start at full length,
 * and PadFixedLists restores that length when a stored list was shorter. The unlock test reads its
 * answer from the tutorial flags of the record.
 */
#pragma once
// The single game-data holder: settings, tutorials, daily reward days, quests and level gifts of the player.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/ContextHolder.h"
#include "data/JsonField.h"
#include "data/schema/Setting.h"

namespace Data {

// The member defaults describe a new player. A member added here also needs an entry in
// JsonFields, or the tuple does not mention it.
struct GameDataRecord {
    static constexpr std::string_view kJsonTypeName = "Data.GameData+Record";
    // Valid day indices are 0 to 6. Raising the count makes PadFixedLists extend older lists with
    // false; lowering it does not shorten them.
    static constexpr std::size_t kDailyRewardDays = 7;
    // Has to stay above the highest flag that IsItemUnlocked looks up, which is 8 for "timer"; a
    // default list of 8 flags would leave that booster locked.
    static constexpr std::size_t kTutorialCount = 10;

    Setting setting;
    // Parentheses choose the count-and-value constructor, giving seven false flags; braces would
    // list the elements instead.
    std::vector<bool> dailyRewardReceived = std::vector<bool>(kDailyRewardDays, false);
    std::vector<bool> tutorialCleared = std::vector<bool>(kTutorialCount, false);
    bool isRated = false;
    bool isFirstCollectionScene = true;
    bool isFirstDailyScene = true;
    std::string lastUpdateVersion = "Installed";
    std::string lastPlayedTime;
    std::string rateDate;
    int lastPlayedPack = 0;
    std::vector<int> achievedQuestIndices;
    std::vector<int> receivedQuestReward;
    std::map<std::string, bool> receivedGift; // pack index followed by level index -> received

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("setting", &GameDataRecord::setting),
                               JsonField("dailyRewardReceived", &GameDataRecord::dailyRewardReceived),
                               JsonField("tutorialCleared", &GameDataRecord::tutorialCleared),
                               JsonField("isRated", &GameDataRecord::isRated),
                               JsonField("isFirstCollectionScene", &GameDataRecord::isFirstCollectionScene),
                               JsonField("isFirstDailyScene", &GameDataRecord::isFirstDailyScene),
                               JsonField("lastUpdateVersion", &GameDataRecord::lastUpdateVersion),
                               JsonField("lastPlayedTime", &GameDataRecord::lastPlayedTime),
                               JsonField("rateDate", &GameDataRecord::rateDate),
                               JsonField("lastPlayedPack", &GameDataRecord::lastPlayedPack),
                               JsonField("achievedQuestIndices", &GameDataRecord::achievedQuestIndices),
                               JsonField("receivedQuestReward", &GameDataRecord::receivedQuestReward),
                               JsonField("receivedGift", &GameDataRecord::receivedGift));
    }
    // The day flags and tutorial flags are indexed unchecked by later code: short stored lists are padded.
    void PadFixedLists();
    // Compares member by member, so a new member takes part without further work, but its type
    // must be comparable, as Setting is.
    bool operator==(const GameDataRecord&) const = default;
};

// Hands its base both itself and the record type. Player state is reached through record(), while
// this class's own JSON fields hold just the key.
class GameData : public ContextHolder<GameData, GameDataRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.GameData";

    std::string key;

    // Whether the booster is unlocked by its tutorial: "hint" 3, "shuffle" 1, "bomb" 4, "timer" 8.
    bool IsItemUnlocked(std::string_view id);

    static constexpr auto JsonFields() { return std::make_tuple(JsonField("key", &GameData::key)); }
};

} // namespace Data
