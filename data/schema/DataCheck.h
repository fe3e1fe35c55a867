#pragma once
// The check of the loaded game data at start-up. Later code indexes the tree without checks (a level's collection
// entry by its index, a daily pack's level by the day, the three stars and prizes), so a file that breaks one of
// those assumptions is refused once, with every problem named by pack, level and field, instead of crashing later.
#include <string>
#include <vector>

#include "data/schema/Root.h"

class DataCheck {
public:
    // Days of each daily pack, by month index (0 = August).
    static constexpr int kDaysOfMonth[12] = {31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30, 31};
    static constexpr int kMissionTypeCount = 4; // CLEAR, TIME, GOLD, BABYBIRD
    static constexpr int kTimeMission = 1;

    // Checks the data file of the data set in use against its checksum file (engine::ResourceChecksum, written by
    // the data compiler), then loads it and checks the tree. On failure logs one error that names the file and
    // every problem, fills *message (when given) with a short text for the player, and answers false.
    static bool VerifyAtStartup(std::string* message = nullptr);

    // Every problem found, in tree order; empty when the data is usable.
    static std::vector<std::string> Problems(const Data::Root& root);
    // The problems of one level; daily levels use the shorter tile records.
    static void CheckLevel(const Data::Level& level, bool isDaily, const std::string& where,
                           std::vector<std::string>& problems);
};
