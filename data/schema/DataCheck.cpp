/*
 * Decides at start-up whether the game data can be used. VerifyAtStartup first asks for the
 * checksum result, then has DataContainer load the tree, and passes it to Problems, which walks
 * packs and daily packs and calls CheckLevel for their levels. Findings are collected as text
 * instead of stopping at the first, so one run shows them all; an empty result means the data
 * passed.
 */
#include "data/schema/DataCheck.h"

#include <cctype>
#include <string_view>

#include "data/schema/DataContainer.h"
#include "engine/log/Log.h"
#include "engine/storage/ResourceChecksum.h"

namespace {

// A two-character field of a tile record: two digits, or "-1".
bool IsTileField(std::string_view field) {
    // Tested first because the minus sign would fail the digit test below.
    if (field == "-1")
        return true;
    // The casts are needed because std::isdigit is undefined for negative char values, which bytes
    // outside ASCII can be.
    return field.size() == 2 && std::isdigit(static_cast<unsigned char>(field[0])) &&
           std::isdigit(static_cast<unsigned char>(field[1]));
}

} // namespace

// Appends to the caller's list without clearing it, so the findings of many levels gather in one
// place.
void DataCheck::CheckLevel(const Data::Level& level, bool isDaily, const std::string& where,
                           std::vector<std::string>& problems) {
    const auto fail = [&](const std::string& what) { problems.push_back(where + ": " + what); };

    if (!level.tiles || level.tiles->empty())
        fail("tiles is missing or empty");
    // Four two-character fields for a daily level, five for an ordinary one.
    const std::size_t width = isDaily ? 8 : 10;
    for (std::size_t t = 0; t < Data::Items(level.tiles).size(); ++t) {
        const std::string& tile = (*level.tiles)[t];
        // The length test keeps substr in range. For a daily level "0305-102" passes as 03, 05, -1
        // and 02; characters beyond the width are accepted and not looked at.
        bool ok = tile.size() >= width;
        for (std::size_t f = 0; ok && f < width; f += 2)
            ok = IsTileField(std::string_view(tile).substr(f, 2));
        if (!ok)
            fail("tiles[" + std::to_string(t) + "] \"" + tile + "\" is not a tile record of " +
                 std::to_string(width) + " characters");
    }

    // Absent starScores are accepted; a present list must have exactly three entries.
    if (level.starScores && level.starScores->size() != 3)
        fail("starScores has " + std::to_string(level.starScores->size()) + " entries, not 3");
    if (level.tileSet && (!level.spTileSet || level.spTileSet->size() < 2))
        fail("tileSet is given without two spTileSet switches");

    if (level.missionTypes) {
        const auto& types = *level.missionTypes;
        // Amounts belong to types by position, so each type needs one; surplus amounts are
        // tolerated.
        if (Data::Items(level.missionAmounts).size() < types.size())
            fail("missionAmounts has fewer entries than missionTypes");
        int timeMissions = 0;
        for (std::size_t m = 0; m < types.size(); ++m) {
            const int type = types[m];
            if (type < 0 || type >= kMissionTypeCount)
                fail("missionTypes[" + std::to_string(m) + "] " + std::to_string(type) + " is not a mission type");
            // A TIME mission may stand at any of the first three places, the others only at the
            // first two: {0, 2, 1} passes and {0, 2, 3} fails at index 2. Four entries cannot
            // pass, since the last two would both have to be TIME and the count below allows one.
            if (type == kTimeMission)
                ++timeMissions;
            else if (m >= 2)
                fail("missionTypes[" + std::to_string(m) + "]: only a TIME mission may come third");
        }
        if (timeMissions > 1)
            fail("missionTypes has more than one TIME mission");
    }
}

// Reads the tree without changing it. A missing part is reported and the walk goes on with the
// rest.
std::vector<std::string> DataCheck::Problems(const Data::Root& root) {
    std::vector<std::string> problems;
    if (!root.gameData)
        problems.push_back("gameData is missing");
    if (!root.character)
        problems.push_back("character is missing");

    const auto& packs = Data::Items(root.packages);
    if (packs.empty())
        problems.push_back("packages is missing or empty");
    for (std::size_t p = 0; p < packs.size(); ++p) {
        const Data::Package& pack = *packs[p];
        const std::string where = "pack " + std::to_string(p);
        const auto& levels = Data::Items(pack.levels);
        const auto& collections = Data::Items(pack.collections);
        if (levels.empty())
            problems.push_back(where + ": levels is missing or empty");
        if (collections.size() != levels.size())
            problems.push_back(where + ": collections has " + std::to_string(collections.size()) +
                               " entries for " + std::to_string(levels.size()) + " levels");
        for (std::size_t c = 0; c < collections.size(); ++c) {
            // Only an absent list is a problem; a present but empty one passes.
            if (!collections[c].collection)
                problems.push_back(where + " collections[" + std::to_string(c) + "]: collection is missing");
        }
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::string levelWhere = where + " level " + std::to_string(l);
            // The stored index must equal the position, because it is used to find the level's
            // entry in collections. Daily levels are not held to this.
            if (levels[l]->index != static_cast<int>(l))
                problems.push_back(levelWhere + ": index is " + std::to_string(levels[l]->index));
            CheckLevel(*levels[l], false, levelWhere, problems);
        }
    }

    const auto& dailies = Data::Items(root.dailyPacks);
    if (dailies.size() != 12)
        problems.push_back("dailyPacks has " + std::to_string(dailies.size()) + " packs, not 12");
    // The bound of 12 keeps kDaysOfMonth in range when there are too many packs; those beyond it
    // are reported by count alone.
    for (std::size_t d = 0; d < dailies.size() && d < 12; ++d) {
        const Data::DailyPack& daily = *dailies[d];
        const std::string where = "daily pack " + std::to_string(d);
        const auto& levels = Data::Items(daily.levels);
        // The pack's position selects the month: pack 6 is February and needs 28 levels.
        if (static_cast<int>(levels.size()) != kDaysOfMonth[d])
            problems.push_back(where + ": " + std::to_string(levels.size()) + " levels for a month of " +
                               std::to_string(kDaysOfMonth[d]) + " days");
        if (Data::Items(daily.rewardTypes).size() != 3 || Data::Items(daily.rewardAmounts).size() != 3)
            problems.push_back(where + ": rewardTypes and rewardAmounts need three entries each");
        for (std::size_t l = 0; l < levels.size(); ++l)
            CheckLevel(*levels[l], true, where + " level " + std::to_string(l), problems);
    }
    return problems;
}

bool DataCheck::VerifyAtStartup(std::string* message) {
    const std::string file = DataContainer::FileName();
    // The file's checksum first: a changed byte may still decode, and even pass the checks below, as other data.
    std::string problems = engine::ResourceChecksum::ResourceProblem(file);
    // Loading is tried only after the checksum passed, so a damaged file is not decoded here.
    if (problems.empty()) {
        if (const Data::Root* root = DataContainer::Data()) {
            // Joins the findings with "; " into the single line that is logged.
            for (const std::string& problem : Problems(*root))
                problems += (problems.empty() ? "" : "; ") + problem;
        } else {
            problems = "it cannot be decoded";
        }
    }
    if (problems.empty())
        return true;
    // The log gets the full list, the player just the short text.
    engine::Log::Error("The game data file " + file + " is not usable: " + problems);
    if (message)
        *message = "The game data file " + file + " is missing or damaged, so the game cannot start. "
                   "Rebuild the game (make run) to write it again.";
    return false;
}
