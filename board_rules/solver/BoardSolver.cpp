/*
 * Searches for an order of pairs that clears a board, and checks such an order by playing it.
 * Solve and Replay both work on private copies of the tiles, whose positions are mapped back to
 * the caller's list. Within Search, Run starts the attempts, Visit charges the budget and collects
 * birds, and Explore tests, ranks and tries the pairs, calling Visit again for the position after
 * each one. They all change the same tiles in place, so a branch that fails must restore its tiles
 * before the next one starts.
 */
#include "board_rules/solver/BoardSolver.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>

#include "board_rules/FreeTileIndex.h"
#include "board_rules/TileUtil.h"

namespace {

// Off-board tiles are skipped, which makes positions in `tiles` differ from the caller's: with
// tile 1 of three on a negative layer, `source` is {0, 2}. The tiles live on the heap behind
// `owned`, so the raw pointers stay valid while that vector grows.
struct Copies {
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> tiles;
    std::vector<size_t> source; // index of each copy in the caller's list

    explicit Copies(std::span<Tile* const> input) {
        for (size_t i = 0; i < input.size(); ++i) {
            if (input[i]->LayerIndex() < 0) {
                continue;
            }
            auto copy = std::make_unique<Tile>();
            copy->Init(input[i]->ImageIndex(), input[i]->Ground(), input[i]->LayerIndex(), nullptr);
            tiles.push_back(copy.get());
            owned.push_back(std::move(copy));
            source.push_back(i);
        }
    }
};

bool IsMatched(const Tile& tile) { return tile.State() == Tile::TileState::MATCHED; }

// A partner class: the face for a normal tile, the kind otherwise (any two seasons, flowers or gold).
int ClassOf(const Tile& tile) {
    return tile.Type() == Tile::TileType::NORMAL ? tile.ImageIndex() : -static_cast<int>(tile.Type());
}

struct StateHash {
    size_t operator()(const std::vector<uint64_t>& bits) const {
        uint64_t hash = 1469598103934665603ULL;
        for (uint64_t word : bits) {
            hash = (hash ^ word) * 1099511628211ULL;
            hash ^= hash >> 29;
        }
        return static_cast<size_t>(hash);
    }
};

class Search {
public:
    Search(std::span<Tile* const> tiles, size_t budget) : index(tiles), nodeBudget(budget) {
        // below[i]: the tiles that must leave after tile i because i lies on them, directly or through
        // others. Two tiles of which one lies (transitively) on the other can never form a pair.
        const size_t count = index.Count();
        // Each tile has a row of `words` 64-bit words in `below`; 70 tiles need (70 + 63) / 64 = 2
        // words a row.
        words = (count + 63) / 64;
        below.assign(count * words, 0);
        std::vector<std::vector<size_t>> under(count);
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = 0; j < count; ++j) {
                if (index.At(i).LayerIndex() > index.At(j).LayerIndex() && index.At(i).Overlaps(index.At(j))) {
                    under[i].push_back(j);
                }
            }
        }
        // Layers only go down along these links, so visiting the tiles from the lowest layer up fills each
        // tile's set from complete sets.
        std::vector<size_t> byLayer(count);
        for (size_t i = 0; i < count; ++i) {
            byLayer[i] = i;
        }
        std::stable_sort(byLayer.begin(), byLayer.end(), [this](size_t a, size_t c) {
            return index.At(a).LayerIndex() < index.At(c).LayerIndex();
        });
        holds.assign(count, 0);
        for (size_t i : byLayer) {
            for (size_t j : under[i]) {
                SetBelow(i, j);
                for (size_t w = 0; w < words; ++w) {
                    below[i * words + w] |= below[j * words + w];
                }
            }
            for (size_t w = 0; w < words; ++w) {
                holds[i] += __builtin_popcountll(below[i * words + w]);
            }
        }
    }

    // Depth-first searches with restarts: a search that spends its share of the budget starts over with
    // its ties broken differently (dead positions stay known), since one early bad choice can hide a
    // solution behind a huge dead subtree.
    BoardSolver::Status Run(std::vector<std::pair<size_t, size_t>>& order) {
        // With the default 200000 nodes each attempt gets 200; a budget below 1000 still gives one
        // node, so every attempt makes progress and the loop ends.
        const size_t share = std::max<size_t>(nodeBudget / kAttempts, 1);
        for (int attempt = 0; nodes < nodeBudget; ++attempt) {
            attemptNodes = 0;
            attemptBudget = std::min(share, nodeBudget - nodes);
            // The first attempt follows the plain ranking; later ones add 0 to 1499 points, which
            // can outweigh one freed tile at 1000.
            noiseScale = attempt == 0 ? 0 : 1500;
            order.clear();
            const Outcome outcome = Visit(order);
            if (outcome == Outcome::SOLVED) {
                return BoardSolver::Status::SOLVED;
            }
            // A dead start means that its branches were all refuted, in this attempt or through
            // positions known from earlier ones, so this is a proof and not a timeout.
            if (outcome == Outcome::DEAD) {
                return BoardSolver::Status::UNSOLVABLE;
            }
        }
        return BoardSolver::Status::BUDGET_REACHED;
    }

    size_t nodes = 0;

