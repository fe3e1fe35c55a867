// The content generator: writes the first version of the content sources (packs, daily packs, layouts and the
// root file) from seeded recipes, then reads them back and runs the data compiler's checks on them. Its output is
// committed and edited by hand from then on; the build never runs it. Running it again overwrites the packs,
// the daily packs, the layouts and the root file (not the outfits).
//
//   content_generator <content folder, e.g. assets/levels>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "tools/content_generator/LevelPlan.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/DataCompiler.h"
#include "tools/data_compiler/LevelTiles.h"

using namespace content;

namespace {

// The id becomes part of the pack's file name, its key and the keys of its levels, so changing it
// renames all of them; the display name is written only as a field of the pack.
struct PackInfo {
    std::string id;
    std::string display;
};

// The position in this list is the pack number p, which also picks the theme and its pictures, the
// star count needed, the difficulty and the seeds. Moving an entry therefore changes the levels of
// every pack that shifts.
const std::vector<PackInfo> kPacks = {
    {"green", "Green Meadow"},   {"fruity", "Fruit Orchard"},  {"blossom", "Blossom Lane"},
    {"beach", "Sunny Beach"},    {"firefly", "Firefly Night"}, {"tropical", "Tropical Isle"},
    {"maple", "Maple Valley"},   {"winter", "Winter Hills"},   {"lotus", "Lotus Pond"},
    {"magical", "Magic Forest"},
};

// The outfit each month gives as its third prize.
const std::vector<std::string> kMonthOutfits = {"swimmingsuit", "schoolribbon", "witch",        "turkey",
                                                "santahat",     "sweater",      "heartglasses", "schooluniform",
                                                "ribbon",       "blusher",      "snorkelmask",  "tube"};
// The months take these in turn by m % 4, so months 0, 4 and 8 give the same booster.
const std::vector<std::string> kBoosters = {"hint", "shuffle", "bomb", "timer"};

const char* kAuthor = "Bramble Tide";

// Mixes three small numbers into a seed that is the same on each run; Seed(0, 3, 7) is 30021 + 707
// + 17 = 30745. The last argument keeps the uses apart: 1 for pack levels, 3 for daily levels, 7
// for lessons.
std::uint64_t Seed(int a, int b, int c) {
    return static_cast<std::uint64_t>(a) * 1000003ULL + static_cast<std::uint64_t>(b) * 10007ULL +
           static_cast<std::uint64_t>(c) * 101ULL + 17ULL;
}

// Pads to two digits, 7 to "07", so that file names and keys sort in number order up to 99.
std::string Two(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (int value : values) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(value);
    }
    return text;
}

// The layouts written so far, by name, with their text; equal texts share one name.
class LayoutLibrary {
public:
    // Returns the name under which the layout is stored. If `base` is taken by another text, it
    // tries base_2, base_3 and so on until a name is free or already holds this very text. The
    // comment is part of the text, so equal tiles with different comments are stored twice.
    std::string Add(const std::string& base, const std::vector<LayoutTile>& tiles, const std::string& comment) {
        const std::string text = LayoutShapes::ToText(tiles, comment);
        for (int n = 1;; ++n) {
            const std::string name = n == 1 ? base : base + "_" + std::to_string(n);
            const auto found = texts.find(name);
            if (found == texts.end()) {
                texts.emplace(name, text);
                return name;
            }
            if (found->second == text) {
                return name;
            }
        }
    }
    std::map<std::string, std::string> texts;
};

// Picks the stacking word for a layout's name by searching the comment's text. The stack names are
// tried first, then the rule names, and a comment with none of these words counts as "pyramid".
// Changing the wording of the comments thus changes layout names.
std::string RuleShort(const std::string& comment) {
    for (const char* stack : {"towers", "stairs", "tiers", "keep"}) {
        if (comment.find(stack) != std::string::npos) {
            return stack;
        }
    }
    if (comment.find("aligned") != std::string::npos) {
        return "aligned";
    }
    if (comment.find("doubled") != std::string::npos) {
        return "doubled";
    }
    return "pyramid";
}

// The name starts with the comment's text before its first comma: "heart_tall, towers layers
// above" with 72 tiles gives "heart_tall_towers_72". The tile count keeps different sizes of one
// picture apart.
std::string LayoutBase(const PlannedLevel& planned) {
    const std::string mask = planned.comment.substr(0, planned.comment.find(','));
    return mask + "_" + RuleShort(planned.comment) + "_" + std::to_string(planned.layout.size());
}

// Describes a board by counting its symbols: 'g' gold, '2' to '6' baby birds, 'm' face down,
// capitals designed. Other symbols count only in the total, and kinds with no tile are left out of
// the text.
std::string FeatureComment(const PlannedLevel& planned) {
    int gold = 0, birds = 0, memory = 0, designed = 0;
    for (const LayoutTile& tile : planned.layout) {
        gold += tile.symbol == 'g';
        birds += tile.symbol >= '2' && tile.symbol <= '6';
        memory += tile.symbol == 'm';
        designed += tile.symbol >= 'A' && tile.symbol <= 'Z';
    }
    std::string text = planned.comment + "; " + std::to_string(planned.layout.size()) + " tiles";
    if (gold > 0) {
        text += ", " + std::to_string(gold) + " gold";
    }
    if (birds > 0) {
        text += ", " + std::to_string(birds) + " baby bird" + (birds > 1 ? "s" : "");
    }
    if (memory > 0) {
        text += ", " + std::to_string(memory) + " face down";
    }
    if (designed > 0) {
        text += ", " + std::to_string(designed) + " designed";
    }
    return text;
}

