// The deal generator of Level: the face list and the forward simulation on copies of the tiles.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "board_rules/DealSimulation.h"
#include "board_rules/Level.h"
#include "board_rules/TileUtil.h"

// Builds the list in three parts, normal faces, then special ones, then a shuffle over both,
// because the dealer reads it by depth and the parts would otherwise come out in blocks. With
// `count` 144, the default switches and 34 pool faces, 144 * 0.02 gives 2 special pairs and 72 - 2
// leaves 70 normal ones: two whole passes (68) and 2 extra faces, 72 entries in all.
std::vector<int> Level::GetRandomTileIndices(std::span<const int> poolFaces, int count) {
    IBoardRandom& random = services.random;
    std::vector<int> faces;

    int specialPairs = 0;
    // At least one special pair is asked for while either switch is on, even for a small board: a
    // `count` of 2 leaves no normal pair at all. With both off the number stays 0, so the special
    // loop below does not run.
    if (spTileEnables[0] || spTileEnables[1]) {
        specialPairs = std::max(1, static_cast<int>(static_cast<float>(count) * 0.02f));
    }
    const int normalPairs = count / 2 - specialPairs;

    if (normalPairs > 0) {
        std::vector<int> pool(poolFaces.begin(), poolFaces.end());
        if (pool.empty()) {
            services.log.Error("Level.GetRandomTileIndices :: the tile pool is empty; dealing from the 34 "
                               "standard faces.");
            pool = StandardPool();
        }
        const int poolSize = static_cast<int>(pool.size());
        const int wholePasses = normalPairs / poolSize;
        for (int pass = 0; pass < wholePasses; ++pass) {
            faces.insert(faces.end(), pool.begin(), pool.end());
        }
        // The last pass: different faces, each picked once.
        const int rest = normalPairs - wholePasses * poolSize;
        std::vector<int> candidates = pool;
        std::vector<int> picked;
        for (int i = 0; i < rest; ++i) {
            // Picked faces leave `candidates` by value, so a pool with repeats can run out early:
            // {1, 1, 2, 2} with 3 faces still to pick is empty after two, and the third comes from
            // the whole pool.
            if (candidates.empty()) {
                services.log.Error("Level.GetRandomTileIndices :: the tile pool repeats faces; the last " +
                                   std::to_string(rest - i) + " faces are drawn from the whole pool.");
                for (; i < rest; ++i) {
                    faces.push_back(pool[static_cast<size_t>(random.Range(0, poolSize))]);
                }
                break;
            }
            int face = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
            while (std::find(picked.begin(), picked.end(), face) != picked.end()) {
                face = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
            }
            picked.push_back(face);
            faces.push_back(face);
            std::erase(candidates, face);
        }
    }

    // Special pairs alternate between flowers and seasons, beginning with either.
    const int start = random.Range(0, 2);
    for (int i = 0; i < specialPairs; ++i) {
        // With `start` 1 the first pair is a season and the second a flower. A group that is
        // switched off hands its turn to the other one; the `else` keeps that turn from being
        // handed straight back.
        bool flowers = (start + i) % 2 == 0;
        if (flowers && !spTileEnables[0]) {
            flowers = false;
        } else if (!flowers && !spTileEnables[1]) {
            flowers = true;
        }
        const std::vector<int>& group = flowers ? flowerTiles : seasonTiles;
        faces.push_back(group[static_cast<size_t>(random.Range(0, static_cast<int>(group.size())))]);
    }

    const int total = static_cast<int>(faces.size());
    for (int i = 0; i < total; ++i) {
        const int j = random.Range(i, total);
        std::swap(faces[static_cast<size_t>(i)], faces[static_cast<size_t>(j)]);
    }
    return faces;
}

// Runs a single Evaluate on a simulation that lives only for this call. No dealer takes part, so
// no pair is dealt here, and the copies stay the caller's.
std::vector<Tile*> Level::UpdateTileList(std::span<Tile* const> copies) {
    DealSimulation simulation(copies, 0);
    return simulation.Evaluate();
}

// Compares tile pointers, not faces, and looks only at the two dealt copies of a step, not at the
// copies its evaluation took off.
bool Level::ContainMatchedTile(std::span<Tile* const> candidates, std::span<const DealStep> recorded) {
    for (const Tile* tile : candidates) {
        for (const DealStep& step : recorded) {
            if (step.first == tile || step.second == tile) {
                return true;
            }
        }
    }
    return false;
}

int Level::DrawFace(const std::vector<int>& faceList) {
    if (!faceList.empty()) {
        return faceList[static_cast<size_t>(services.random.Range(0, static_cast<int>(faceList.size())))];
    }
    const std::vector<int> standard = StandardPool();
    return standard[static_cast<size_t>(services.random.Range(0, static_cast<int>(standard.size())))];
}

// A normal face pairs with itself; a season or flower gets a random member of its own group, which
// may be the same face again. A special face that is not a season is taken to be a flower.
int Level::PartnerFace(int face) {
    if (!IsSpecialIndex(face)) {
        return face;
    }
    const bool season = std::find(seasonTiles.begin(), seasonTiles.end(), face) != seasonTiles.end();
    const std::vector<int>& group = season ? seasonTiles : flowerTiles;
    return group[static_cast<size_t>(services.random.Range(0, static_cast<int>(group.size())))];
}

