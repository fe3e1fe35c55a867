/*
 * Plays a running level by feeding touches to the input system, as a player's finger would. A
 * coroutine loop watches the rules' state, waits while the board cannot take taps, answers the
 * tutorial's steps first and otherwise follows a clearing order from the solver, pair by pair. The
 * order is worked out anew whenever the board no longer matches it. Each wait can outlast the
 * level or a tile's view, so state is checked again after a wait, and the run ends with either won
 * set or a text in problem.
 */
#include "app/TapPlayer.h"

#include <cmath>

#include "board_rules/RiZadezad.h"
#include "board_rules/Tile.h"
#include "board_rules/solver/BoardSolver.h"
#include "board_view/TileUI.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "play/VoPlaySceneHandler.h"
#include "scene_framework/VoScene.h"

namespace {

using GameState = RiZadezad::GameState;
using Lesson = VoTutorialManager;

// Frames for a tap to reach the board and be answered: it takes effect in the next frame's input phase.
constexpr int kFramesForATap = 10;
// Where over a collider's box a tap is tried, as shares of its size from the centre: the middle first.
constexpr float kProbes[] = {0.0f, 0.15f, -0.15f, 0.3f, -0.3f, 0.4f, -0.4f};

const char* StateName(GameState state) {
    switch (state) {
    case GameState::READY:
        return "READY";
    case GameState::PLAY:
        return "PLAY";
    case GameState::PAUSE:
        return "PAUSE";
    case GameState::WIN:
        return "WIN";
    case GameState::STUCK:
        return "STUCK";
    case GameState::TIMEOVER:
        return "TIMEOVER";
    case GameState::LOSE:
        return "LOSE";
    case GameState::FAIL:
        return "FAIL";
    }
    // Answers for a value that none of the cases lists.
    return "unknown";
}

std::string Where(const Tile& tile) {
    const TilePos pos = RiZadezad::GetTilePos(tile);
    return "(" + std::to_string(static_cast<int>(pos.x)) + ", " + std::to_string(static_cast<int>(pos.y)) + ", " +
           std::to_string(static_cast<int>(pos.z)) + ")";
}

// The view stands at its resting place: the tiles drop in at the start, fly up and down in a shuffle and wobble
// when tapped while blocked.
bool AtRest(const TileUI* view) {
    const engine::Vector3 at = view->transform()->localPosition();
    const engine::Vector3 rest = view->originLocalPos;
    // Depth is left out of the comparison, and the tolerance absorbs rounding at the end of a
    // movement.
    return std::fabs(at.x - rest.x) < 1e-3f && std::fabs(at.y - rest.y) < 1e-3f;
}

} // namespace

// Clears everything an earlier run left behind before starting the loop. The scene and the board
// are held as references that can turn null, while rules is a bare pointer that Attached must
// vouch for before it is used.
engine::Coroutine TapPlayer::Play(VoPlaySceneHandler& play) {
    scene = &play;
    board = play.controller.Get();
    rules = play.mahjong.get();
    won = false;
    unsolved = false;
    problem.clear();
    pairsTaken = 0;
    plan.clear();
    planStep = 0;
    faces.clear();
    taken.clear();
    // No real step has this pair of numbers, so the first lesson step met counts as new and resets
    // the tap count.
    lessonStep = {-1, -1};
    lessonTaps = 0;
    return StartCoroutine(Run());
}

// Finds a screen point where a tap would really land on this collider. It tries a 7 by 7 grid of
// points, a whole row before the next height, and accepts the first that is on screen and where
// the tap router answers with this very collider; one covered by another collider is rejected. A
// box 2 wide is probed at x = 0, 0.3, -0.3, 0.6 and so on from its centre, so the outer tenth at
// each side is never tried.
std::optional<engine::Vector2> TapPlayer::ShownPoint(const engine::BoxCollider& collider) {
    engine::Camera* camera = VoScene::FindCameraForObject(collider.gameObject());
    if (camera == nullptr)
        return std::nullopt;
    const engine::Vector3 size = collider.size();
    const engine::Vector3 centre = collider.center();
    for (const float fy : kProbes) {
        for (const float fx : kProbes) {
            const engine::Vector3 local{centre.x + fx * size.x, centre.y + fy * size.y, centre.z};
            const engine::Vector3 point = camera->WorldToScreenPoint(collider.transform()->TransformPoint(local));
            const bool onScreen = point.x >= 0.0f && point.y >= 0.0f &&
                                  point.x < static_cast<float>(engine::Screen::width()) &&
                                  point.y < static_cast<float>(engine::Screen::height());
            if (onScreen && engine::TapRouter::ColliderAt({point.x, point.y}) == &collider)
                return engine::Vector2{point.x, point.y};
        }
    }
    return std::nullopt;
}