// The silhouettes of the levels written so far, in the order the packs and then the daily packs list them. A level's
// silhouette is its ground layer's covered cells, moved so that the lowest column and row are 0; it joins the first
// silhouette it overlaps by at least three quarters of their union, else it starts a new one. A level may take a
// silhouette that is not the one of the level before it and that few levels use yet.
class SilhouetteTally {
public:
    static constexpr int kMostLevels = 24; // under 3 % of the 965 levels
    static constexpr int kFewLevels = 7;

    // A silhouette's cells, row by row; every board within the fit lies well inside.
    static constexpr int kRowBits = 32;
    using Cells = std::bitset<kRowBits * kRowBits>;

    static Cells Ground(const std::vector<LayoutTile>& layout) {
        Cells set;
        for (const auto& [x, y] : LevelTiles::GroundCells(layout)) {
            // Cell (x, y) is bit y * 32 + x, so (3, 2) is bit 67. Without the test on x, a cell
            // past the row's end would land in the next row; without the one on y, set() would
            // throw.
            if (x < kRowBits && y < kRowBits) {
                set.set(static_cast<size_t>(y * kRowBits + x));
            }
        }
        return set;
    }

    // The silhouette the layout joins; the count of silhouettes when it starts a new one.
    int Find(const std::vector<LayoutTile>& layout) const {
        const Cells cells = Ground(layout);
        for (size_t s = 0; s < firsts.size(); ++s) {
            const size_t both = (firsts[s] & cells).count();
            const size_t either = (firsts[s] | cells).count();
            // The three-quarter rule without fractions: 30 shared cells out of 40 give 120 >= 120
            // and join, 29 give 116 and do not. The first silhouette that passes wins, even if a
            // later one is closer.
            if (4 * both >= 3 * either) {
                return static_cast<int>(s);
            }
        }
        return static_cast<int>(firsts.size());
    }

    // `previous` is the index Add returned for the level before, or -1 at the start of a pack or
    // month, which equals no index. The test for a new silhouette must come before the lookup,
    // because its index is one past the end of `counts`.
    bool Allows(const std::vector<LayoutTile>& layout, int previous) const {
        const int found = Find(layout);
        return found != previous &&
               (found == static_cast<int>(firsts.size()) || counts[static_cast<size_t>(found)] < kMostLevels);
    }

    // A silhouette not yet used, or used by fewer than `kFewLevels` levels.
    bool Fresh(const std::vector<LayoutTile>& layout) const {
        const int found = Find(layout);
        return found == static_cast<int>(firsts.size()) || counts[static_cast<size_t>(found)] < kFewLevels;
    }

    // Counts the layout without asking Allows, so the lessons and the last-resort boards are
    // counted too. The first layout of a silhouette stays its measure; later ones raise the count
    // but do not change the cells. Returns the index to pass on as `previous`.
    int Add(const std::vector<LayoutTile>& layout) {
        const int found = Find(layout);
        if (found == static_cast<int>(firsts.size())) {
            firsts.push_back(Ground(layout));
            counts.push_back(0);
        }
        ++counts[static_cast<size_t>(found)];
        return found;
    }

    // The ground cells that started each silhouette. The vector below holds the level counts at
    // the same indices, so both may grow only together, in Add.
    std::vector<Cells> firsts;
    std::vector<int> counts;
};

struct Drawing {
    std::vector<LayoutTile> tiles;
    std::string comment;
    // The picture's plain name, without "_squat" or "_tall", so that all three proportions count
    // as uses of one picture.
    std::string picture;
};

// Pairs each proportion with each stacking, the unchanged proportion first: two stackings give six
// pairs.
std::vector<std::pair<double, Stack>> Stretches(const std::vector<Stack>& stacks) {
    std::vector<std::pair<double, Stack>> pairs;
    for (double stretch : {1.0, 0.8, 1.25}) {
        for (Stack stack : stacks) {
            pairs.emplace_back(stretch, stack);
        }
    }
    return pairs;
}