namespace {
// The generator's side of the simulation: two free copies drawn at random, the face of the list entry at
// the pair's depth and its partner.
class GeneratorDealer : public DealSimulation::IDealer {
public:
    GeneratorDealer(DealSimulation& sim, ISortKeySource& keys, IBoardLog& boardLog, std::function<int(int)> faceAtDepth,
                    std::function<int(int)> partnerOf)
        : simulation(sim), sortKeys(keys), log(boardLog), faceAt(std::move(faceAtDepth)),
          partnerFace(std::move(partnerOf)) {}

    // Needs at least two free copies. Each gets a key and the two lowest keys win: keys 7, 2, 5
    // choose positions 1 and 2, so the two are different positions. A choice that touches an
    // already recorded copy is drawn again while steps remain; once they are spent, the last draw
    // is returned as it is.
    std::pair<Tile*, Tile*> Choose(std::span<Tile* const> free, bool) override {
        Tile* t1 = nullptr;
        Tile* t2 = nullptr;
        do {
            std::vector<std::pair<int, size_t>> keyed;
            keyed.reserve(free.size());
            for (size_t position = 0; position < free.size(); ++position) {
                keyed.emplace_back(sortKeys.Next(), position);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& c) { return a.first < c.first; });
            t1 = free[keyed[0].second];
            t2 = free[keyed[1].second];
        } while (Level::ContainMatchedTile(std::array<Tile*, 2>{t1, t2}, simulation.Recorded()) &&
                 simulation.SpendStep());
        return {t1, t2};
    }
    void Deal(Tile& first, Tile& second, int depth) override {
        const int face = faceAt(depth);
        first.Shuffle(face);
        second.Shuffle(partnerFace(face));
    }
    // The face of a depth is the list entry at that depth: nothing to give back.
    void Undeal(Tile&, Tile&, int) override {}
    void OnStartOver() override { log.Info("Exception Detected : Reset Generator"); }

private:
    DealSimulation& simulation;
    ISortKeySource& sortKeys;
    IBoardLog& log;
    std::function<int(int)> faceAt;
    std::function<int(int)> partnerFace;
};
} // namespace

std::vector<std::unique_ptr<Tile>> Level::GenerateRandomTileSet(std::span<Tile* const> levelTiles,
                                                                std::span<const int> pool, int count) {
    // Every tile on the board gets a copy: placeholders are dealt, fixed faces, gold and birds block
    // while present and leave as they would in play.
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> copies;
    for (const Tile* tile : levelTiles) {
        // Tiles already off the board or with a negative layer get no copy, so the result can be
        // shorter than `levelTiles`; it keeps their order.
        if (tile->State() == Tile::TileState::MATCHED || tile->LayerIndex() < 0) {
            continue;
        }
        auto copy = std::make_unique<Tile>();
        // The null listener keeps the trial deals on the copies from being reported to the game.
        copy->Init(tile->ImageIndex(), tile->Ground(), tile->LayerIndex(), nullptr);
        copies.push_back(copy.get());
        owned.push_back(std::move(copy));
    }

    const std::unique_ptr<ISortKeySource> sortKeys = services.random.NewSortKeySource();
    const std::vector<int> faceList = GetRandomTileIndices(pool, count);
    DealSimulation simulation(copies, kMaxDealSteps);
    const std::vector<Tile*>& placeholders = simulation.Placeholders();

    const int placeholderCount = static_cast<int>(placeholders.size());
    if (placeholderCount % 2 != 0) {
        services.log.Error("Level.GenerateRandomTileSet :: odd number of placeholders (" +
                           std::to_string(placeholderCount) + "); one tile cannot be paired.");
    }
    // Captured by reference, so the flag is shared with the copy of `faceAt` held by the dealer,
    // and the shortage is logged once for the whole deal.
    bool faceListShort = false;
    auto faceAt = [&](int b) {
        if (b < static_cast<int>(faceList.size())) {
            return faceList[static_cast<size_t>(b)];
        }
        if (!faceListShort) {
            faceListShort = true;
            services.log.Error("Level.GenerateRandomTileSet :: more placeholders than the face list covers; "
                               "further faces are drawn from the list.");
        }
        return DrawFace(faceList);
    };

    GeneratorDealer dealer(simulation, *sortKeys, services.log, faceAt, [this](int face) { return PartnerFace(face); });
    const bool dealt = simulation.Run(dealer);
    if (!dealt) {
        services.log.Error("Level.GenerateRandomTileSet :: no clearable deal found for this layout after " +
                           std::to_string(simulation.StepsUsed()) +
                           " steps; the remaining tiles are dealt in pairs without that guarantee.");
    }
    // Whatever is still open (after giving up, or the odd one left over) is dealt in list order.
    int b = static_cast<int>(simulation.Recorded().size());
    // Face 0 marks a copy that still waits. `b` starts at the number of recorded pairs, since each
    // of those used up one entry: after 30 recorded pairs the next face is entry 30.
    std::vector<Tile*> open;
    for (Tile* copy : placeholders) {
        if (copy->ImageIndex() == 0) {
            open.push_back(copy);
        }
    }
    // Written as `i + 1 < size` because `size - 1` would wrap round for an empty list. With 5 open
    // copies the pairs are 0-1 and 2-3, and copy 4 is left for the step below.
    for (size_t i = 0; i + 1 < open.size(); i += 2) {
        const int face = faceAt(b++);
        open[i]->Shuffle(face);
        open[i + 1]->Shuffle(PartnerFace(face));
    }
    if (open.size() % 2 != 0) {
        // The odd one out was reported above; it takes a face from the list.
        open.back()->Shuffle(b < static_cast<int>(faceList.size()) ? faceList[static_cast<size_t>(b)]
                                                                   : DrawFace(faceList));
    }
    return owned;
}