// False means that nothing was fed: there is no object, no collider or no uncovered point. True
// only says that the touch was sent, not that anything answered it.
bool TapPlayer::Tap(engine::GameObject* object) {
    const engine::BoxCollider* collider = object != nullptr ? object->GetComponent<engine::BoxCollider>() : nullptr;
    const std::optional<engine::Vector2> point = collider != nullptr ? ShownPoint(*collider) : std::nullopt;
    if (!point)
        return false;
    engine::Input::FeedTouch(0, *point, engine::PointerPhase::Down);
    engine::Input::FeedTouch(0, *point, engine::PointerPhase::Up);
    return true;
}

// The rules pointer is compared with the one the scene holds now and not followed, so a level that
// was replaced or left is noticed without touching freed rules.
bool TapPlayer::Attached() const {
    const VoPlaySceneHandler* play = scene.Get();
    return play != nullptr && rules != nullptr && play->mahjong.get() == rules && board.Get() != nullptr;
}

// False during a pause as well, so a tap sequence under way gives up and Run picks the play up
// again later.
bool TapPlayer::Playing() const {
    return Attached() && rules->State() == GameState::PLAY;
}

// Keeps the first reason, since later ones tend to be its consequences.
void TapPlayer::Fail(const std::string& why) {
    if (problem.empty())
        problem = why;
}

std::string TapPlayer::PairsSoFar() const {
    return std::to_string(pairsTaken) + (pairsTaken == 1 ? " pair" : " pairs");
}

// Each pass looks at the level afresh and makes at most one move, a lesson tap or a pair, before
// giving up the frame. READY and PAUSE are waited out, WIN ends the run as won, and the remaining
// states end it as failed.
engine::Routine TapPlayer::Run() {
    int idle = 0;
    std::string waitingFor = "the level to start";
    for (;;) {
        if (!Attached()) {
            Fail("the level was left after " + PairsSoFar());
            co_return;
        }
        const GameState state = rules->State();
        if (state == GameState::WIN) {
            won = true;
            co_return;
        }
        if (state != GameState::PLAY && state != GameState::PAUSE && state != GameState::READY) {
            Fail("the level ended in the state " + std::string(StateName(state)) + " after " + PairsSoFar());
            co_return;
        }
        // idle counts passes in a row without a move, so the limit applies to a single standstill
        // and not to the whole level.
        if (idle > kMaxWaitFrames) {
            Fail("waited " + std::to_string(kMaxWaitFrames) + " frames in vain for " + waitingFor + " after " +
                 PairsSoFar());
            co_return;
        }
        bool tapped = false;
        // BoardBusy writes waitingFor only when it answers true, so a timeout names the latest
        // thing that held the play up.
        if (state == GameState::PLAY && !BoardBusy(&waitingFor)) {
            tapped = AnswerLesson();
            if (!problem.empty())
                co_return;
            // While a lesson is going on or its blocker is up, the solver's pairs must wait, even
            // if there was nothing to tap for the lesson in this pass.
            const bool lessonHolds = Lesson::State() == Lesson::TutorialState::ONGOING ||
                                     (board->tutorialBlocker.Get() != nullptr && board->tutorialBlocker->activeSelf());
            if (!tapped && lessonHolds) {
                waitingFor = "the lesson's next step";
            } else if (!tapped) {
                // Solve has already recorded the reason when it fails, so the run can simply end.
                if (!PlanHolds() && !Solve())
                    co_return;
                if (planStep < plan.size()) {
                    // The pair is copied out of the plan, because TakePair advances planStep. It
                    // may also return without a problem and without having taken the pair; the
                    // next pass then judges the board anew.
                    const auto [first, second] = plan[planStep];
                    co_await TakePair(first, second);
                    if (!problem.empty())
                        co_return;
                    // The pause ends early once the level is over, so what follows the win is not missed.
                    for (float waited = 0.0f; waited < pairPause && Attached() && rules->State() == GameState::PLAY;
                         waited += kPauseStep)
                        co_await engine::WaitForSeconds(kPauseStep);
                    tapped = true;
                } else {
                    // Reached when a fresh search succeeded with an empty order: no pair is left
                    // to tap, but the rules have not yet announced the win.
                    waitingFor = "the last tiles to go";
                }
            }
        }
        idle = tapped ? 0 : idle + 1;
        co_await engine::NextFrame();
    }
}