// The pictures of a theme drawn at every size that reaches `target` tiles, one board per picture, stacking and
// size, trimmed to `target` tiles. The sizes whose ground layer holds about `share` of the board's tiles come
// first, after the pictures used least; in a seeded order among equals.
std::vector<Drawing> Drawings(const std::vector<int>& themes, int target, double share,
                              const std::vector<Stack>& stacks, const std::map<std::string, int>& uses,
                              std::uint64_t seed) {
    // A lower rank is better; 0 is the size closest to the wanted share of an unstretched picture.
    struct Ranked {
        Drawing drawing;
        int rank;
    };
    std::vector<Ranked> ranked;
    for (int theme : themes) {
        for (const Picture& drawn : LayoutShapes::Pictures(theme)) {
            // Each picture also squat and tall, so that big boards find outlines of their own.
            for (const auto& [stretch, stack] : Stretches(stacks)) {
                Picture picture = drawn;
                picture.aspect *= stretch;
                picture.name += stretch < 1.0 ? "_squat" : (stretch > 1.0 ? "_tall" : "");
                std::vector<std::pair<double, Drawing>> sizes;
                for (int width = 14; width >= 4; --width) {
                    // Keeps boards to 15 rows. With an aspect of 1.25, a width of 14 gives 17.5,
                    // rounded to 18, and is skipped, while 12 gives exactly 15.
                    if (std::lround(width * picture.aspect) > 15) {
                        continue;
                    }
                    std::vector<LayoutTile> tiles = LayoutShapes::BuildPicture(picture, width, stack, 9);
                    const int ground = static_cast<int>(std::count_if(
                        tiles.begin(), tiles.end(), [](const LayoutTile& tile) { return tile.layer == 0; }));
                    // Skips a size whose ground layer alone is over the target, one with too few
                    // tiles in all, and one whose ground holds less than a fifth of the target.
                    // For 72 tiles the ground must have 15 to 72.
                    if (ground > target || static_cast<int>(tiles.size()) < target || ground * 5 < target) {
                        continue;
                    }
                    LayoutShapes::TrimTo(tiles, target);
                    // The distance from the wanted share: 40 ground tiles out of 72 are 0.556,
                    // which is 0.006 away from a share of 0.55. `ground` was counted before the
                    // trimming.
                    sizes.emplace_back(std::abs(static_cast<double>(ground) / target - share),
                                       Drawing{std::move(tiles),
                                               picture.name + ", " + LayoutShapes::StackName(stack) + " layers above",
                                               drawn.name});
                }
                std::stable_sort(sizes.begin(), sizes.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                // A stretched picture starts one rank lower, so its best size ties with the
                // second-best size of the same picture unstretched.
                for (size_t i = 0; i < sizes.size(); ++i) {
                    ranked.push_back(Ranked{std::move(sizes[i].second), static_cast<int>(i) + (stretch != 1.0)});
                }
            }
        }
    }
    // The shuffle must come before the stable sort, which then leaves equals in the shuffled
    // order. The standard fixes the numbers of mt19937_64 but not how std::shuffle uses them, so
    // another standard library may order the boards differently.
    std::mt19937_64 rng(seed);
    std::shuffle(ranked.begin(), ranked.end(), rng);
    // A picture missing from `uses` has not been used yet and counts as 0.
    const auto useOf = [&](const Ranked& r) {
        const auto found = uses.find(r.drawing.picture);
        return found == uses.end() ? 0 : found->second;
    };
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
        return std::pair(useOf(a), a.rank) < std::pair(useOf(b), b.rank);
    });
    std::vector<Drawing> drawings;
    for (Ranked& r : ranked) {
        drawings.push_back(std::move(r.drawing));
    }
    return drawings;
}

// A level of the recipe on a picture of its themes whose silhouette the tally allows; when none does, the first of
// the old masks and rules (from the recipe's own) that the tally allows, and the recipe's own mask at the last.
PlannedLevel DrawnLevel(LevelRecipe recipe, const std::vector<int>& themes, double share,
                        const std::vector<Stack>& stacks, std::map<std::string, int>& uses,
                        const SilhouetteTally& tally, int previous, const std::string& what) {
    // These two counts only feed the messages below, which tell whether the pictures failed for
    // lack of boards or because of the tally.
    int drawn = 0;
    int refused = 0;
    // The biggest boards that no picture fills with the pack's stackings try the tallest walls before the old masks.
    for (const std::vector<Stack>& tryStacks : {stacks, std::vector<Stack>{Stack::KEEP}}) {
        std::vector<Drawing> drawings = Drawings(themes, recipe.tiles, share, tryStacks, uses, recipe.seed);
        // Boards on a new or little-used silhouette first, so that the collection spreads over many outlines.
        std::stable_partition(drawings.begin(), drawings.end(),
                              [&](const Drawing& drawing) { return tally.Fresh(drawing.tiles); });
        for (const Drawing& drawing : drawings) {
            ++drawn;
            if (!tally.Allows(drawing.tiles, previous)) {
                ++refused; // the level keeps the board's ground layer, so its silhouette is refused too
                continue;
            }
            recipe.board = drawing.tiles;
            recipe.boardComment = drawing.comment;
            // Planning can fail for a board that the tally allows; the loop then goes on to the
            // next drawing.
            std::optional<PlannedLevel> planned = LevelPlan::Make(recipe, "");
            // Asked again because the planned layout, not the drawing, is what the caller adds to
            // the tally.
            if (planned && tally.Allows(planned->layout, previous)) {
                // Counts only the drawing that is kept, so the next call with the same map ranks
                // the other pictures before this one.
                ++uses[drawing.picture];
                return *planned;
            }
        }
    }
    const std::string tried = " (" + std::to_string(drawn) + " boards drawn, " + std::to_string(refused) +
                              " on a silhouette the tally refuses)";
    // Must happen before `own` is copied, or the attempts with masks would still carry the last
    // picture tried.
    recipe.board.clear();
    recipe.boardComment.clear();
    const int masks = static_cast<int>(LayoutShapes::Masks().size());
    const LevelRecipe own = recipe;
    // Starts with the recipe's own mask and wraps around: with 16 masks and an own mask of 14 the
    // order is 14, 15, 0, 1 and so on. For each mask the recipe's own rule is tried first.
    for (int m = 0; m < masks; ++m) {
        for (UpperRule rule : {own.rule, UpperRule::HALF_PYRAMID, UpperRule::DOUBLED, UpperRule::ALIGNED}) {
            recipe.mask = (own.mask + m) % masks;
            recipe.rule = rule;
            std::optional<PlannedLevel> planned = LevelPlan::Make(recipe, "");
            if (planned && tally.Allows(planned->layout, previous)) {
                std::cerr << "content_generator: no picture fits " << what << tried << "; an old mask is used\n";
                return *planned;
            }
        }
    }
    std::cerr << "content_generator: no picture or mask fits " << what << tried << "; its own mask is used\n";
    // The last resort does not ask the tally, so a level here may repeat the silhouette before it
    // or go over the limit. If even this plan fails, the whole run ends, before the layouts and
    // the root file are written.
    std::optional<PlannedLevel> planned = LevelPlan::Make(own, "");
    if (!planned) {
        std::cerr << "content_generator: no layout passes for " << what << "\n";
        std::exit(1);
    }
    return *planned;
}