private:
    enum class Outcome { SOLVED, DEAD, BUDGET };

    // The layout is fixed during a search, so the set of matched tiles identifies a position
    // whatever order of pairs led to it.
    std::vector<uint64_t> Key() const {
        std::vector<uint64_t> bits((index.Count() + 63) / 64, 0);
        for (size_t i = 0; i < index.Count(); ++i) {
            if (IsMatched(index.At(i))) {
                bits[i / 64] |= uint64_t{1} << (i % 64);
            }
        }
        return bits;
    }

    // Birds leave as soon as they are free; returns the ones taken so the caller can put them back.
    std::vector<size_t> CollectBirds() {
        std::vector<size_t> taken;
        bool again = true;
        // Taking one bird can uncover another that this pass has already gone by, so the passes
        // repeat until one takes nothing.
        while (again) {
            again = false;
            for (size_t i = 0; i < index.Count(); ++i) {
                Tile& tile = index.At(i);
                if (!IsMatched(tile) && tile.Type() == Tile::TileType::BABYBIRD && index.IsFree(i)) {
                    tile.ForceMatched();
                    taken.push_back(i);
                    again = true;
                }
            }
        }
        return taken;
    }

    void PutBack(const std::vector<size_t>& indices) {
        for (size_t i : indices) {
            index.At(i).Reset();
        }
    }

    Outcome Visit(std::vector<std::pair<size_t, size_t>>& order) {
        // The check comes before any bird is taken, so a refused visit leaves nothing to restore,
        // and `nodes` cannot pass the overall budget.
        if (attemptNodes >= attemptBudget) {
            return Outcome::BUDGET;
        }
        ++attemptNodes;
        ++nodes;
        const std::vector<size_t> birds = CollectBirds();
        const Outcome outcome = Explore(order);
        // A solved outcome leaves the tiles matched, since the search is over; otherwise the birds
        // return, so the caller sees the position it passed in.
        if (outcome != Outcome::SOLVED) {
            PutBack(birds);
        }
        return outcome;
    }

    Outcome Explore(std::vector<std::pair<size_t, size_t>>& order) {
        std::map<int, std::vector<size_t>> freeByClass;
        std::map<int, std::vector<size_t>> remainingByClass;
        bool anyLeft = false;
        std::vector<bool> freeBefore(index.Count(), false);
        for (size_t i = 0; i < index.Count(); ++i) {
            const Tile& tile = index.At(i);
            if (IsMatched(tile)) {
                continue;
            }
            anyLeft = true;
            freeBefore[i] = index.IsFree(i);
            if (tile.Type() != Tile::TileType::BABYBIRD) {
                remainingByClass[ClassOf(tile)].push_back(i);
            }
            if (tile.Type() != Tile::TileType::BABYBIRD && freeBefore[i]) {
                freeByClass[ClassOf(tile)].push_back(i);
            }
        }
        if (!anyLeft) {
            return Outcome::SOLVED;
        }
        std::vector<uint64_t> key = Key();
        if (dead.count(key) != 0) {
            return Outcome::DEAD;
        }
        for (auto& [cls, members] : remainingByClass) {
            // HasPairing reorders the list while it works but restores it, which the size
            // comparison further down relies on. An odd class fails here at once.
            if (!HasPairing(members)) {
                dead.insert(std::move(key));
                return Outcome::DEAD;
            }
        }

        std::vector<std::pair<size_t, size_t>> moves;
        for (const auto& [cls, free] : freeByClass) {
            // Every remaining tile of a class free: taking two of them cannot hurt any other choice.
            if (free.size() >= 2 && free.size() == remainingByClass[cls].size() && free.size() % 2 == 0) {
                // The forced pair replaces moves already gathered from other classes: with tiles 4
                // and 9 the only two left of a class and both free, (4, 9) is the sole move tried.
                moves.assign(1, {free[0], free[1]});
                break;
            }
            for (size_t a = 0; a < free.size(); ++a) {
                for (size_t c = a + 1; c < free.size(); ++c) {
                    moves.emplace_back(free[a], free[c]);
                }
            }
        }
        // Most promising first: the moves that free the most tiles, then those that lie on the most tiles.
        std::vector<std::pair<int, size_t>> ranked;
        for (size_t m = 0; m < moves.size(); ++m) {
            const auto [a, c] = moves[m];
            index.At(a).ForceMatched();
            index.At(c).ForceMatched();
            int freed = 0;
            for (size_t taken : {a, c}) {
                for (uint32_t i : index.Dependents(taken)) {
                    if (!IsMatched(index.At(i)) && !freeBefore[i] && index.IsFree(i)) {
                        ++freed;
                    }
                }
            }
            index.At(a).Reset();
            index.At(c).Reset();
            const int noise = noiseScale == 0 ? 0 : static_cast<int>(tieBreaker() % static_cast<unsigned>(noiseScale));
            // A pair that frees 2 tiles and lies on 3 and 5 scores 2008 before noise, ahead of one
            // that frees 1 and lies on 40 in all, at 1040. The score only sets the order of trial;
            // no move is dropped.
            ranked.emplace_back(freed * 1000 + holds[a] + holds[c] + noise, m);
        }
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& r1, const auto& r2) { return r1.first > r2.first; });
        std::vector<std::pair<size_t, size_t>> sorted;
        for (const auto& [score, m] : ranked) {
            sorted.push_back(moves[m]);
        }
        moves = std::move(sorted);

        for (const auto& [a, c] : moves) {
            index.At(a).ForceMatched();
            index.At(c).ForceMatched();
            order.emplace_back(a, c);
            const Outcome outcome = Visit(order);
            // Returning before the undo keeps the pair in `order`, which so holds the whole path
            // from the first move to the last.
            if (outcome == Outcome::SOLVED) {
                return outcome;
            }
            // The undo runs for an exhausted budget too, so the next attempt starts from the full
            // board with an empty path.
            order.pop_back();
            index.At(a).Reset();
            index.At(c).Reset();
            if (outcome == Outcome::BUDGET) {
                return outcome;
            }
        }
        // Reached only when each move was refuted; a budget stop returns earlier and so never
        // marks an undecided position as dead.
        dead.insert(std::move(key));
        return Outcome::DEAD;
    }

    void SetBelow(size_t upper, size_t lower) { below[upper * words + lower / 64] |= uint64_t{1} << (lower % 64); }
    bool IsBelow(size_t upper, size_t lower) const {
        return (below[upper * words + lower / 64] >> (lower % 64)) & 1U;
    }
    bool CanPair(size_t a, size_t c) const { return !IsBelow(a, c) && !IsBelow(c, a); }

    // Whether the remaining tiles of one class can still be split into pairs of which neither lies on
    // the other; a class that cannot makes the position dead.
    bool HasPairing(std::vector<size_t>& members) const {
        if (members.empty()) {
            return true;
        }
        if (members.size() % 2 != 0) {
            return false;
        }
        // Some partner must take the last tile, so trying each one for it, with the rest left to
        // the recursion, covers every possible split.
        const size_t first = members.back();
        members.pop_back();
        for (size_t k = 0; k < members.size(); ++k) {
            if (!CanPair(first, members[k])) {
                continue;
            }
            // Moving the partner to the end makes its removal cheap; the push and the second swap
            // undo this exactly, so index k still means the same tile in the next round.
            std::swap(members[k], members.back());
            const size_t partner = members.back();
            members.pop_back();
            const bool found = HasPairing(members);
            members.push_back(partner);
            std::swap(members[k], members.back());
            if (found) {
                members.push_back(first);
                return true;
            }
        }
        members.push_back(first);
        return false;
    }

    // Divides the budget and does not cap the attempts: 2500 nodes give shares of 2 and so up to
    // 1250 attempts.
    static constexpr size_t kAttempts = 1000;

    FreeTileIndex index;
    size_t nodeBudget;
    size_t attemptNodes = 0;
    size_t attemptBudget = 0;
    int noiseScale = 0;
    // The fixed seed makes a search on the same board and budget repeat exactly.
    std::mt19937 tieBreaker{12345};
    size_t words = 0;
    std::vector<uint64_t> below;
    std::vector<int> holds;
    std::unordered_set<std::vector<uint64_t>, StateHash> dead;
};

} // namespace

