#pragma once
// The playhead shared by value tweens and sequences: delay, loops, start, update and completion callbacks,
// ids, the bound target and the objects whose destruction ends the tween. Game code uses the handles
// (Tweener, Sequence) and the Tweens registry; this is their common inside.
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenTarget.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// How a tween with several loops plays them: each from the start, or forwards and backwards in turn.
enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenCore {
public:
    using Id = std::variant<std::monostate, int, std::string>;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings ----
    // Negative values count as 0.
    void SetDuration(double seconds) { duration_ = seconds > 0.0 ? seconds : 0.0; }
    double Duration() const { return duration_; }
    void SetDelay(double seconds) { delay_ = seconds > 0.0 ? seconds : 0.0; }
    // Below 0: endless; 0 counts as 1.
    void SetLoops(int loops, LoopType type) {
        loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        loopType_ = type;
    }
    bool IsEndless() const { return loops_ < 0 && duration_ > 0.0; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetId(Id id) { id_ = std::move(id); }
    bool HasId(int id) const { return std::holds_alternative<int>(id_) && std::get<int>(id_) == id; }
    bool HasId(std::string_view id) const {
        return std::holds_alternative<std::string>(id_) && std::get<std::string>(id_) == id;
    }
    void SetTarget(const TweenTarget& target);
    const void* TargetKey() const { return targetKey_; }
    // The tween ends silently once this object (or token owner) is gone.
    void AddLink(const std::shared_ptr<ObjectSlot>& slot);
    void SetOnStart(Delegate<> callback) { onStart_ = std::move(callback); }
    void SetOnUpdate(Delegate<> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(Delegate<> callback) { onComplete_ = std::move(callback); }

    // ---- state ----
    bool IsKilled() const { return killed_; }
    bool IsStarted() const { return started_; }
    // Never moved yet (not even through part of its delay).
    bool IsFresh() const { return !started_ && elapsed_ <= 0.0; }
    bool IsCompleted() const { return completed_; }
    // Inside a sequence: the sequence moves it, and it is never removed on completion by itself.
    bool IsNested() const { return nested_; }
    void SetNested() { nested_ = true; }
    // Delay plus every loop (endless: infinity).
    double TotalDuration() const;
    // False once a watched object, the target or a callback's owner, has been destroyed.
    virtual bool LinksAlive() const;

    // ---- playing ----
    // Moves the playhead on by `seconds` (nothing for 0 or less).
    void Advance(double seconds);
    // Moves the playhead to local time `t` (the delay included). Moving forwards renders, fires the callbacks
    // passed (when `fire`) and may complete; moving backwards only renders (a sequence rewinding or playing
    // backwards). A tween whose watched objects are gone is killed instead, without touching them. A move
    // asked from inside its own callbacks is ignored.
    void Goto(double t, bool fire);
    // Ends now as if its time had run out: the end is rendered and the completion runs. An endless tween ends
    // its current pass. Asked from inside one of its own callbacks, it happens once that callback's move is
    // over, so every callback of a sequence still runs once, in order.
    void CompleteNow();
    // CompleteNow, then Kill (both deferred in the same way when asked from its own callbacks).
    void CompleteAndKill();
    // Stops it for good; nothing of it runs any more.
    void Kill();
    // Drops callbacks and held tweens once nothing can run them, which also ends any cycle through handles
    // captured in callbacks. The registry calls it for killed tweens outside every update.
    virtual void Release();

protected:
    TweenCore() = default;
    // Renders the pass-local time `to` after `from` was the last one rendered. A forward span fires (when
    // `fire`) what it passes, from `from` itself when `includeStart` (a pass begins).
    virtual void RenderSpan(double from, double to, bool includeStart, bool fire) = 0;
    virtual void OnKill() {}
    // Invokes a callback unless firing is off; a callback whose owner is gone is skipped.
    static void Fire(const Delegate<>& callback, bool fire);
    // True once a callback has killed it: the move in progress stops.
    bool Interrupted() const { return killed_; }
    static bool Dead(const Delegate<>& callback) { return !callback.IsEmpty() && !callback.IsAlive(); }

private:
    void Move(double t, bool fire);
    void Finish();
    void Settle();
    void Render(double position, bool includeStart, bool fire);
    void Rewind(double t);

    double duration_ = 0.0;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool autoKill_ = true;
    Id id_;
    const void* targetKey_ = nullptr;
    std::vector<std::shared_ptr<ObjectSlot>> links_;
    Delegate<> onStart_;
    Delegate<> onUpdate_;
    Delegate<> onComplete_;

    double elapsed_ = 0.0; // local time, delay included
    double passPos_ = 0.0; // last pass-local time rendered
    bool moving_ = false;  // inside Goto or CompleteNow: its own callbacks may be running
    bool pendingComplete_ = false;
    bool pendingKill_ = false;
    bool killed_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool nested_ = false;
};

} // namespace detail
} // namespace engine
