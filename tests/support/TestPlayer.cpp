/*
 * Plays a whole game without a screen, answering the reports of the rules through the listener's
 * hook. Play builds the rules, catches up on birds freed during set-up, then makes one move per
 * turn until the game leaves PLAY or a move fails, continuing after a LOSE up to a limit. A greedy
 * move matches the pair the rules hint at; a guided one follows an order from BoardSolver, kept
 * between moves and dropped when a continue shuffles the faces. Failures end up as text in the
 * outcome's problem.
 */
#include "tests/support/TestPlayer.h"

namespace {

using GameState = RiZadezad::GameState;

std::string Describe(const Tile& tile) {
    return std::to_string(tile.ImageIndex()) + " at " + tile.Ground().ToString() + " layer " +
           std::to_string(tile.LayerIndex());
}

const char* Describe(BoardSolver::Status status) {
    switch (status) {
    case BoardSolver::Status::SOLVED:
        return "solved";
    case BoardSolver::Status::UNSOLVABLE:
        return "cannot be cleared";
    case BoardSolver::Status::BUDGET_REACHED:
        return "not solved within the node budget";
    }
    return "?";
}

} // namespace

TestPlayer::TestPlayer(Strategy playerStrategy, size_t solverBudget)
    : strategy(playerStrategy), nodeBudget(solverBudget) {
    // The hook holds this player's address, so it works only while the object stays where it was
    // built.
    listener.onEvent = [this](const RecordingMahjongListener::Event& event) { OnEvent(event); };
}

void TestPlayer::OnEvent(const RecordingMahjongListener::Event& event) {
    if (event.kind != RecordingMahjongListener::Kind::UPDATE_BABY_BIRD_MISSION) {
        return;
    }
    // Birds freed during set-up arrive before OnSetup, when there are no rules to answer yet.
    if (listener.rules == nullptr) {
        ++pendingBirds;
        return;
    }
    // Runs inside the report of the rules, so any report these calls cause is recorded before the
    // outer call returns.
    listener.rules->UpdateScore(kBabyBirdScore);
    listener.rules->UpdateMission(VoMission::MType::BABYBIRD, 1);
}

TestPlayer::Outcome TestPlayer::Play(const RulesFactory& makeRules) {
    rules.reset();
    listener.Clear();
    // Must be null before the new rules are built: birds reported during set-up are then counted,
    // not sent to the rules just destroyed.
    listener.rules = nullptr;
    pendingBirds = 0;
    plan.clear();
    planStep = 0;

    Outcome outcome;
    rules = makeRules(&listener);
    if (rules == nullptr) {
        outcome.problem = "no rules were built";
        return outcome;
    }
    // Gives the birds counted during set-up the same score and mission step as later ones; two
    // pending birds make two rounds.
    for (; pendingBirds > 0; --pendingBirds) {
        rules->UpdateScore(kBabyBirdScore);
        rules->UpdateMission(VoMission::MType::BABYBIRD, 1);
    }

    // Every move removes a pair, so a game ends within a bounded number of moves between continues.
    for (;;) {
        const GameState state = rules->State();
        // READY stands for "no end seen yet", so only the first state other than PLAY is kept: a
        // game lost, continued and won has firstEnd LOSE and state WIN.
        if (state != GameState::PLAY && outcome.firstEnd == GameState::READY) {
            outcome.firstEnd = state;
        }
        if (state == GameState::LOSE) {
            if (outcome.continues >= kMaxContinues) {
                outcome.problem = "still LOSE after " + std::to_string(outcome.continues) + " continues";
                break;
            }
            Continue(outcome);
            continue;
        }
        if (state != GameState::PLAY || !Move(outcome)) {
            break;
        }
    }
    outcome.state = rules->State();
    // Still unset when a move failed during PLAY; the outcome then shows PLAY for both, next to
    // the problem text.
    if (outcome.firstEnd == GameState::READY) {
        outcome.firstEnd = outcome.state;
    }
    return outcome;
}

