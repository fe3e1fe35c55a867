#pragma once
// Handles to tweens. A handle is cheap to copy; every copy names the same tween. A handle outlives its
// tween harmlessly: once the tween is killed (or has completed and removed itself) IsActive reads false and
// every operation does nothing. An empty handle (default-made, or returned for bad input) behaves the same.
//
// Settings return the handle itself so they chain:
//     Tweens::LocalMove(t, to, 0.4f).SetEase(Ease::InQuad).SetDelay(0.1f).OnComplete([] { ... });
// Settings are read when the tween starts playing; change them before that.
#include "engine/core/Delegate.h"
#include "engine/core/LifeToken.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTarget.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Tween {
public:
    Tween() = default;

    // Not killed (a completed tween with auto-kill off stays active until it is killed).
    bool IsActive() const { return core_ != nullptr && !core_->IsKilled(); }
    // Stops it where it is, without its completion; with `complete`, it first jumps to its end and completes.
    void Kill(bool complete = false);
    // Jumps to its end and runs its completion (an endless tween ends its current pass).
    void Complete();
    // True when both name the same tween.
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // The tween behind the handle (for sequences and the registry).
    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

// The settings every kind of tween has.
template <class Self> class TweenSetup : public Tween {
public:
    // Seconds of game time before it starts (once, not per loop); the start callback runs after it.
    Self& SetDelay(float seconds) {
        if (core_) {
            core_->SetDelay(seconds);
        }
        return self();
    }
    // `loops` plays in all; -1 (any negative) loops for ever. Yoyo plays every second loop backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) {
            core_->SetLoops(loops, type);
        }
        return self();
    }
    // An int id (such as a component's instance id) or a string id. Ints and strings never match each other.
    Self& SetId(int id) {
        if (core_) {
            core_->SetId(id);
        }
        return self();
    }
    Self& SetId(std::string id) {
        if (core_) {
            core_->SetId(std::move(id));
        }
        return self();
    }
    // Binds it to a target for Tweens::KillTarget and CompleteTarget. An engine object target is watched
    // too: once it is destroyed the tween is killed silently.
    Self& SetTarget(TweenTarget target) {
        if (core_) {
            core_->SetTarget(target);
        }
        return self();
    }
    // Kills it silently once this object, or the owner of this token, is destroyed.
    Self& SetLink(const Object* object) {
        if (core_ && object != nullptr) {
            core_->AddLink(object->Slot());
        }
        return self();
    }
    Self& SetLink(const LifeToken& token) {
        if (core_) {
            core_->AddLink(token.Slot());
        }
        return self();
    }
    // With auto-kill off a completed tween stays (active, at its end) until it is killed.
    Self& SetAutoKill(bool autoKill) {
        if (core_) {
            core_->SetAutoKill(autoKill);
        }
        return self();
    }

    // Callbacks: when it starts playing (after the delay), after every render, and when it completes. A
    // callback bound to an owner (a delegate with a receiver, or an owner object) ends the tween silently
    // once that owner is destroyed. A callback may kill or complete its own tween.
    Self& OnStart(std::function<void()> fn) { return OnStart(Delegate<>::Static({}, std::move(fn))); }
    Self& OnStart(Object* owner, std::function<void()> fn) { return OnStart(Bound(owner, std::move(fn))); }
    Self& OnStart(Delegate<> callback) {
        if (core_) {
            core_->SetOnStart(std::move(callback));
        }
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) { return OnUpdate(Delegate<>::Static({}, std::move(fn))); }
    Self& OnUpdate(Object* owner, std::function<void()> fn) { return OnUpdate(Bound(owner, std::move(fn))); }
    Self& OnUpdate(Delegate<> callback) {
        if (core_) {
            core_->SetOnUpdate(std::move(callback));
        }
        return self();
    }
    Self& OnComplete(std::function<void()> fn) { return OnComplete(Delegate<>::Static({}, std::move(fn))); }
    Self& OnComplete(Object* owner, std::function<void()> fn) { return OnComplete(Bound(owner, std::move(fn))); }
    Self& OnComplete(Delegate<> callback) {
        if (core_) {
            core_->SetOnComplete(std::move(callback));
        }
        return self();
    }

protected:
    TweenSetup() = default;
    explicit TweenSetup(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    static Delegate<> Bound(Object* owner, std::function<void()> fn) {
        return Delegate<>::Bind(owner, {}, std::move(fn));
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

} // namespace engine