// Writes one level as lines of text. `stars` must be set, and `spTileSet` must be set whenever
// `tileSet` is, since both are read without a test; the other optional fields are left out when
// unset.
void WriteLevel(std::ostream& out, const LevelSource& level) {
    out << "\nlevel " << level.index << "\n";
    out << "key " << level.key << "\n";
    out << "layout " << level.layout << "\n";
    if (!level.faces.empty()) {
        out << "faces";
        for (const auto& [letter, face] : level.faces) {
            out << " " << letter << "=" << face;
        }
        out << "\n";
    }
    // Unset and empty differ here: without a value there is no line at all, while an empty list is
    // written as "missions none".
    if (level.missions) {
        out << "missions";
        if (level.missions->empty()) {
            out << " none";
        }
        for (const MissionSpec& mission : *level.missions) {
            out << " " << vocabulary::kMissionTypes[static_cast<size_t>(mission.type)] << " " << mission.amount;
        }
        out << "\n";
    }
    out << "stars " << Join(*level.stars) << "\n";
    if (level.tileSet) {
        out << "tileSet " << Join(*level.tileSet) << "\n";
        out << "spTileSet" << ((*level.spTileSet)[0] ? " yes" : " no") << ((*level.spTileSet)[1] ? " yes" : " no")
            << "\n";
    }
    if (level.collection) {
        out << "collection " << Join(*level.collection) << "\n";
    }
}

// ---- the lessons of the first pack --------------------------------------------------------------------------

struct HandTile {
    char symbol;
    // Neighbours in a row stand 2 apart, so a step of 1 is half a tile; layer 0 is the ground.
    int x, y, layer;
};

// Fills only the layout, the faces by letter and the comment. The caller still has to run
// LevelPlan::Finish and set the index, key, layout name and collection.
PlannedLevel Hand(const std::vector<HandTile>& cells, const std::map<char, int>& faces, const std::string& comment) {
    PlannedLevel planned;
    for (const HandTile& cell : cells) {
        planned.layout.push_back(LayoutTile{cell.symbol, cell.x, cell.y, cell.layer});
    }
    planned.level.faces = faces;
    planned.comment = comment;
    return planned;
}

// Level 0: two free tiles of one face, then the top tiles over the middle row.
PlannedLevel LessonMatch() {
    // Each letter stands on two tiles. Taking the two C uncovers D at x 6 and E at x 14; the D
    // pair then uncovers F at x 10, so the upper layer goes before the middle row can be cleared.
    return Hand({{'A', 7, 20, 0},
                 {'B', 9, 20, 0},
                 {'B', 11, 20, 0},
                 {'A', 13, 20, 0},
                 {'D', 6, 16, 0},
                 {'E', 8, 16, 0},
                 {'F', 10, 16, 0},
                 {'F', 12, 16, 0},
                 {'E', 14, 16, 0},
                 {'G', 7, 12, 0},
                 {'H', 9, 12, 0},
                 {'H', 11, 12, 0},
                 {'G', 13, 12, 0},
                 {'C', 6, 16, 1},
                 {'D', 10, 16, 1},
                 {'C', 14, 16, 1}},
                {{'A', 19}, {'B', 12}, {'C', 5}, {'D', 28}, {'E', 32}, {'F', 22}, {'G', 15}, {'H', 3}},
                "lesson: match two free tiles, then free the tiles under the top ones");
}

