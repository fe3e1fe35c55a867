/*
 * Builds value tweens as closures over their target and keeps them in one registry that a frame
 * hook advances. A factory checks its arguments, Make wraps the closure in a core, and Play
 * registers it and returns the handle; bad arguments give an empty handle and register nothing.
 * Update and Affect raise a shared counter while callbacks may run, and Sweep releases ended
 * tweens only once that counter is back at zero.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenerCore.h"

#include <cmath>
#include <memory>
#include <utility>

namespace engine {

namespace {

using detail::TweenCore;
using detail::TweenerCore;

struct State {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // Killed by a reset inside an update; released once that update is over.
    std::vector<std::shared_ptr<TweenCore>> pendingRelease;
    // A depth, not a flag: a callback that calls Kill during Update takes it from 1 to 2 and back
    // to 1, so the inner Sweep leaves the release to the outer one.
    int updating = 0;
};

State& GetState() {
    static State state;
    return state;
}

// The engine's animation step; found again by its type, so a fresh engine gets a fresh hook.
struct AnimationStep {
    void operator()() const { Tweens::Update(Time::deltaTime()); }
};

// The hook is recognised by the type stored in its function object, so AnimationStep must be added
// as it is, not wrapped in a lambda.
bool HookInstalled() {
    for (const auto& hook : World::Get().hooks) {
        if (!hook.removed && hook.phase == FramePhase::Animation && hook.hook.target<AnimationStep>() != nullptr) {
            return true;
        }
    }
    return false;
}

// Killed cores are released, nested ones are let go without a release, and the rest stay in their
// order. Inside an update or bulk operation it does nothing, since that caller sweeps when it
// ends.
void Sweep() {
    State& s = GetState();
    if (s.updating > 0) {
        return;
    }
    std::vector<std::shared_ptr<TweenCore>> kept;
    kept.reserve(s.tweens.size());
    std::vector<std::shared_ptr<TweenCore>> dropped = std::move(s.pendingRelease);
    s.pendingRelease.clear();
    for (auto& core : s.tweens) {
        if (core->IsKilled()) {
            dropped.push_back(std::move(core));
        } else if (!core->IsNested()) {
            kept.push_back(std::move(core));
        }
    }
    // The registry is whole again before the first release, because Release destroys captured
    // functions and what they own, and code run by that may come back here.
    s.tweens = std::move(kept);
    for (auto& core : dropped) {
        core->Release();
    }
}

bool Playing(const TweenCore& core) {
    return !core.IsKilled() && !core.IsNested();
}

enum class Op { Kill, CompleteAndKill, Complete };

// Collects the matches first and acts on them second, because a completion callback may add tweens
// or reset the registry, which would break a walk over the live list. The copies in hits also keep
// the cores alive meanwhile.
template <class Match> int Affect(Match match, Op op) {
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& core : GetState().tweens) {
        if (Playing(*core) && match(*core)) {
            hits.push_back(core);
        }
    }
    // Callbacks run below may reset the registry; nothing is released until they are over.
    State& s = GetState();
    ++s.updating;
    int count = 0;
    for (const auto& core : hits) {
        // An earlier completion may have ended it already.
        if (core->IsKilled()) {
            continue;
        }
        switch (op) {
        case Op::Kill:
            core->Kill();
            ++count;
            break;
        case Op::CompleteAndKill:
            core->CompleteAndKill();
            ++count;
            break;
        case Op::Complete:
            // A completed core can still be listed without being killed; it is neither completed
            // again nor counted.
            if (!core->IsCompleted()) {
                core->CompleteNow();
                ++count;
            }
            break;
        }
    }
    --s.updating;
    Sweep();
    return count;
}

using Made = std::shared_ptr<TweenerCore>;

Made Make(float duration, TweenerCore::Apply apply, TweenTarget target) {
    auto core = std::make_shared<TweenerCore>(duration, std::move(apply));
    core->SetTarget(target);
    return core;
}

// Callers answer false with an empty Made, which Play turns into an empty handle.
bool Check(const void* target, const char* what) {
    if (target == nullptr) {
        Log::Error(std::string("Tweens: ") + what);
        return false;
    }
    return true;
}

// Leaving t unlimited lets an ease overshoot: from 0 to 10 at 1.1 gives 11.
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

Color LerpUnclamped(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

// The signed turn from `from` to `to` in degrees, -180 (exclusive) to 180.
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and stays within 360 either way, so one correction is
    // enough. From 350 to 10 is -340, which becomes 20; from 10 to 350 is 340, which becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

enum class Space { Local, World };

Vector3 GetPosition(const Transform* t, Space space) {
    return space == Space::Local ? t->localPosition() : t->position();
}

void SetPosition(Transform* t, Space space, Vector3 p) {
    if (space == Space::Local) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
}

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The closure holds a bare pointer and does not test it. Passing the transform as the target as
// well lets the link check in RenderSpan end the tween before the closure runs on a destroyed one.
Made Move(Transform* transform, Space space, Vector3 to, float duration) {
    if (!Check(transform, "no transform to move")) {
        return {};
    }
    return Make(
        duration,
        [transform, space, to, from = Vector3()](float e, bool first) mutable {
            if (first) {
                from = GetPosition(transform, space);
            }
            SetPosition(transform, space, Vector3::LerpUnclamped(from, to, e));
        },
        transform);
}

Made MoveAxis(Transform* transform, Space space, int axis, float to, float duration) {
    if (!Check(transform, "no transform to move")) {
        return {};
    }
    return Make(
        duration,
        [transform, space, axis, to, from = 0.0f](float e, bool first) mutable {
            // The whole position is read afresh on each render and one axis replaced, so MoveX and
            // MoveY can run together on one transform; a position cached at the start would undo
            // the other tween's work.
            Vector3 p = GetPosition(transform, space);
            if (first) {
                from = Axis(p, axis);
            }
            Axis(p, axis) = LerpUnclamped(from, to, e);
            SetPosition(transform, space, p);
        },
        transform);
}

Made Rotate(Transform* transform, Space space, Vector3 to, float duration) {
    if (!Check(transform, "no transform to rotate")) {
        return {};
    }
    return Make(
        duration,
        [transform, space, to, from = Vector3(), turn = Vector3()](float e, bool first) mutable {
            if (first) {
                from = space == Space::Local ? transform->localEulerAngles() : transform->eulerAngles();
                // Turns are fixed once, per axis. From 350 to 10 the turn is 20, so halfway gives
                // 360 and the end gives 370, the same direction as 10; lerping the raw angles
                // would swing back through 180.
                turn = {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
            }
            Vector3 angles = from + turn * e;
            if (space == Space::Local) {
                transform->SetLocalEulerAngles(angles);
            } else {
                transform->SetEulerAngles(angles);
            }
        },
        transform);
}

// A polyline walked by distance.
class Polyline {
public:
    // Each entry of lengths_ is the distance along the line from the start to the point of the
    // same index, so both lists must grow together. Start (0, 0, 0) with waypoints (3, 0, 0) and
    // (3, 4, 0) gives lengths 0, 3, 7.
    void Build(Vector3 start, const std::vector<Vector3>& waypoints) {
        points_.clear();
        lengths_.clear();
        points_.push_back(start);
        lengths_.push_back(0.0f);
        for (const Vector3& p : waypoints) {
            lengths_.push_back(lengths_.back() + Vector3::Distance(points_.back(), p));
            points_.push_back(p);
        }
    }

    // The point at `progress` of the whole length; beyond either end it runs on along the end segment.
    Vector3 At(float progress) const {
        const float total = lengths_.back();
        // The points coincide, so there is no direction to walk. Past this test at least one
        // segment has length, which the loop for negative distances needs in order to end.
        if (!(total > 0.0f)) {
            return points_.back();
        }
        const float d = progress * total;
        std::size_t i = 1;
        // Skips segments that end at or before d and those of no length, but stops at the last
        // one, so distances beyond the end stay on it.
        while (i + 1 < points_.size() && (lengths_[i] <= d || lengths_[i] == lengths_[i - 1])) {
            ++i;
        }
        // First segment of non-zero length for points before the start.
        if (d < 0.0f) {
            i = 1;
            while (lengths_[i] == lengths_[i - 1]) {
                ++i;
            }
        }
        const float span = lengths_[i] - lengths_[i - 1];
        // Reached when the last waypoint repeats the one before it and d is at the end or beyond;
        // this avoids dividing by zero.
        if (!(span > 0.0f)) {
            return points_[i];
        }
        // With lengths 0, 3, 7 and progress 0.5, d is 3.5, i is 2 and the fraction is 0.5 / 4 =
        // 0.125, giving (3, 0.5, 0).
        return Vector3::LerpUnclamped(points_[i - 1], points_[i], (d - lengths_[i - 1]) / span);
    }

private:
    std::vector<Vector3> points_;
    std::vector<float> lengths_;
};

Made Path(Transform* transform, Space space, std::vector<Vector3> waypoints, float duration) {
    if (!Check(transform, "no transform to move along a path")) {
        return {};
    }
    if (waypoints.empty()) {
        Log::Error("Tweens: a path needs at least one waypoint");
        return {};
    }
    return Make(
        duration,
        [transform, space, waypoints = std::move(waypoints), line = Polyline()](float e, bool first) mutable {
            if (first) {
                // The current position becomes the first point, so the line can only be built once
                // the tween starts; the waypoints hold just the points after it.
                line.Build(GetPosition(transform, space), waypoints);
            }
            SetPosition(transform, space, line.At(e));
        },
        transform);
}

} // namespace

Tweener Tweens::Play(const std::shared_ptr<detail::TweenerCore>& core) {
    if (core == nullptr) {
        return {};
    }
    Register(core);
    return Tweener(core);
}

void Tweens::Register(const std::shared_ptr<detail::TweenCore>& core) {
    if (!HookInstalled()) {
        // The engine was reset: what was made before belongs to the old world.
        Reset();
        Engine::AddHook(FramePhase::Animation, AnimationStep{});
    }
    // Comes after the possible Reset above, which would otherwise kill the new core along with the
    // old ones.
    GetState().tweens.push_back(core);
}

Tweener Tweens::LocalMove(Transform* transform, Vector3 to, float duration) {
    // The engine:: prefix is needed: inside this class a plain Move would find the member
    // Tweens::Move, not the helper above.
    return Play(engine::Move(transform, Space::Local, to, duration));
}

Tweener Tweens::Move(Transform* transform, Vector3 to, float duration) {
    return Play(engine::Move(transform, Space::World, to, duration));
}

Tweener Tweens::LocalMoveX(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::Local, 0, to, duration));
}

Tweener Tweens::LocalMoveY(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::Local, 1, to, duration));
}

Tweener Tweens::LocalMoveZ(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::Local, 2, to, duration));
}

Tweener Tweens::MoveX(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::World, 0, to, duration));
}

Tweener Tweens::MoveY(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::World, 1, to, duration));
}

Tweener Tweens::MoveZ(Transform* transform, float to, float duration) {
    return Play(MoveAxis(transform, Space::World, 2, to, duration));
}

Tweener Tweens::Scale(Transform* transform, Vector3 to, float duration) {
    if (!Check(transform, "no transform to scale")) {
        return {};
    }
    return Play(Make(
        duration,
        [transform, to, from = Vector3()](float e, bool first) mutable {
            if (first) {
                from = transform->localScale();
            }
            transform->SetLocalScale(Vector3::LerpUnclamped(from, to, e));
        },
        transform));
}

Tweener Tweens::LocalRotate(Transform* transform, Vector3 toDegrees, float duration) {
    return Play(engine::Rotate(transform, Space::Local, toDegrees, duration));
}

Tweener Tweens::Rotate(Transform* transform, Vector3 toDegrees, float duration) {
    return Play(engine::Rotate(transform, Space::World, toDegrees, duration));
}

Tweener Tweens::LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration) {
    return Play(engine::Path(transform, Space::Local, std::move(waypoints), duration));
}

Tweener Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration) {
    return Play(engine::Path(transform, Space::World, std::move(waypoints), duration));
}

Tweener Tweens::ColorTo(IColorTarget* target, Color to, float duration) {
    if (!Check(target, "no colour target")) {
        return {};
    }
    return Play(Make(
        duration,
        [target, to, from = Color()](float e, bool first) mutable {
            if (first) {
                from = target->GetColor();
            }
            target->SetColor(LerpUnclamped(from, to, e));
        },
        TweenTarget(target)));
}

Tweener Tweens::Fade(IColorTarget* target, float toAlpha, float duration) {
    if (!Check(target, "no colour target to fade")) {
        return {};
    }
    return Play(Make(
        duration,
        [target, toAlpha, from = 0.0f](float e, bool first) mutable {
            Color c = target->GetColor();
            if (first) {
                from = c.a;
            }
            c.a = LerpUnclamped(from, toAlpha, e);
            target->SetColor(c);
        },
        TweenTarget(target)));
}

Tweener Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        Log::Error("Tweens: a value tween needs a getter and a setter");
        return {};
    }
    return Play(Make(
        duration,
        [getter = std::move(getter), setter = std::move(setter), to, from = 0.0f](float e, bool first) mutable {
            if (first) {
                from = getter();
            }
            setter(LerpUnclamped(from, to, e));
        },
        nullptr));
}

Tweener Tweens::DelayedCall(float delay, std::function<void()> callback) {
    return DelayedCall(delay, Delegate<>::Static({}, std::move(callback)));
}

Tweener Tweens::DelayedCall(float delay, Delegate<> callback) {
    // The delay is simply the core's duration: with an empty apply RenderSpan returns at once, and
    // the callback fires as the completion. Attaching it after Play is in time because registering
    // does not advance the tween.
    return Play(Make(delay, nullptr, nullptr)).OnComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Sequence handle(core);
    Register(core);
    return handle;
}

int Tweens::Kill(int id, bool complete) {
    return Affect([id](const TweenCore& c) { return c.HasId(id); }, complete ? Op::CompleteAndKill : Op::Kill);
}

int Tweens::Kill(std::string_view id, bool complete) {
    return Affect([id](const TweenCore& c) { return c.HasId(id); }, complete ? Op::CompleteAndKill : Op::Kill);
}

int Tweens::KillTarget(TweenTarget target, bool complete) {
    // Keeps the key of an unset target from being compared with those of tweens made without a
    // target, such as delayed calls.
    if (!target.IsSet()) {
        return 0;
    }
    return Affect([key = target.Key()](const TweenCore& c) { return c.TargetKey() == key; },
                  complete ? Op::CompleteAndKill : Op::Kill);
}

int Tweens::Complete(int id) {
    return Affect([id](const TweenCore& c) { return c.HasId(id); }, Op::Complete);
}

int Tweens::Complete(std::string_view id) {
    return Affect([id](const TweenCore& c) { return c.HasId(id); }, Op::Complete);
}

int Tweens::CompleteTarget(TweenTarget target) {
    if (!target.IsSet()) {
        return 0;
    }
    return Affect([key = target.Key()](const TweenCore& c) { return c.TargetKey() == key; }, Op::Complete);
}

int Tweens::ActiveCount() {
    int count = 0;
    for (const auto& core : GetState().tweens) {
        // Killed or nested cores may stay listed until the next Sweep, so the size of the list
        // could be too high.
        if (Playing(*core)) {
            ++count;
        }
    }
    return count;
}

void Tweens::Update(float deltaTime) {
    State& s = GetState();
    ++s.updating;
    // Tweens made during this update start at the next one.
    const std::size_t count = s.tweens.size();
    // The size is tested again because a callback may reset the registry and leave the list
    // shorter than count.
    for (std::size_t i = 0; i < count && i < s.tweens.size(); ++i) {
        // Holds its own reference, since a callback may reallocate or empty the list while Advance
        // is still running on this core.
        std::shared_ptr<TweenCore> core = s.tweens[i];
        if (Playing(*core)) {
            core->Advance(deltaTime);
        }
    }
    --s.updating;
    Sweep();
}

// Killed cores go through pendingRelease so that a reset from a callback does not release a core
// whose Advance is still running; the outermost Update or Affect then does it.
void Tweens::Reset() {
    State& s = GetState();
    std::vector<std::shared_ptr<TweenCore>> all = std::move(s.tweens);
    s.tweens.clear();
    for (auto& core : all) {
        core->Kill();
        s.pendingRelease.push_back(std::move(core));
    }
    Sweep();
}

} // namespace engine
