#pragma once
// The structural checks of the content before it becomes the game data file: formats and references, holder
// keys, the sizes of packs and daily packs, board fit, what the deal generator needs of a layout, missions,
// star thresholds, collections, daily prizes, outfits and the tutorial lessons of the first pack. Every
// problem names the pack (or daily pack or outfit), the level and the field.
#include <string>
#include <vector>

#include "tools/data_compiler/ContentModel.h"
#include "tools/data_compiler/Problems.h"

namespace content {

// How much content the game expects. The shipped data uses the defaults; tests use smaller sets.
struct ContentRules {
    int packCount = 10;
    int levelsPerPack = 60;
    std::vector<int> monthDays = vocabulary::kMonthDays;
    // The first pack carries the scripted lessons at fixed cells.
    bool lessons = true;
    // The outfit names must be exactly the closet's (the dress-up placement tables name them).
    bool closetNames = true;
};

class ContentChecks {
public:
    // The widest and tallest a board may be, over the tiles' ground cells, to fit the portrait screen.
    static constexpr int kMaxWidth = 13;
    static constexpr int kMaxHeight = 14;
    // Every holder key starts so; no other preference key of the game does.
    static constexpr const char* kKeyPrefix = "REC_";

    static void Check(const ContentSource& source, const ContentRules& rules, Problems& problems);
};

} // namespace content
