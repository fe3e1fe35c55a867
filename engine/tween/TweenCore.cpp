/*
 * Moves one playhead through delay, passes and completion, and leaves showing a position to
 * RenderSpan. Goto and CompleteNow raise moving_, run Move or Finish, then let Settle carry out
 * what callbacks asked for meanwhile. Move plays forwards and fires callbacks; Rewind goes back
 * silently. elapsed_ includes the delay, while passPos_ is the position last rendered within a
 * pass.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
// A frame never plays more passes than this, so a tiny endless loop cannot stall the frame.
constexpr long kMaxPassesPerMove = 1000;
} // namespace

void TweenCore::SetTarget(const TweenTarget& target) {
    targetKey_ = target.Key();
    if (const Object* object = target.GetObject()) {
        AddLink(object->Slot());
    }
}

void TweenCore::AddLink(const std::shared_ptr<ObjectSlot>& slot) {
    if (slot != nullptr && std::find(links_.begin(), links_.end(), slot) == links_.end()) {
        links_.push_back(slot);
    }
}

double TweenCore::TotalDuration() const {
    if (IsEndless()) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once: 0.5 s delay and 3 loops of 2 s give 6.5. A tween without duration is
    // not endless even with loops_ at -1, so its total is just the delay.
    return delay_ + (duration_ > 0.0 ? duration_ * loops_ : 0.0);
}

bool TweenCore::LinksAlive() const {
    for (const auto& slot : links_) {
        if (!slot->alive) {
            return false;
        }
    }
    return !Dead(onStart_) && !Dead(onUpdate_) && !Dead(onComplete_);
}

void TweenCore::Fire(const Delegate<>& callback, bool fire) {
    if (fire) {
        callback.Invoke();
    }
}

void TweenCore::Advance(double seconds) {
    if (seconds > 0.0) {
        // With no time to play, the links are still checked, so a tween whose owner is gone ends
        // even while time stands still.
        Goto(elapsed_ + seconds, true);
    } else if (!killed_ && !LinksAlive()) {
        Kill();
    }
}

void TweenCore::Render(double position, bool includeStart, bool fire) {
    double from = passPos_;
    passPos_ = position;
    RenderSpan(from, position, includeStart, fire);
}

void TweenCore::Goto(double t, bool fire) {
    // A move asked from inside its own callbacks is ignored; only completion can be asked there, and it waits.
    if (moving_) {
        return;
    }
    moving_ = true;
    Move(t, fire);
    Settle();
}

void TweenCore::CompleteNow() {
    if (killed_ || completed_) {
        return;
    }
    if (moving_) {
        pendingComplete_ = true;
        return;
    }
    moving_ = true;
    Finish();
    Settle();
}

void TweenCore::CompleteAndKill() {
    if (moving_) {
        pendingComplete_ = true;
        pendingKill_ = true;
        return;
    }
    CompleteNow();
    Kill();
}

// moving_ stays true while Finish runs, so requests from its callbacks only set flags again. The
// completion goes before the kill, because a killed tween can no longer complete.
void TweenCore::Settle() {
    while (pendingComplete_ && !killed_ && !completed_) {
        pendingComplete_ = false;
        Finish();
    }
    pendingComplete_ = false;
    moving_ = false;
    if (pendingKill_) {
        pendingKill_ = false;
        Kill();
    }
}

void TweenCore::Finish() {
    if (killed_ || completed_) {
        return;
    }
    double end = TotalDuration();
    if (IsEndless()) {
        const double played = std::max(0.0, elapsed_ - delay_);
        // The next pass boundary: 2.3 s played with 1 s passes gives floor 2, plus 1, so 3 s after
        // the delay.
        end = delay_ + (std::floor(played / duration_) + 1.0) * duration_;
    }
    Move(end, true);
    if (killed_ || completed_) {
        return;
    }
    // An endless tween reaches the end of its pass without completing by itself.
    completed_ = true;
    Fire(onComplete_, true);
    if (!killed_ && autoKill_ && !nested_) {
        Kill();
    }
}

void TweenCore::Move(double t, bool fire) {
    if (killed_) {
        return;
    }
    // Checked before anything is rendered or fired, since rendering could touch a destroyed
    // target.
    if (!LinksAlive()) {
        Kill();
        return;
    }
    const double total = TotalDuration();
    t = std::clamp(t, 0.0, total);
    // Comes before the completed_ test so that a completed tween can still be moved back.
    if (t < elapsed_) {
        Rewind(t);
        return;
    }
    if (completed_) {
        return;
    }
    const double previous = elapsed_;
    elapsed_ = t;
    if (t < delay_) {
        return;
    }
    const bool fresh = !started_;
    if (fresh) {
        started_ = true;
        Fire(onStart_, fire);
        if (Interrupted()) {
            return;
        }
    }

    bool done = true;
    if (duration_ <= 0.0) {
        Render(0.0, fresh, fire);
    } else {
        const double played = t - delay_;
        const double before = fresh ? 0.0 : std::max(0.0, previous - delay_);
        done = !IsEndless() && t >= total;
        // Example with 1 s passes, 3 loops and no delay: a move from 0.8 to 2.5 gives passes 0 to
        // 2, played to 1, 1 and 0.5. At t = 3 the floor would name a fourth pass, so done pins
        // lastPass to 2 and x to the full duration.
        long firstPass = static_cast<long>(std::floor(before / duration_));
        long lastPass = done ? loops_ - 1 : static_cast<long>(std::floor(played / duration_));
        firstPass = std::max(firstPass, lastPass - kMaxPassesPerMove);
        for (long pass = firstPass; pass <= lastPass; ++pass) {
            const bool newPass = fresh || pass != firstPass;
            const double x = pass == lastPass ? (done ? duration_ : played - pass * duration_) : duration_;
            const bool backwards = loopType_ == LoopType::Yoyo && pass % 2 == 1;
            if (newPass && pass > 0 && loopType_ == LoopType::Restart) {
                // Silently returns to 0 first; otherwise passPos_ would still be at the end of the
                // last pass, and RenderSpan would take the new span as a backwards one and fire
                // nothing.
                Render(0.0, false, false);
            }
            // Odd yoyo passes are mirrored, so 0.3 into a 1 s pass renders 0.7, and they fire
            // nothing inside the span.
            Render(backwards ? duration_ - x : x, newPass && !backwards, fire && !backwards);
            if (Interrupted()) {
                return;
            }
        }
    }
    // Fires once per move, however many passes it covered.
    Fire(onUpdate_, fire);
    if (Interrupted()) {
        return;
    }
    if (done) {
        // Set before the callback, so a completion asked for inside it does not run the callback
        // again.
        completed_ = true;
        Fire(onComplete_, fire);
        if (Interrupted()) {
            return;
        }
        // A nested tween must survive its completion, because the sequence may rewind and replay
        // it.
        if (autoKill_ && !nested_) {
            Kill();
        }
    }
}

// started_ stays set, so the start callback does not fire again on a replay. A tween that never
// started has rendered nothing and needs no render here.
void TweenCore::Rewind(double t) {
    elapsed_ = t;
    completed_ = false;
    if (!started_) {
        return;
    }
    if (duration_ <= 0.0 || t <= delay_) {
        Render(0.0, false, false);
        return;
    }
    const double played = t - delay_;
    const long pass = static_cast<long>(std::floor(played / duration_));
    const double x = played - pass * duration_;
    const bool backwards = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    Render(backwards ? duration_ - x : x, false, false);
}

void TweenCore::Kill() {
    if (killed_) {
        return;
    }
    // Set before OnKill so that a repeated call returns at once. Callbacks stay in place until
    // Release, as Kill may be running inside one of them.
    killed_ = true;
    OnKill();
}

void TweenCore::Release() {
    onStart_ = {};
    onUpdate_ = {};
    onComplete_ = {};
    links_.clear();
}

} // namespace engine::detail