// Level 1: two different flowers on top (the lesson's 'Bamboo' tiles: the bamboo flower and the plum, which pair
// as any two flowers do), then two different seasons at the ends of the middle row.
PlannedLevel LessonSeasons() {
    // A, B, E and L stand on one tile each and have no twin: E pairs with L on the upper layer,
    // and A with B at the ends of the middle row. The other eight letters stand on two tiles each.
    return Hand({{'A', 6, 13, 0},  {'C', 8, 13, 0}, {'D', 10, 13, 0}, {'D', 12, 13, 0}, {'C', 14, 13, 0},
                 {'B', 16, 13, 0}, {'F', 7, 17, 0}, {'G', 9, 17, 0},  {'H', 11, 17, 0}, {'H', 13, 17, 0},
                 {'G', 15, 17, 0}, {'J', 7, 9, 0},  {'K', 9, 9, 0},   {'K', 11, 9, 0},  {'J', 13, 9, 0},
                 {'I', 15, 9, 0},  {'E', 9, 13, 1}, {'L', 13, 13, 1}, {'F', 11, 17, 1}, {'I', 11, 9, 1}},
                {{'A', 35},
                 {'B', 37},
                 {'C', 20},
                 {'D', 30},
                 {'E', 41},
                 {'F', 9},
                 {'G', 17},
                 {'H', 25},
                 {'I', 33},
                 {'J', 6},
                 {'K', 13},
                 {'L', 39}},
                "lesson: any flower pairs with any flower, any season with any season");
}

// Level 4: a baby bird between two tiles on the upper layer.
PlannedLevel LessonBird() {
    // The two G beside the bird are a pair, so one match opens both of its sides. The bird's
    // symbol '2' has no entry in the faces, and it lies on one of the two C.
    return Hand({{'A', 6, 13, 0},
                 {'B', 8, 13, 0},
                 {'C', 10, 13, 0},
                 {'B', 12, 13, 0},
                 {'A', 14, 13, 0},
                 {'D', 8, 16, 0},
                 {'E', 10, 16, 0},
                 {'D', 12, 16, 0},
                 {'F', 8, 10, 0},
                 {'E', 10, 10, 0},
                 {'F', 12, 10, 0},
                 {'C', 10, 19, 0},
                 {'G', 8, 13, 1},
                 {'2', 10, 13, 1},
                 {'G', 12, 13, 1}},
                {{'A', 26}, {'B', 16}, {'C', 31}, {'D', 7}, {'E', 21}, {'F', 34}, {'G', 11}},
                "lesson: free the baby bird by removing the tiles beside it");
}

// Level 17: two gold tiles in the middle of a frame; the other faces come from one deal.
PlannedLevel LessonGold() {
    // 'o' marks the tiles whose faces are dealt later by DesignAll in main, so no faces are given
    // here. The two upper tiles at y 14 each rest on half of the tiles at y 13 and 15.
    std::vector<HandTile> cells = {{'g', 10, 15, 0}, {'g', 10, 13, 0}, {'o', 6, 13, 0}, {'o', 6, 15, 0},
                                   {'o', 14, 13, 0}, {'o', 14, 15, 0}, {'o', 6, 14, 1}, {'o', 14, 14, 1}};
    // Adds the frame's top and bottom rows, five tiles each. With the six above that makes 16 'o'
    // tiles, an even number that can be dealt in pairs.
    for (int x = 6; x <= 14; x += 2) {
        cells.push_back({'o', x, 17, 0});
        cells.push_back({'o', x, 11, 0});
    }
    return Hand(cells, {}, "lesson: gold tiles pair with each other");
}

// For levels that have no other board to fall back on: a failed plan ends the run with exit code
// 1, so callers need no test.
PlannedLevel MakeOrDie(const LevelRecipe& recipe, const std::string& what) {
    std::optional<PlannedLevel> planned = LevelPlan::Make(recipe, "");
    if (!planned) {
        std::cerr << "content_generator: no layout passes for " << what << "\n";
        std::exit(1);
    }
    return *planned;
}