bool TestPlayer::Move(Outcome& outcome) {
    return strategy == Strategy::GREEDY ? GreedyMove(outcome) : GuidedMove(outcome);
}

bool TestPlayer::GreedyMove(Outcome& outcome) {
    // Marks where the reports of this hint begin, so that a hint from an earlier move is not taken
    // for it.
    const size_t reported = listener.events.size();
    if (!rules->Hint()) {
        // Without a free pair the rules end the game once asked; a game that goes on is a fault of the rules.
        rules->CheckGameState();
        if (rules->State() != GameState::PLAY) {
            // No pair was removed, but true sends Play round again to handle the new state, such
            // as a LOSE it can continue from.
            return true;
        }
        outcome.problem = "no free pair after " + std::to_string(outcome.matches) + " matches, yet the game goes on";
        return false;
    }
    const RecordingMahjongListener::Event* hint = nullptr;
    for (size_t i = reported; i < listener.events.size(); ++i) {
        if (listener.events[i].kind == RecordingMahjongListener::Kind::USE_HINT) {
            hint = &listener.events[i];
        }
    }
    if (hint == nullptr) {
        outcome.problem = "a hint was given without OnUseHint";
        return false;
    }
    // The board view finds the hinted tiles by their positions.
    auto at = [this](const TilePos& pos) {
        return rules->Item(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z));
    };
    // `hint` points into the event list, which may move as it grows, so both positions are read
    // before Match can add reports.
    Tile* first = at(hint->first);
    Tile* second = at(hint->second);
    if (first == nullptr || second == nullptr || !rules->Match(first, second)) {
        outcome.problem = "the hinted pair after " + std::to_string(outcome.matches) + " matches could not be matched";
        return false;
    }
    ++outcome.matches;
    return true;
}

bool TestPlayer::GuidedMove(Outcome& outcome) {
    // Solves only when no planned pair is left: at the first move, after a continue, or when the
    // plan ran out with the game still in PLAY.
    if (planStep >= plan.size()) {
        std::vector<Tile*> left;
        for (Tile* tile : rules->Tiles()) {
            if (tile->State() != Tile::TileState::MATCHED && tile->LayerIndex() >= 0) {
                left.push_back(tile);
            }
        }
        const BoardSolver::Result solved = BoardSolver::Solve(left, nodeBudget);
        // An empty order counts as a failure even when solved, as there would be no pair to read
        // from the plan below.
        if (solved.status != BoardSolver::Status::SOLVED || solved.order.empty()) {
            outcome.problem = "the " + std::to_string(left.size()) + " tiles left after " +
                              std::to_string(outcome.matches) + " matches: " + Describe(solved.status) + " (" +
                              std::to_string(solved.nodes) + " positions)";
            return false;
        }
        plan.clear();
        planStep = 0;
        for (const auto& [a, b] : solved.order) {
            // The solver answers with indexes into `left`, which ends with this block, so they are
            // turned into tile pointers here: (0, 3) becomes left[0] and left[3].
            plan.emplace_back(left[a], left[b]);
        }
    }
    const auto [first, second] = plan[planStep++];
    if (!rules->Match(first, second)) {
        outcome.problem = "the solver's pair " + Describe(*first) + " and " + Describe(*second) + " after " +
                          std::to_string(outcome.matches) + " matches is not a free pair of the rules";
        return false;
    }
    ++outcome.matches;
    return true;
}

void TestPlayer::Continue(Outcome& outcome) {
    ++outcome.continues;
    // Adds one to the present count, so earlier continues are kept.
    rules->SetHasContinue(rules->HasContinue() + 1);
    rules->Shuffle();
    rules->ResumeGame();
    rules->CheckGameState();
    // New faces: the old clearing order no longer holds.
    plan.clear();
    planStep = 0;
}
