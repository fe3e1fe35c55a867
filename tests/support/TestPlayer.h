#pragma once
// Plays one level of the rules without a screen, as a player with the play scene around them would: it takes
// pairs until the game ends, answers a freed baby bird as the board view does (score and mission), and after
// LOSE continues as the play scene does (one more continue, Shuffle, ResumeGame, CheckGameState). STUCK ends the
// game here: laying out a stuck board belongs to the board view.
//
// Two players: GREEDY asks for a hint before every move and takes the hinted pair; GUIDED takes the pairs of a
// clearing order found by BoardSolver on the tiles left, and solves again after a shuffle.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_rules/IMahjongInterface.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/solver/BoardSolver.h"
#include "tests/support/RecordingMahjongListener.h"

class TestPlayer {
public:
    enum class Strategy { GREEDY, GUIDED };

    struct Outcome {
        // The state the game ended in; PLAY when the player stopped with the game still running.
        RiZadezad::GameState state = RiZadezad::GameState::READY;
        // The state of the first end, before any continue.
        RiZadezad::GameState firstEnd = RiZadezad::GameState::READY;
        int continues = 0;
        int matches = 0;
        // Why the player stopped before an end state or gave up on continuing; empty otherwise.
        std::string problem;
    };

    // Continues after LOSE before the player gives up, so that a game never runs on without end.
    static constexpr int kMaxContinues = 50;
    // What a freed baby bird is worth, as the board view scores it.
    static constexpr int kBabyBirdScore = 100;

    using RulesFactory = std::function<std::unique_ptr<RiZadezad>(IMahjongInterface* listener)>;

    explicit TestPlayer(Strategy strategy, size_t nodeBudget = BoardSolver::kDefaultNodeBudget);

    // Builds the rules through `makeRules` with this player's listener and plays them to an end state.
    Outcome Play(const RulesFactory& makeRules);

    // The rules and the reports of the last game.
    RiZadezad* Rules() const { return rules.get(); }
    const RecordingMahjongListener& Listener() const { return listener; }

private:
    void OnEvent(const RecordingMahjongListener::Event& event);
    // One move; false (with the problem set) when the player cannot make one.
    bool Move(Outcome& outcome);
    bool GreedyMove(Outcome& outcome);
    bool GuidedMove(Outcome& outcome);
    void Continue(Outcome& outcome);

    Strategy strategy;
    size_t nodeBudget;
    RecordingMahjongListener listener;
    std::unique_ptr<RiZadezad> rules;
    // Birds freed while the rules were still being built, before the player could answer them.
    int pendingBirds = 0;
    // The guided player's clearing order of the tiles left, and the next pair of it.
    std::vector<std::pair<Tile*, Tile*>> plan;
    size_t planStep = 0;
};