// Derives everything about level l (0 to 59) of pack p (0 to 9) from the two numbers alone. Size,
// layers and face-down tiles grow with them, while the remainders of l spread the special features
// over the pack.
LevelRecipe PackRecipe(int p, int l) {
    LevelRecipe recipe;
    const double progress = l / 59.0;
    const double lo = 20 + 10 * p;
    const double hi = std::min(144, 72 + 8 * p);
    // Grows in a straight line from `lo` to `hi` over the pack: for pack 4, level 30, that is 60 +
    // 44 * 30 / 59, about 82.4, which becomes 82 tiles below.
    double target = lo + (hi - lo) * progress;
    if (l % 10 == 4) {
        target *= 0.75; // a breather
    } else if (l % 10 == 9) {
        target *= 1.12;
    }
    // Must come after the factors, because level 59 also ends in 9 and would otherwise keep the
    // 1.12.
    if (l == 59) {
        target = hi; // the gift level is the pack's largest
    }
    // Tiles leave in pairs, so the count is rounded down to an even number: 83.9 becomes 83, then
    // 82. The upper limit matters in the late packs: pack 9, level 49 would reach 154.
    recipe.tiles = std::clamp(static_cast<int>(target) / 2 * 2, 16, 144);
    // 5 and 16 share no factor, so 16 levels in a row start from 16 different masks.
    recipe.mask = static_cast<int>((p * 7 + l * 5) % 16);
    // Since 60 is a multiple of 5, this is l % 5: three levels in five get the half pyramid, and
    // the aligned rule appears only from pack 2 on.
    const int ruleChoice = (p * 60 + l) % 5;
    recipe.rule = ruleChoice < 3 ? UpperRule::HALF_PYRAMID
                                 : (ruleChoice == 3 && p >= 2 ? UpperRule::ALIGNED : UpperRule::DOUBLED);
    recipe.maxLayers = 2 + p / 3 + (l >= 30 ? 1 : 0);
    recipe.seed = Seed(p, l, 1);

    const bool early = p == 0;
    // The first pack holds each feature back until its lesson has been played. Gold is taught in
    // level 17, so the first gold recipe there is level 23, while later packs begin with level 5.
    // Birds and time limits below work the same way after levels 4 and 12.
    if ((early && l >= 18 && l % 6 == 5) || (!early && l % 6 == 5)) {
        recipe.gold = p < 3 ? 2 : (p < 7 ? 4 : 6);
    }
    if ((early && l >= 5 && l % 7 == 3) || (!early && l % 7 == 3)) {
        static const int sides[] = {2, 4, 5, 6};
        // The size moves on by one entry per pack and per seven levels: pack 3, level 17 gives (3
        // + 2) % 4 = 1, a size of 4. Two birds come only from pack 5 on, and only with the sizes 2
        // and 4.
        recipe.birdSize = early ? 2 : sides[(p + l / 7) % 4];
        recipe.birds = p >= 5 && recipe.birdSize <= 4 ? 2 : 1;
    }
    if ((early && l >= 13 && l % 5 == 2) || (!early && l % 5 == 2)) {
        recipe.timed = true;
        // The time per tile shrinks with the pack and within it, down to a floor of 1.6: pack 9,
        // level 57 would come to about 1.5.
        recipe.secondsPerTile = std::max(1.6, 3.6 - 0.18 * p - 0.5 * progress);
    }
    if (early) {
        recipe.memoryShare = l >= 40 && l % 4 == 1 ? 0.1 : 0.0;
    } else if (l % 3 == 1) {
        // The share grows by 0.03 per pack, from 0.09 in pack 1 to 0.33 in pack 9.
        recipe.memoryShare = 0.06 + 0.03 * p;
    }
    if (l % 8 == 6 && !(early && l < 20)) {
        recipe.designed = std::min(6, 2 + p / 3);
    }
    // Stands after the general rules because it replaces the `maxLayers` set above; the first pack
    // gets its own, lower steps.
    if (early) {
        recipe.poolSize = l < 10 ? 10 : (l < 20 ? 16 : (l < 35 ? 24 : 0));
        recipe.specials = l >= 10;
        recipe.maxLayers = l < 10 ? 2 : (l < 30 ? 3 : 4);
    }
    return recipe;
}

// The recipe for lessons that are dealt rather than placed by hand. Called for levels 3, 6, 9, 11
// and 12, of which the last two share the size of 36 and teach the time limit with more seconds
// per tile than a pack level gets.
LevelRecipe LessonRecipe(int l) {
    LevelRecipe recipe;
    recipe.tiles = l == 3 ? 24 : (l == 6 ? 28 : (l == 9 ? 32 : 36));
    recipe.mask = l % 16;
    recipe.maxLayers = 2;
    recipe.poolSize = 12;
    recipe.specials = true;
    recipe.fullyDesigned = true;
    recipe.lesson = true;
    recipe.timed = l == 11 || l == 12;
    recipe.secondsPerTile = 4.0;
    recipe.seed = Seed(0, l, 7);
    return recipe;
}

// Both numbers count from 0, and month 0 is August. The days do not grow harder through the month;
// the remainders mix sizes and features instead.
LevelRecipe DailyRecipe(int month, int day) {
    LevelRecipe recipe;
    // Gives 36 to 108 tiles in steps of 9, and the next line rounds odd counts down: month 1, day
    // 2 gives 19 % 9 = 1, so 45, then 44.
    recipe.tiles = 36 + ((day * 7 + month * 5) % 9) * 9;
    recipe.tiles = std::min(recipe.tiles, 108) / 2 * 2;
    recipe.mask = (day * 3 + month * 11) % 16;
    const int ruleChoice = (day + month) % 4;
    recipe.rule =
        ruleChoice == 0 ? UpperRule::ALIGNED : (ruleChoice == 1 ? UpperRule::DOUBLED : UpperRule::HALF_PYRAMID);
    recipe.maxLayers = 3 + (day % 3);
    // The 100 keeps the first seed number of the months clear of the pack numbers 0 to 9.
    recipe.seed = Seed(100 + month, day, 3);
    if (day % 7 == 3) {
        recipe.gold = 2 + 2 * (month % 2);
    }
    if (day % 9 == 5) {
        static const int sides[] = {4, 5, 6, 2};
        recipe.birdSize = sides[month % 4];
        recipe.birds = 1;
    }
    if (day % 5 == 1) {
        recipe.timed = true;
        recipe.secondsPerTile = 2.6;
    }
    if (day % 6 == 4) {
        recipe.designed = 4;
    }
    return recipe;
}