// Follows board and rules without testing them, so it may be called only right after Attached has
// held, with no wait in between.
bool TapPlayer::BoardBusy(std::string* what) const {
    if (VoScene::IsPopupOpen() || VoScene::IsPopupClosing()) {
        const engine::GameObject* top = VoScene::CurrentPopup();
        *what = "the popup " + (top != nullptr ? top->name() : std::string("on top")) + " to close";
        return true;
    }
    if (board->isEnterAnimationOn || (board->blocker.Get() != nullptr && board->blocker->activeSelf())) {
        *what = "the board to take taps";
        return true;
    }
    if (rules->IsShuffleOn() || rules->IsBombOn()) {
        *what = "the shuffle or the bomb to end";
        return true;
    }
    return false;
}

// Answers true only when a touch was fed. False covers no lesson, a step still loading or already
// satisfied, a target not yet visible, and a recorded failure, which is why Run looks at problem
// straight after the call.
bool TapPlayer::AnswerLesson() {
    VoTutorialManager* lesson = VoTutorialManager::Instance();
    if (lesson == nullptr || Lesson::State() != Lesson::TutorialState::ONGOING || lesson->IsStepOnLoading() ||
        lesson->IsTargetSatisfied())
        return false;
    const Lesson::Step* step = lesson->CurrentStepData();
    if (step == nullptr)
        return false;
    const std::pair<int, int> at{lesson->TutorialIndex(), lesson->CurrentStep()};
    // Taps are counted per step; moving on to another step or another lesson starts the count
    // again.
    if (at != lessonStep) {
        lessonStep = at;
        lessonTaps = 0;
    }
    engine::GameObject* target = nullptr;
    if (step->Type == Lesson::kInfoStep) {
        target = lesson->curtain.Get();
    } else if (step->IsTargetTutorial()) {
        // The holes in the order of the step's cells; a tapped hole's cell is marked until its pair goes.
        for (std::size_t i = 0; i < step->MaskPos.size() && i < step->targetSelected.size(); ++i) {
            if (!step->targetSelected[i] && i < lesson->maskObjects.size()) {
                target = lesson->maskObjects[i].Get();
                break;
            }
        }
    } else if (step->IsItemTutorial()) {
        // The copy stays up after its tap, and a second tap would use the booster again.
        const auto type = static_cast<std::size_t>(step->Type);
        if (lessonTaps == 0 && type < lesson->items.size())
            target = lesson->items[type].Get();
    }
    if (target == nullptr || !target->activeInHierarchy())
        return false;
    // A target that keeps accepting taps without the lesson moving on would otherwise reset the
    // idle count for ever, and the run would not end.
    if (lessonTaps >= kMaxTapsOnALessonStep) {
        Fail("step " + std::to_string(at.second) + " of the lesson " + std::to_string(at.first) + " took " +
             std::to_string(lessonTaps) + " taps without an answer");
        return false;
    }
    if (!Tap(target))
        return false;
    ++lessonTaps;
    return true;
}

// Also false for an empty or used-up plan, which makes Run search at the start and after the last
// planned pair. Otherwise each tile of the plan must still be explained: a matched one was taken
// by this player or is a BABYBIRD, and an unmatched one still shows the face noted when the plan
// was made.
bool TapPlayer::PlanHolds() const {
    if (planStep >= plan.size())
        return false;
    // A shuffle deals new faces; a bomb, a lesson's pair or a freed bird takes tiles outside the order (birds go
    // in between as the order expects).
    for (const auto& [tile, face] : faces) {
        if (tile->State() == Tile::TileState::MATCHED) {
            if (taken.count(tile) == 0 && tile->Type() != Tile::TileType::BABYBIRD)
                return false;
        } else if (tile->ImageIndex() != face) {
            return false;
        }
    }
    return true;
}

bool TapPlayer::Solve() {
    std::vector<Tile*> left;
    // Tiles already matched and tiles with a negative layer index are kept out of the search.
    for (Tile* tile : rules->Tiles())
        if (tile->State() != Tile::TileState::MATCHED && tile->LayerIndex() >= 0)
            left.push_back(tile);
    const BoardSolver::Result solved = BoardSolver::Solve(left);
    if (solved.status != BoardSolver::Status::SOLVED) {
        // Set both when the search proves that no order exists and when it runs out of budget; the
        // problem text tells the two apart.
        unsolved = true;
        Fail("the " + std::to_string(left.size()) + " tiles left after " + PairsSoFar() +
             (solved.status == BoardSolver::Status::UNSOLVABLE ? " cannot be cleared"
                                                               : " have no clearing order within the search's budget"));
        return false;
    }
    plan.clear();
    // The solver answers with positions in left, so an entry (0, 3) becomes the tiles left[0] and
    // left[3].
    for (const auto& [a, b] : solved.order)
        plan.emplace_back(left[a], left[b]);
    planStep = 0;
    // The snapshot of faces and the set of taken tiles belong to this plan alone, so both are
    // renewed together with it.
    faces.clear();
    for (const Tile* tile : left)
        faces.emplace_back(tile, tile->ImageIndex());
    taken.clear();
    return true;
}