// `copies` is declared first because Search works on those tiles and must be gone before them.
// `order` comes back empty unless the status is SOLVED, as failed branches take their pairs off
// again.
BoardSolver::Result BoardSolver::Solve(std::span<Tile* const> tiles, size_t nodeBudget) {
    Copies copies(tiles);
    Search search(copies.tiles, nodeBudget);
    Result result;
    std::vector<std::pair<size_t, size_t>> order;
    result.status = search.Run(order);
    result.nodes = search.nodes;
    for (const auto& [a, c] : order) {
        result.order.emplace_back(copies.source[a], copies.source[c]);
    }
    return result;
}

std::string BoardSolver::Replay(std::span<Tile* const> tiles, const std::vector<std::pair<size_t, size_t>>& order) {
    Copies copies(tiles);
    // Indexed like the caller's list; off-board tiles stay null here, so an order that names one
    // is refused below.
    std::vector<Tile*> byInput(tiles.size(), nullptr);
    for (size_t k = 0; k < copies.tiles.size(); ++k) {
        byInput[copies.source[k]] = copies.tiles[k];
    }
    auto settle = [&copies]() {
        // The rules engine's evaluation: free states by TileUtil, each free bird collected at once.
        bool again = true;
        while (again) {
            again = false;
            for (Tile* tile : copies.tiles) {
                if (IsMatched(*tile)) {
                    continue;
                }
                tile->SetMatchable(TileUtil::IsTileMatchable(copies.tiles, *tile));
                if (tile->Type() == Tile::TileType::BABYBIRD && tile->State() == Tile::TileState::MATCHABLE) {
                    tile->Match();
                    // Tiles checked earlier in this pass were judged with the bird still on the
                    // board, so all are evaluated again.
                    again = true;
                }
            }
        }
    };
    settle();
    for (size_t step = 0; step < order.size(); ++step) {
        const auto [a, c] = order[step];
        Tile* first = a < byInput.size() ? byInput[a] : nullptr;
        Tile* second = c < byInput.size() ? byInput[c] : nullptr;
        if (first == nullptr || second == nullptr || first == second) {
            return "step " + std::to_string(step) + " names a tile that is not on the board";
        }
        if (!TileUtil::IsTwoTileMatchable(*first, *second)) {
            return "step " + std::to_string(step) + ": tiles " + std::to_string(a) + " and " + std::to_string(c) +
                   " are not a free pair";
        }
        first->Match();
        second->Match();
        settle();
    }
    for (size_t k = 0; k < copies.tiles.size(); ++k) {
        if (!IsMatched(*copies.tiles[k])) {
            return "tile " + std::to_string(copies.source[k]) + " is left on the board";
        }
    }
    return {};
}