// Repeats every six levels: level 7 gets the second entry, {2, 3}.
std::vector<int> Collection(int l) {
    static const std::vector<std::vector<int>> cycle = {{1, 2, 3}, {2, 3}, {3, 1}, {1, 2, 3}, {0, 2}, {1}};
    return cycle[static_cast<size_t>(l) % cycle.size()];
}

// Creates the folders it needs and replaces an existing file. Binary mode keeps the line ends as
// "\n" on each platform. The one test after writing also catches a file that could not be opened,
// and ends the run.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "content_generator: cannot write " << path << "\n";
        std::exit(1);
    }
}

void RemoveTexts(const std::filesystem::path& folder) {
    // On a first run the folder does not exist yet; the error code turns that into an empty loop.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".txt") {
            std::filesystem::remove(entry.path());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: content_generator <content folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The outfits are the only input, and they are read before anything is written, so a faulty
    // outfit file leaves the folder as it was.
    Problems readProblems;
    const std::string outfitText = [&] {
        std::ifstream in(folder / "outfits.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    const std::vector<OutfitSource> outfits = ContentReader::ReadOutfits("outfits.txt", outfitText, readProblems);
    if (!readProblems.Empty()) {
        for (const std::string& line : readProblems.Lines()) {
            std::cerr << line << "\n";
        }
        return 1;
    }

    // The library and the tally live through all packs and then all months, so each level depends
    // on those before it. Changing one level can give later ones other boards or layout names.
    LayoutLibrary library;
    SilhouetteTally tally;
    std::ostringstream root;
    root << "# The content of the game data file (see README.md): the two single holders, the outfits, the ten\n"
            "# packs in play order and the twelve daily packs from August to July.\n";
    root << "gameData REC_GAMEDATA\ncharacter REC_CHARACTER\noutfits outfits.txt\n";

    const std::map<int, PlannedLevel (*)()> handLessons = {
        {0, LessonMatch}, {1, LessonSeasons}, {4, LessonBird}, {17, LessonGold}};
    const std::set<int> dealtLessons = {3, 6, 9, 11, 12};

    for (int p = 0; p < static_cast<int>(kPacks.size()); ++p) {
        const PackInfo& info = kPacks[static_cast<size_t>(p)];
        std::vector<LevelSource> levels;
        // The pack's header holds the size of its largest board, so all sixty levels are planned
        // before any text is written.
        int maxTiles = 0;
        // Starts anew for each pack, while the tally goes on: pictures are spread within a pack,
        // silhouettes over the whole collection.
        std::map<std::string, int> uses;
        int previous = -1;
        for (int l = 0; l < 60; ++l) {
            PlannedLevel planned;
            std::string layoutBase;
            LevelRecipe recipe = PackRecipe(p, l);
            if (p == 0 && handLessons.contains(l)) {
                planned = handLessons.at(l)();
                // Drops the pack's recipe, so none of its gold, birds or time limits reach a level
                // placed by hand.
                recipe = LevelRecipe{};
                recipe.lesson = true;
                if (l == 17) {
                    recipe.poolSize = 12;
                    if (!LevelPlan::DesignAll(planned, LevelPlan::Pool(12), true, Seed(0, 17, 7))) {
                        std::cerr << "content_generator: the gold lesson does not deal\n";
                        return 1;
                    }
                    // Without a tile set WriteLevel leaves out both tile set lines, so only the
                    // faces are written.
                    planned.level.tileSet.reset();
                }
                // Comes after DesignAll, so that the gold lesson is finished with its dealt faces
                // in place.
                LevelPlan::Finish(planned, recipe);
                layoutBase = "lesson_" + Two(l);
            } else if (p == 0 && dealtLessons.contains(l)) {
                recipe = LessonRecipe(l);
                planned = MakeOrDie(recipe, "lesson level " + std::to_string(l));
                planned.level.tileSet.reset();
                planned.level.spTileSet.reset();
                planned.comment = "lesson level " + std::to_string(l) + ", " + planned.comment;
                layoutBase = "lesson_" + Two(l);
            } else {
                // Flat pictures and stacked ones by turns; the first pack's early boards stay low.
                static const double shares[] = {0.85, 0.55, 0.7, 0.45};
                const double share = p == 0 && l < 10 ? 0.8 : shares[l % 4];
                std::vector<Stack> stacks = {Stack::PYRAMID, Stack::DOUBLED};
                // The first twenty levels use only the two lower stackings.
                if (p > 0 || l >= 20) {
                    stacks.insert(stacks.end(), {Stack::TOWERS, Stack::STAIRS, Stack::TIERS});
                }
                planned = DrawnLevel(recipe, {p}, share, stacks, uses, tally, previous,
                                     "pack " + info.id + " level " + std::to_string(l));
                layoutBase = LayoutBase(planned);
            }
            // Lessons are counted too, so that the level after one does not repeat its silhouette.
            previous = tally.Add(planned.layout);
            maxTiles = std::max(maxTiles, static_cast<int>(planned.layout.size()));
            LevelSource level = planned.level;
            level.index = l;
            level.key = "REC_LEVEL_" + info.id + "_" + Two(l);
            // The library may return a name other than the base, so the level must take the
            // returned one.
            level.layout = library.Add(layoutBase, planned.layout, FeatureComment(planned));
            level.collection = Collection(l);
            levels.push_back(std::move(level));
        }
        std::ostringstream out;
        out << "# Pack " << p << ": " << vocabulary::kThemes[static_cast<size_t>(p)]
            << ". Level fields are described in README.md.\n";
        out << "id " << info.id << "\nkey REC_PACK_" << info.id << "\ntheme "
            << vocabulary::kThemes[static_cast<size_t>(p)] << "\ndisplay " << info.display << "\nneedStarCount "
            << 100 * p << "\nmaxBoardSize " << maxTiles << "\npublished yes\npremium no\nauthor " << kAuthor << "\n";
        for (const LevelSource& level : levels) {
            WriteLevel(out, level);
        }
        // The same relative path is used for writing the file and for the line in the root file,
        // which keeps the two in step.
        const std::string file = "packs/" + Two(p) + "_" + info.id + ".txt";
        WriteFile(folder / file, out.str());
        root << "pack " << file << "\n";
    }

    for (int m = 0; m < 12; ++m) {
        const std::string month = vocabulary::kMonths[static_cast<size_t>(m)];
        std::ostringstream out;
        out << "# Daily pack " << m << ": " << month << ", one level per day.\n";
        out << "month " << month << "\nkey REC_DAILY_" << month << "\n";
        // The coins run from 100 to 200 in steps of 25 and start over every five months; the
        // boosters change between 2 and 3.
        out << "reward coin " << 100 + 25 * (m % 5) << "\n";
        out << "reward " << kBoosters[static_cast<size_t>(m) % kBoosters.size()] << " " << 2 + m % 2 << "\n";
        int cloth = -1;
        for (const OutfitSource& outfit : outfits) {
            if (outfit.name == kMonthOutfits[static_cast<size_t>(m)]) {
                // Packs category and number into one value, so category 3, number 7 becomes 307.
                // Without an outfit of that name, `cloth` stays -1.
                cloth = outfit.category * 100 + outfit.number;
            }
        }
        out << "reward cloth " << cloth << "\n";
        out << "author " << kAuthor << "\n";
        // Each month draws from the pictures of its season.
        static const int monthThemes[12][2] = {{3, 5}, {1, 6}, {6, 9}, {9, 6}, {7, 4}, {7, 8},
                                               {2, 1}, {0, 2}, {8, 0}, {2, 8}, {4, 3}, {5, 3}};
        const std::vector<int> themes = {monthThemes[m][0], monthThemes[m][1]};
        std::map<std::string, int> uses;
        int previous = -1;
        for (int d = 0; d < vocabulary::kMonthDays[static_cast<size_t>(m)]; ++d) {
            const LevelRecipe recipe = DailyRecipe(m, d);
            static const double shares[] = {0.6, 0.8, 0.45, 0.7, 0.5};
            PlannedLevel planned =
                DrawnLevel(recipe, themes, shares[d % 5],
                           {Stack::PYRAMID, Stack::DOUBLED, Stack::TOWERS, Stack::STAIRS, Stack::TIERS}, uses, tally,
                           previous, "daily " + month + " day " + std::to_string(d + 1));
            previous = tally.Add(planned.layout);
            LevelSource level = planned.level;
            level.index = d;
            level.key = "REC_DAY_" + month + "_" + Two(d);
            level.layout = library.Add(LayoutBase(planned), planned.layout, FeatureComment(planned));
            WriteLevel(out, level);
        }
        const std::string file = "daily/" + Two(m) + "_" + month + ".txt";
        WriteFile(folder / file, out.str());
        root << "daily " << file << "\n";
    }

    // Layout names depend on the boards, so files from an earlier run could stay behind under
    // names no longer used. Pack and month files have fixed names and are simply overwritten.
    RemoveTexts(folder / "layouts");
    for (const auto& [name, text] : library.texts) {
        WriteFile(folder / "layouts" / (name + ".txt"), text);
    }
    WriteFile(folder / "root.txt", root.str());

    // Read everything back as the build will, and check it.
    Problems problems;
    const ContentSource source = ContentReader::ReadFolder(folder, problems);
    // The compiler's checks run only on sources that were read without a problem. The compiled
    // result is not kept; only the problems matter here.
    if (problems.Empty()) {
        DataCompiler::Compile(source, ContentRules{}, problems);
    }
    for (const std::string& line : problems.Lines()) {
        std::cerr << line << "\n";
    }
    // The tally cannot be empty here, since each planned level was added to it.
    const int largest = *std::max_element(tally.counts.begin(), tally.counts.end());
    std::cout << "content_generator: " << library.texts.size() << " layouts, " << tally.counts.size()
              << " silhouettes (the largest on " << largest << " levels), " << problems.Count() << " problem(s)\n";
    // The written files stay in place even when problems are found, so they can be looked at and
    // corrected.
    return problems.Empty() ? 0 : 1;
}
