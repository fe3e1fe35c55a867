#pragma once
// A player of the level that the play scene runs, who plays it to a win by tapping as a finger would: every tap
// goes through the engine's input at a screen point where the tapped object is the one a tap reaches (a higher tile
// beside it or a pair flying off may lie over its middle).
//
// It takes pairs in a clearing order that BoardSolver finds for the tiles left, so that no deal sticks halfway, and
// solves again whenever the board has changed under the order (a shuffle dealt new faces, a bomb or a lesson took
// tiles). Before each pair it waits until the board takes taps (the entry, a shuffle or a bomb over, no popup open)
// and both tiles stand at rest. A tile's tap is aimed at the end of a frame, at the tiles where that frame leaves
// them, since the tap reaches the board at the start of the next frame: aimed earlier in the frame, it could miss
// its tile when a tile dropping in or the zooming board moves in the frame's animation step. The lessons of pack 0
// are answered as a player answers them: the curtain when its step waits for a tap, the holes over the tiles the
// step points at, the booster copy it points at.
//
// What follows the win (the ribbon, the clear popup) is the caller's. A component: Play runs it on the host object,
// which must stay active while it plays.
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider;
class GameObject;
} // namespace engine

class RiZadezad;
class Tile;
class TileUI;
class VoPlaySceneHandler;
class VoUIController;

class TapPlayer : public engine::Behaviour {
public:
    // How long the player waits for one thing (the level's start, a tile at rest or showing, the board after a
    // shuffle, a lesson's next step) before it gives up: twenty seconds of the fixed headless step.
    static constexpr int kMaxWaitFrames = 600;
    // Taps on one lesson step that it may take without answering it.
    static constexpr int kMaxTapsOnALessonStep = 6;

    // Starts playing the level that `play` runs; the returned routine ends with the win or when the player gives up.
    engine::Coroutine Play(VoPlaySceneHandler& play);
    // Seconds of game time the player waits after each pair it takes (0 by default: the next pair at once). A
    // pause longer than a combo's refill lets the combo run dry between pairs: a slow player's pace.
    void SetPairPause(float seconds) { pairPause = seconds; }
    static constexpr float kPauseStep = 0.1f;
    bool Won() const { return won; }
    // Why the player stopped short of a win; empty while it plays and after a win.
    const std::string& Problem() const { return problem; }
    // The player stopped because the tiles left have no clearing order; a shuffle may give them one.
    bool Unsolved() const { return unsolved; }
    int PairsTaken() const { return pairsTaken; }

    // A screen point at which a tap reaches `collider` itself, probed over its box; none when nothing of it shows.
    static std::optional<engine::Vector2> ShownPoint(const engine::BoxCollider& collider);
    // A finger down and up at a shown point of the object's collider, taking effect in the next frame; false (and
    // no tap) when the object has no collider or nothing of it shows.
    static bool Tap(engine::GameObject* object);

private:
    engine::Routine Run();
    // The next tap of the lesson step that waits for one; false when none was made.
    bool AnswerLesson();
    // The board takes no tap now; *what says what it waits for.
    bool BoardBusy(std::string* what) const;
    bool PlanHolds() const;
    bool Solve();
    engine::Routine TakePair(Tile* first, Tile* second);
    engine::Routine TapTile(TileUI* view);
    // The level this player was started on still runs in the play scene.
    bool Attached() const;
    bool Playing() const;
    void Fail(const std::string& why);
    std::string PairsSoFar() const;

    engine::Ref<VoPlaySceneHandler> scene;
    engine::Ref<VoUIController> board;
    RiZadezad* rules = nullptr; // the level's rules, owned by the play scene; checked through Attached
    float pairPause = 0.0f;
    bool won = false;
    bool unsolved = false;
    std::string problem;
    int pairsTaken = 0;

    // The clearing order, the faces it was found for and the tiles it has taken so far.
    std::vector<std::pair<Tile*, Tile*>> plan;
    std::size_t planStep = 0;
    std::vector<std::pair<const Tile*, int>> faces;
    std::unordered_set<const Tile*> taken;

    // The lesson step last tapped (lesson, step) and the taps made on it.
    std::pair<int, int> lessonStep{-1, -1};
    int lessonTaps = 0;
};
