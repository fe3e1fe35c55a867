#pragma once
// One level of the generated content: what it should hold (its recipe) and how it is made from a board shape:
// the size trimmed to the target, baby-bird blocks set where they start enclosed, gold on exposed tiles, designed
// faces on tiles that stand alone, memory tiles, missions with a time limit, star thresholds from the scoring,
// and a probe of the deal that rejects a layout the deal generator cannot finish.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/content_generator/LayoutShapes.h"
#include "tools/data_compiler/ContentModel.h"

namespace content {

struct LevelRecipe {
    int tiles = 24; // target size (the layout may come out a little smaller)
    int mask = 0;   // preferred shape
    UpperRule rule = UpperRule::HALF_PYRAMID;
    int maxLayers = 3;
    int gold = 0;     // gold tiles, even
    int birdSize = 0; // 0 (none) or the side of the blocks: 2, 4, 5 or 6
    int birds = 0;
    double memoryShare = 0; // share of the placeholders that lie face down
    int designed = 0;       // tiles with a designed face
    bool timed = false;
    double secondsPerTile = 3.0;
    int poolSize = 0;           // 0: the standard 34 faces; else the first faces of a mixed pool
    bool specials = true;       // seasons and flowers dealt (with a pool)
    bool fullyDesigned = false; // every face fixed (the generator deals once and writes the faces down)
    bool lesson = false;        // a lesson of the first pack: its stars come from LessonStarScores
    std::uint64_t seed = 1;
    // A board drawn already and trimmed to size, with its description; when empty the board is built from `mask`
    // and `rule`.
    std::vector<LayoutTile> board;
    std::string boardComment;
};

struct PlannedLevel {
    LevelSource level;
    std::string layoutName;
    std::vector<LayoutTile> layout;
    std::string comment;
};

class LevelPlan {
public:
    // Builds the level; nullopt when no variant of the recipe passes the deal probe.
    static std::optional<PlannedLevel> Make(const LevelRecipe& recipe, const std::string& layoutName);

    // Fills a level's fields from its finished layout: star thresholds and, with a time limit, the missions.
    static void Finish(PlannedLevel& planned, const LevelRecipe& recipe);

    // Replaces every placeholder of a layout by a designed slot, with faces from one deal of the layout.
    static bool DesignAll(PlannedLevel& planned, const std::vector<int>& pool, bool specials, std::uint64_t seed);

    // Three ascending thresholds: the first reached by any clear, the third only with combos (or, where the goals
    // end the level early, a quick win).
    static std::vector<int> StarScores(int normalTiles, int gold, int birds);
    // A lesson's thresholds: the third is what any clear scores (every pair at x1, the goals' points), so a learner
    // who plays it through without a combo still earns three stars; the first two light at a third and two thirds
    // of it on the way.
    static std::vector<int> LessonStarScores(int normalTiles, int gold, int birds);

    // True when the finished level (missions set) clears as the game's rules build it from its data-file record,
    // for each of a dozen seeds, the shipped levels' checks among them: the rules deal it without an error, and the
    // solver clears a board with designed faces, and every board of the guided player's seeds, within its usual
    // budget; a fully designed level is solved once, as it stands.
    static bool DealProbe(const LevelSource& level, const std::vector<LayoutTile>& layout);

    static std::vector<int> Pool(int size);
};

} // namespace content
