#pragma once
// The tween registry: factories of the tweens the game uses, operations by id and target, and the update
// that moves every playing tween once a frame.
//
// Tweens run in scaled game time: the engine's animation step advances them by Time::deltaTime() every
// frame, so they slow down with the time scale and stand still at 0 (and during an application pause).
// A new tween starts playing at the first update after it is made (a callback, a delay of 0 and a
// duration of 0 included): nothing runs at creation. A duration of 0 (or less) ends at that first update,
// whatever its loops.
//
// Every value tween reads its start value when it starts playing and eases to the given end value with
// Easing::kDefault unless it is given another ease. Transform tweens are bound to their transform, colour
// tweens to their colour target: Tweens::KillTarget(transform) finds them. A tween whose target (or a
// callback's owner) is destroyed is killed silently, without touching it. A colour target that is not an
// engine object cannot be watched; link such a tween to its owner with SetLink.
#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Tweens {
public:
    // ---- transforms ----
    static Tweener LocalMove(Transform* transform, Vector3 to, float duration);
    static Tweener Move(Transform* transform, Vector3 to, float duration);
    // One axis; the other axes keep whatever value they have at each frame.
    static Tweener LocalMoveX(Transform* transform, float to, float duration);
    static Tweener LocalMoveY(Transform* transform, float to, float duration);
    static Tweener LocalMoveZ(Transform* transform, float to, float duration);
    static Tweener MoveX(Transform* transform, float to, float duration);
    static Tweener MoveY(Transform* transform, float to, float duration);
    static Tweener MoveZ(Transform* transform, float to, float duration);
    // The local scale.
    static Tweener Scale(Transform* transform, Vector3 to, float duration);
    // To Euler angles in degrees, each axis the shorter way round from where it starts.
    static Tweener LocalRotate(Transform* transform, Vector3 toDegrees, float duration);
    static Tweener Rotate(Transform* transform, Vector3 toDegrees, float duration);
    // Along straight segments from the start position through each waypoint in turn, at a speed eased over
    // the whole path length (an ease that overshoots runs on along the first or last segment).
    static Tweener LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration);
    static Tweener Path(Transform* transform, std::vector<Vector3> waypoints, float duration);

    // ---- colours ----
    static Tweener ColorTo(IColorTarget* target, Color to, float duration);
    // Only the alpha; red, green and blue stay whatever they are at each frame.
    static Tweener Fade(IColorTarget* target, float toAlpha, float duration);

    // ---- anything else ----
    // A float read through `getter` when it starts and written through `setter` at every frame.
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // Runs `callback` after `delay` seconds of game time (a tween that only takes time).
    static Tweener DelayedCall(float delay, std::function<void()> callback);
    static Tweener DelayedCall(float delay, Delegate<> callback);
    static Sequence NewSequence();

    // ---- by id and target ----
    // Kill the playing tweens (not those inside sequences) with this id or target, completing them first when
    // `complete`; Complete* only complete them. Each returns how many tweens it acted on.
    static int Kill(int id, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillTarget(TweenTarget target, bool complete = false);
    static int Complete(int id);
    static int Complete(std::string_view id);
    // Completes every tween on this object.
    static int CompleteTarget(TweenTarget target);
    // Tweens playing on their own (sequences count once, with what they hold).
    static int ActiveCount();

    // Moves every playing tween on by `deltaTime` seconds. The engine's animation step calls it; tests may
    // drive it directly.
    static void Update(float deltaTime);
    // Kills and forgets every tween without callbacks; for tests. Tweens made before an engine reset are
    // forgotten the same way when the next tween is made.
    static void Reset();

private:
    static Tweener Play(const std::shared_ptr<detail::TweenerCore>& core);
    static void Register(const std::shared_ptr<detail::TweenCore>& core);
};

} // namespace engine
