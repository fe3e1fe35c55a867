#pragma once
// The forward simulation shared by the deal generator and the shuffle. It plays a board forwards on private
// copies of its tiles: repeatedly two free placeholder copies (face 0) receive a pair of faces and leave,
// then one evaluation takes off what the rules would take off at once (free baby birds; free gold copies and
// free fixed-face copies in pairs, as in play). A position with exactly one free placeholder can never be
// paired, so that step is undone together with at least one recorded step; a position with fewer than two
// free placeholders starts the simulation over. Every recorded pair was free at its step, so the copies can
// be cleared in the order of the simulation.
//
// What differs between its users sits behind IDealer: which two copies are taken and which faces they get.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "board_rules/FreeTileIndex.h"
#include "board_rules/Tile.h"

class DealSimulation {
public:
    // One dealt pair of the simulation, with the copies that its evaluation took off the board.
    struct Step {
        Tile* first = nullptr;
        Tile* second = nullptr;
        std::vector<Tile*> removed;
    };

    enum class CopyKind { PLACEHOLDER, FIXED, GOLD, BABYBIRD };
    // A gold or bird copy by its kind; otherwise a placeholder when it was copied with face 0, else fixed.
    static CopyKind KindOfCopy(const Tile& copy);

    class IDealer {
    public:
        virtual ~IDealer() = default;
        // Two different copies of `free` (two or more entries) for the next pair. `retry` is true when a
        // pair chosen at this depth has already led to a dead end. May spend budget with SpendStep().
        virtual std::pair<Tile*, Tile*> Choose(std::span<Tile* const> free, bool retry) = 0;
        // Gives the two copies the faces of the pair at `depth` (the number of pairs recorded before it).
        virtual void Deal(Tile& first, Tile& second, int depth) = 0;
        // Takes back what Deal gave at `depth`; called newest first, before the copies are reset.
        virtual void Undeal(Tile& first, Tile& second, int depth) = 0;
        // Every recorded pair was taken back because the position left fewer than two free placeholders.
        virtual void OnStartOver() = 0;
    };

    // The copies must keep their cells and layers for the life of the simulation; `maxSteps` bounds the
    // dealt pairs, undos and start-overs together.
    DealSimulation(std::span<Tile* const> copies, int maxSteps);

    // One evaluation of the copies; returns the copies it took off.
    std::vector<Tile*> Evaluate();
    // Runs from the first evaluation until every placeholder copy but an odd one out is dealt. False when it
    // gave up (budget spent, or a start position without two free placeholders): the recorded pairs then
    // stay dealt and every other placeholder copy is reset to face 0.
    bool Run(IDealer& dealer);
    // Takes one step of the budget; false once it is spent.
    bool SpendStep() { return --budget >= 0; }
    int StepsUsed() const { return maxSteps - (budget > 0 ? budget : 0); }

    const std::vector<Tile*>& Copies() const { return copies; }
    const std::vector<Tile*>& Placeholders() const { return placeholders; }
    const std::vector<Step>& Recorded() const { return steps; }
    // The free placeholder copies, in copy order.
    std::vector<Tile*> FreePlaceholders() const;

private:
    void ResetAll();
    void UndoStep(IDealer& dealer);

    std::vector<Tile*> copies;
    std::vector<Tile*> placeholders;
    FreeTileIndex index;
    std::vector<Step> steps;
    std::vector<Tile*> baseRemoved;
    // Depths at which a chosen pair led to a dead end since the depth was last reached afresh.
    std::vector<bool> deadEndAt;
    int maxSteps;
    int budget;
};
