#pragma once
// Proves that a dealt board can be cleared: a depth-first search over the real removal rules (pairs of
// free partners, baby birds collected as soon as they are free, gold in pairs) with a memo of dead
// positions and a node budget, and a replay of the found order through TileUtil and the tile states.
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board_rules/Tile.h"

class BoardSolver {
public:
    enum class Status { SOLVED, UNSOLVABLE, BUDGET_REACHED };

    // Positions visited before the search stops and says so (never a hang).
    static constexpr size_t kDefaultNodeBudget = 200000;

    struct Result {
        Status status = Status::UNSOLVABLE;
        // Indices into the given tiles, pair by pair, in clearing order; birds are collected in between.
        std::vector<std::pair<size_t, size_t>> order;
        size_t nodes = 0;
    };

    // Tiles on a negative layer are not on the board and are ignored. The tiles are not changed.
    static Result Solve(std::span<Tile* const> tiles, size_t nodeBudget = kDefaultNodeBudget);

    // Plays the order on fresh copies with TileUtil's rules; empty when the board ends cleared,
    // otherwise the reason it does not.
    static std::string Replay(std::span<Tile* const> tiles, const std::vector<std::pair<size_t, size_t>>& order);
};
