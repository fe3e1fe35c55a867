#include "tools/content_generator/LevelPlan.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "board_rules/BoardRandom.h"
#include "board_rules/ILevelRecordSource.h"
#include "board_rules/Level.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/TileUtil.h"
#include "board_rules/solver/BoardSolver.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/LevelTiles.h"

namespace content {

namespace {

class QuietLog : public IBoardLog {
public:
    void Info(std::string_view) override {}
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> errors;
};

struct Board {
    explicit Board(const std::vector<LayoutTile>& layout) {
        for (const LayoutTile& cell : layout) {
            auto tile = std::make_unique<Tile>();
            int face = LevelTiles::FaceOfSymbol(cell.symbol);
            tile->Init(face < 0 ? 1 : face, Point(cell.x, cell.y), cell.layer, nullptr);
            tiles.push_back(tile.get());
            owned.push_back(std::move(tile));
        }
    }
    bool Free(size_t i) const { return TileUtil::IsTileMatchable(tiles, *tiles[i]); }
    bool Covered(size_t i) const {
        for (const Tile* other : tiles) {
            if (other->LayerIndex() > tiles[i]->LayerIndex() && other->Overlaps(*tiles[i])) {
                return true;
            }
        }
        return false;
    }
    bool Below(size_t i) const { return TileUtil::HasBelowTiles(tiles, *tiles[i]); }
    bool Beside(size_t i) const {
        const Tile& tile = *tiles[i];
        for (int row = 0; row < tile.BoundScale(); ++row) {
            for (int column : {tile.Ground().x - 1, tile.Ground().x + tile.BoundScale()}) {
                if (TileUtil::GetTileWithPos(tiles, tile.LayerIndex(), Point(column, tile.Ground().y + row)) !=
                    nullptr) {
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> tiles;
};

bool IsBirdSymbol(char symbol) {
    return symbol == '2' || symbol == '4' || symbol == '5' || symbol == '6';
}

int NormalCount(const std::vector<LayoutTile>& layout) {
    int count = 0;
    for (const LayoutTile& tile : layout) {
        count += (tile.symbol != 'g' && !IsBirdSymbol(tile.symbol)) ? 1 : 0;
    }
    return count;
}

int CountSymbol(const std::vector<LayoutTile>& layout, bool (*match)(char)) {
    int count = 0;
    for (const LayoutTile& tile : layout) {
        count += match(tile.symbol) ? 1 : 0;
    }
    return count;
}

int IndexAt(const std::vector<LayoutTile>& layout, int x, int y, int layer) {
    for (size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].x == x && layout[i].y == y && layout[i].layer == layer && layout[i].symbol == 'o') {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Sets `count` baby-bird blocks of the given side where each starts enclosed (not free).
bool PlaceBirds(std::vector<LayoutTile>& layout, int side, int count, std::mt19937_64& rng) {
    const int span = side == 2 ? 1 : (side == 4 ? 2 : 3); // tiles per side that the block replaces
    const char symbol = static_cast<char>('0' + side);
    for (int placed = 0; placed < count; ++placed) {
        std::vector<LayoutTile> origins;
        for (const LayoutTile& tile : layout) {
            if (tile.symbol == 'o') {
                origins.push_back(tile);
            }
        }
        std::shuffle(origins.begin(), origins.end(), rng);
        bool done = false;
        for (const LayoutTile& origin : origins) {
            std::vector<int> block;
            for (int j = 0; j < span && block.size() == static_cast<size_t>(j * span); ++j) {
                for (int i = 0; i < span; ++i) {
                    const int index = IndexAt(layout, origin.x + 2 * i, origin.y + 2 * j, origin.layer);
                    if (index < 0) {
                        break;
                    }
                    block.push_back(index);
                }
            }
            if (block.size() != static_cast<size_t>(span * span)) {
                continue;
            }
            std::vector<LayoutTile> trial;
            for (size_t i = 0; i < layout.size(); ++i) {
                if (std::find(block.begin(), block.end(), static_cast<int>(i)) == block.end()) {
                    trial.push_back(layout[i]);
                }
            }
            trial.push_back(LayoutTile{symbol, origin.x, origin.y, origin.layer});
            const Board board(trial);
            if (board.Free(trial.size() - 1)) {
                continue;
            }
            layout = std::move(trial);
            done = true;
            break;
        }
        if (!done) {
            return false;
        }
    }
    return true;
}

enum class Pick { EXPOSED, ALONE, TOP_FIRST };

// Placeholders to change: EXPOSED those with nothing above, ALONE those touching no other tile, TOP_FIRST
// all of them with the exposed ones first; the highest layer first, in a random order within a layer.
std::vector<size_t> Candidates(const std::vector<LayoutTile>& layout, std::mt19937_64& rng, Pick pick) {
    const Board board(layout);
    std::vector<size_t> found;
    std::vector<bool> covered(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        covered[i] = board.Covered(i);
        const bool wanted = pick == Pick::TOP_FIRST ||
                            (!covered[i] && (pick == Pick::EXPOSED || (!board.Below(i) && !board.Beside(i))));
        if (layout[i].symbol == 'o' && wanted) {
            found.push_back(i);
        }
    }
    std::shuffle(found.begin(), found.end(), rng);
    std::stable_sort(found.begin(), found.end(), [&](size_t a, size_t b) {
        if (covered[a] != covered[b]) {
            return !covered[a];
        }
        return layout[a].layer > layout[b].layer;
    });
    return found;
}

// The seeds a level is dealt with before it is accepted: the ones the shipped levels are checked with, and a few
// more, since the deal's search gives up on some boards for some seeds and a player's seed is any.
constexpr std::array<std::uint64_t, 12> kProofSeeds = {1, 2, 3, 7, 11, 12, 101, 202, 303, 4242, 9001, 20261221};
// The seeds whose deals the shipped-level checks' guided player solves before it plays.
constexpr std::array<std::uint64_t, 3> kGuidedSeeds = {101, 202, 303};

// The level as the game reads it from its data file, for the rules built over it.
class OneLevelRecord : public ILevelRecordSource {
public:
    explicit OneLevelRecord(LevelRecord levelRecord) : record(std::move(levelRecord)) {}
    std::optional<LevelRecord> GetLevelRecord(int, int, bool) const override { return record; }

private:
    LevelRecord record;
};

// The level's data-file record, as the game reads it.
LevelRecord RecordOf(const LevelSource& level, const std::vector<TileRecord>& records) {
    LevelRecord record;
    for (const TileRecord& tile : records) {
        record.tiles.push_back(LevelTiles::TileString(tile, false));
    }
    if (level.tileSet) {
        record.tileSet = std::vector<int32_t>(level.tileSet->begin(), level.tileSet->end());
    }
    if (level.spTileSet) {
        record.spTileSet = *level.spTileSet;
    }
    if (level.missions) {
        record.missionTypes = std::vector<int32_t>{};
        for (const MissionSpec& mission : *level.missions) {
            record.missionTypes->push_back(mission.type);
            record.missionAmounts.push_back(mission.amount);
        }
    }
    return record;
}

// True when the solver clears the board of the rules from the start within its usual budget, taking the tiles in
// the rules' order as a player who solves before the first move (the shipped levels' checks) does.
bool RulesBoardClears(const RiZadezad& rules) {
    std::vector<Tile*> left;
    for (Tile* tile : rules.Tiles()) {
        if (tile->State() != Tile::TileState::MATCHED && tile->LayerIndex() >= 0) {
            left.push_back(tile);
        }
    }
    const BoardSolver::Result result = BoardSolver::Solve(left);
    return result.status == BoardSolver::Status::SOLVED && BoardSolver::Replay(left, result.order).empty();
}

// No baby bird free at the start (it would be taken before the board shows) and two free tiles to deal from.
bool StartsWell(const std::vector<LayoutTile>& layout) {
    const Board board(layout);
    int free = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (!board.Free(i)) {
            continue;
        }
        if (IsBirdSymbol(layout[i].symbol)) {
            return false;
        }
        free += layout[i].symbol != 'g' ? 1 : 0;
    }
    return free >= 2;
}

Layout AsLayout(const std::vector<LayoutTile>& tiles) {
    Layout layout;
    layout.tiles = tiles;
    return layout;
}

int RoundDown10(double value) {
    return static_cast<int>(value / 10.0) * 10;
}

} // namespace

std::vector<int> LevelPlan::Pool(int size) {
    std::vector<int> order;
    for (int i = 0; i < 9; ++i) {
        order.push_back(1 + i);
        order.push_back(10 + i);
        order.push_back(19 + i);
    }
    for (int face = 28; face <= 34; ++face) {
        order.push_back(face);
    }
    if (size <= 0 || size >= static_cast<int>(order.size())) {
        return order;
    }
    order.resize(static_cast<size_t>(size));
    return order;
}

std::vector<int> LevelPlan::StarScores(int normalTiles, int gold, int birds) {
    const int pairs = normalTiles / 2;
    // The best run: the multiplier stays 1 for three pairs and then rises one step a pair up to 10.
    int ideal = 0;
    for (int i = 0; i < pairs; ++i) {
        ideal += i < 3 ? 1 : std::min(10, i - 1);
    }
    const int fixed = 500 * (gold / 2) + 100 * birds;
    const int first = fixed + 10 * pairs;
    int bonus = RoundDown10(0.55 * 10.0 * ideal);
    if (gold > 0 || birds > 0) {
        // Such a level is won once its goals are reached, and every tile left then scores 25 (50 a pair): a quick
        // win is worth as much as a steady x5 combo.
        bonus = RoundDown10(0.8 * std::max(10.0 * ideal, 50.0 * pairs));
    }
    const int third = fixed + std::max(10 * pairs + 40, bonus);
    const int second = RoundDown10((first + third) / 2.0);
    return {std::max(10, RoundDown10(first)), second, third};
}

std::vector<int> LevelPlan::LessonStarScores(int normalTiles, int gold, int birds) {
    const int floor = 10 * (normalTiles / 2) + 500 * (gold / 2) + 100 * birds;
    return {std::max(10, RoundDown10(floor / 3.0)), RoundDown10(2.0 * floor / 3.0), floor};
}

bool LevelPlan::DealProbe(const LevelSource& level, const std::vector<LayoutTile>& layout) {
    Problems problems;
    const Layout read = ContentReader::ReadLayout("probe", "probe", LayoutShapes::ToText(layout, "probe"), problems);
    if (!problems.Empty()) {
        return false;
    }
    const std::vector<TileRecord> records = LevelTiles::Build(level, read);
    const bool dealt =
        std::any_of(records.begin(), records.end(), [](const TileRecord& tile) { return tile.face == 0; });
    const bool designed = std::any_of(records.begin(), records.end(),
                                      [](const TileRecord& tile) { return tile.face > 0 && tile.face < 90; });
    const OneLevelRecord source(RecordOf(level, records));
    for (std::uint64_t seed : kProofSeeds) {
        BoardRandom random(seed);
        QuietLog log;
        const RiZadezad rules(0, 0, nullptr, false, source, BoardServices{random, log});
        if (!log.errors.empty()) {
            return false;
        }
        // A board without placeholders is the same for every seed.
        if (!dealt) {
            return RulesBoardClears(rules);
        }
        // The deal generator plays a board of placeholders forwards, so only designed faces need the solver, and
        // the guided seeds, whose player solves before playing.
        const bool guided = std::find(kGuidedSeeds.begin(), kGuidedSeeds.end(), seed) != kGuidedSeeds.end();
        if ((designed || guided) && !RulesBoardClears(rules)) {
            return false;
        }
    }
    return true;
}

bool LevelPlan::DesignAll(PlannedLevel& planned, const std::vector<int>& pool, bool specials, std::uint64_t seed) {
    BoardRandom random(seed);
    QuietLog log;
    Level level(BoardServices{random, log});
    level.spTileEnables = {specials, specials};
    const std::vector<TileRecord> records = LevelTiles::Build(planned.level, AsLayout(planned.layout));
    std::vector<std::unique_ptr<Tile>> owned = LevelTiles::MakeBoard(records);
    std::vector<Tile*> tiles;
    int placeholders = 0;
    for (const auto& tile : owned) {
        tiles.push_back(tile.get());
        placeholders += tile->ImageIndex() == 0 ? 1 : 0;
    }
    const auto copies = level.GenerateRandomTileSet(tiles, pool.empty() ? level.StandardPool() : pool, placeholders);
    if (!log.errors.empty()) {
        return false;
    }
    std::vector<Tile*> copyList;
    for (const auto& copy : copies) {
        copyList.push_back(copy.get());
    }
    std::map<int, char> letters;
    for (const auto& [letter, face] : planned.level.faces) {
        letters.emplace(face, letter);
    }
    char next = 'A';
    while (planned.level.faces.contains(next)) {
        ++next;
    }
    for (size_t i = 0; i < planned.layout.size(); ++i) {
        LayoutTile& cell = planned.layout[i];
        if (cell.symbol != 'o' && cell.symbol != 'm') {
            continue;
        }
        const Tile* copy = TileUtil::GetTileWithPos(copyList, cell.layer, Point(cell.x, cell.y));
        if (copy == nullptr || copy->ImageIndex() == 0) {
            return false;
        }
        const int face = copy->ImageIndex();
        auto letter = letters.find(face);
        if (letter == letters.end()) {
            if (next > 'Z') {
                return false;
            }
            letter = letters.emplace(face, next).first;
            planned.level.faces[next] = face;
            do {
                ++next;
            } while (planned.level.faces.contains(next));
        }
        cell.symbol = letter->second;
    }
    return true;
}

void LevelPlan::Finish(PlannedLevel& planned, const LevelRecipe& recipe) {
    const int gold = CountSymbol(planned.layout, [](char s) { return s == 'g'; });
    const int birds = CountSymbol(planned.layout, IsBirdSymbol);
    const int normals = NormalCount(planned.layout);
    planned.level.stars = recipe.lesson ? LessonStarScores(normals, gold, birds) : StarScores(normals, gold, birds);
    std::vector<MissionSpec> missions;
    if (gold > 0) {
        missions.push_back({2, gold});
    }
    if (birds > 0) {
        missions.push_back({3, birds});
    }
    if (recipe.timed) {
        if (missions.empty()) {
            missions.push_back({0, normals});
        }
        const int seconds = static_cast<int>((20 + normals * recipe.secondsPerTile) / 5.0 + 0.5) * 5;
        missions.push_back({1, seconds});
    }
    if (!missions.empty()) {
        planned.level.missions = missions;
    }
}

std::optional<PlannedLevel> LevelPlan::Make(const LevelRecipe& recipe, const std::string& layoutName) {
    const auto& masks = LayoutShapes::Masks();
    const std::vector<int> pool = recipe.poolSize > 0 ? Pool(recipe.poolSize) : std::vector<int>{};
    for (int variant = 0; variant < 12; ++variant) {
        std::mt19937_64 rng(recipe.seed * 1000003ULL + static_cast<std::uint64_t>(variant));
        // The shape: the preferred mask and rule first; other masks, rules and heights when it comes out small.
        std::vector<LayoutTile> layout = recipe.board;
        std::string comment = recipe.boardComment;
        const std::vector<UpperRule> rules = {recipe.rule, UpperRule::HALF_PYRAMID, UpperRule::DOUBLED,
                                              UpperRule::ALIGNED};
        for (size_t m = 0; m < masks.size() && layout.empty(); ++m) {
            const ShapeMask& mask = masks[(static_cast<size_t>(recipe.mask + variant) + m) % masks.size()];
            for (UpperRule rule : rules) {
                for (int layers = recipe.maxLayers; layers <= 8 && layout.empty(); ++layers) {
                    std::vector<LayoutTile> tiles = LayoutShapes::Build(mask, rule, layers);
                    if (static_cast<int>(tiles.size()) >= recipe.tiles) {
                        LayoutShapes::TrimTo(tiles, recipe.tiles);
                        layout = std::move(tiles);
                        comment = mask.name + ", " + LayoutShapes::RuleName(rule) + " layers above";
                    }
                }
                if (!layout.empty()) {
                    break;
                }
            }
        }
        if (layout.empty()) {
            return std::nullopt;
        }
        // A shape whose top is one tile over all the others starts with a single free tile: take tiles off the top
        // until a few are free.
        while (layout.size() > 8) {
            const Board board(layout);
            int free = 0;
            for (size_t i = 0; i < layout.size(); ++i) {
                free += board.Free(i) ? 1 : 0;
            }
            if (free >= 4) {
                break;
            }
            LayoutShapes::TrimTo(layout, static_cast<int>(layout.size()) - 1);
        }
        if (recipe.birds > 0 && !PlaceBirds(layout, recipe.birdSize, recipe.birds, rng)) {
            continue;
        }
        // Gold on one layer, the highest that has room, so no gold tile waits under another.
        if (recipe.gold > 0) {
            const std::vector<size_t> candidates = Candidates(layout, rng, Pick::TOP_FIRST);
            std::map<int, std::vector<size_t>> byLayer;
            for (size_t i : candidates) {
                byLayer[layout[i].layer].push_back(i);
            }
            int skip = variant % 3; // later variants put the gold lower
            for (auto layer = byLayer.rbegin(); layer != byLayer.rend(); ++layer) {
                if (static_cast<int>(layer->second.size()) >= recipe.gold && skip-- <= 0) {
                    for (int g = 0; g < recipe.gold; ++g) {
                        layout[layer->second[static_cast<size_t>(g)]].symbol = 'g';
                    }
                    break;
                }
            }
        }
        if (CountSymbol(layout, [](char s) { return s == 'g'; }) != recipe.gold) {
            continue;
        }
        if (NormalCount(layout) % 2 != 0) {
            const std::vector<size_t> exposed = Candidates(layout, rng, Pick::EXPOSED);
            if (exposed.empty()) {
                continue;
            }
            layout.erase(layout.begin() + static_cast<std::ptrdiff_t>(exposed.front()));
        }
        PlannedLevel planned;
        planned.layoutName = layoutName;
        planned.comment = comment;
        // Designed faces on tiles that touch no other tile, so they never trap the placeholder dealt as a partner; a
        // shape without such tiles is designed through and through instead.
        std::vector<size_t> alone = Candidates(layout, rng, Pick::ALONE);
        const int placeholders = CountSymbol(layout, [](char s) { return s == 'o'; });
        const int designed =
            std::min<int>(recipe.designed, std::min<int>(static_cast<int>(alone.size()), placeholders / 3));
        const std::vector<int> facePool = pool.empty() ? Pool(0) : pool;
        for (int d = 0; d < designed; ++d) {
            const char letter = static_cast<char>('A' + d);
            int face = facePool[rng() % facePool.size()];
            if (recipe.specials && rng() % 4 == 0) {
                face = static_cast<int>(35 + rng() % 8); // a season or a flower
            }
            layout[alone[static_cast<size_t>(d)]].symbol = letter;
            planned.level.faces[letter] = face;
        }
        if (recipe.memoryShare > 0) {
            std::vector<size_t> open;
            for (size_t i = 0; i < layout.size(); ++i) {
                if (layout[i].symbol == 'o') {
                    open.push_back(i);
                }
            }
            std::shuffle(open.begin(), open.end(), rng);
            const size_t memory = static_cast<size_t>(recipe.memoryShare * static_cast<double>(open.size()) + 0.5);
            for (size_t i = 0; i < memory && i < open.size(); ++i) {
                layout[open[i]].symbol = 'm';
            }
        }
        planned.layout = std::move(layout);
        if (!StartsWell(planned.layout)) {
            continue;
        }
        bool designedThrough = false;
        if (recipe.fullyDesigned || (recipe.designed > 0 && designed == 0)) {
            PlannedLevel attempt = planned;
            // Slot letters run A to Z: 18 normal faces and the eight seasons and flowers fit.
            const std::vector<int> designPool = pool.empty() || pool.size() > 18 ? Pool(18) : pool;
            designedThrough =
                DesignAll(attempt, designPool, recipe.specials, recipe.seed + static_cast<std::uint64_t>(variant));
            if (designedThrough) {
                planned = std::move(attempt);
            } else if (recipe.fullyDesigned) {
                continue;
            }
        }
        if (recipe.poolSize > 0) {
            planned.level.tileSet = pool;
            planned.level.spTileSet = std::vector<bool>{recipe.specials, recipe.specials};
        }
        // The missions and stars first: the rules read the missions when they deal.
        Finish(planned, recipe);
        if (!DealProbe(planned.level, planned.layout)) {
            continue;
        }
        return planned;
    }
    return std::nullopt;
}

} // namespace content