// Taps both tiles of a pair and returns once the rules report the first as matched. Every wait is
// followed by a check that the level and the views are still there. Leaving early without a
// problem keeps planStep where it was, so the same pair is tried again if the plan still holds.
engine::Routine TapPlayer::TakePair(Tile* a, Tile* b) {
    const engine::Ref<TileUI> first = board->GetTileByPos(RiZadezad::GetTilePos(*a));
    const engine::Ref<TileUI> second = board->GetTileByPos(RiZadezad::GetTilePos(*b));
    if (first.Get() == nullptr || second.Get() == nullptr) {
        Fail("the pair at " + Where(*a) + " and " + Where(*b) + " has no tile view");
        co_return;
    }
    // A tile that is still moving could slide away from the point chosen for the tap.
    for (int waited = 0; !(AtRest(first.Get()) && AtRest(second.Get())); ++waited) {
        if (waited > kMaxWaitFrames) {
            Fail("the tiles at " + Where(*a) + " and " + Where(*b) + " did not come to rest");
            co_return;
        }
        co_await engine::NextFrame();
        if (!Playing() || first.Get() == nullptr || second.Get() == nullptr)
            co_return;
    }
    // A tile still selected from before would pair with the first tap: a tap on it lets it go.
    if (TileUI* selected = board->selectedTile.Get(); selected != nullptr && selected != first.Get()) {
        co_await TapTile(selected);
        if (!problem.empty() || !Playing())
            co_return;
    }
    co_await TapTile(first.Get());
    if (!problem.empty() || !Playing())
        co_return;
    // The second tap may go out only once the board shows the first tile as selected, as the two
    // would not count as a pair otherwise.
    for (int waited = 0; board->selectedTile.Get() != first.Get(); ++waited) {
        if (waited > kFramesForATap) {
            Fail("a tap on the free tile at " + Where(*a) + " did not select it");
            co_return;
        }
        co_await engine::NextFrame();
        if (!Playing() || first.Get() == nullptr)
            co_return;
    }
    co_await TapTile(second.Get());
    // Playing is not asked here, and the loop below asks only for Attached: this tap may take the
    // last pair, and the state then leaves PLAY although the pair was taken properly.
    if (!problem.empty())
        co_return;
    for (int waited = 0; a->State() != Tile::TileState::MATCHED; ++waited) {
        if (waited > kFramesForATap) {
            Fail("taps on the free pair at " + Where(*a) + " and " + Where(*b) + " did not take it");
            co_return;
        }
        co_await engine::NextFrame();
        if (!Attached())
            co_return;
    }
    // PlanHolds accepts matched tiles only if they are listed here, so both go in before the step
    // advances.
    taken.insert(a);
    taken.insert(b);
    ++planStep;
    ++pairsTaken;
}

// Taps one tile as soon as some part of it is uncovered, looking again each frame because other
// tiles or popups may hide it for a while.
engine::Routine TapPlayer::TapTile(TileUI* tile) {
    // The reference replaces the bare pointer from here on, since the view may be destroyed during
    // the waits.
    const engine::Ref<TileUI> view = tile;
    for (int waited = 0;; ++waited) {
        // Nothing moves between the end of a frame and the next frame's input step, which takes the tap.
        co_await engine::WaitForEndOfFrame();
        if (!Playing())
            co_return;
        engine::BoxCollider* own = view.Get() != nullptr ? view->boxCollider.Get() : nullptr;
        if (own == nullptr) {
            Fail("a tile view has no collider to tap");
            co_return;
        }
        if (const std::optional<engine::Vector2> point = ShownPoint(*own)) {
            engine::Input::FeedTouch(0, *point, engine::PointerPhase::Down);
            engine::Input::FeedTouch(0, *point, engine::PointerPhase::Up);
            break;
        }
        if (waited > kMaxWaitFrames) {
            Fail("no part of the free tile at " + (view->BoundTile() != nullptr ? Where(*view->BoundTile()) : "?") +
                 " shows");
            co_return;
        }
        co_await engine::NextFrame();
        if (!Playing())
            co_return;
    }
    // The touch is taken in the next frame's input phase; the second frame lets the caller read
    // the board after that frame has run.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}
