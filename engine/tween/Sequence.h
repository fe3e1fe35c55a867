#pragma once
// The handle of a sequence: a timeline of tweens, intervals and callbacks that plays as one tween (delay,
// loops, ids, targets and callbacks as any tween). Build it before it starts playing, which is at the first
// tween update after it is made; until then nothing in it runs, so a sequence of a single callback fires
// on the next update, never at once.
//
// A tween put into a sequence belongs to it: the sequence moves it, and Tweens::Kill and the like by id or
// target reach only tweens that play on their own. Each nested tween keeps its own delay, ease, loops and
// callbacks; one whose target is destroyed drops out without stopping the rest.
// A sequence is bound to a target only when given one with SetTarget, whatever its tweens move.
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence final : public TweenSetup<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the tween most recently added by Append, Join or Insert (0 when none).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the sequence; the sequence grows when it ends later.
    Sequence& Insert(float seconds, const Tween& tween);
    // Adds empty time at the end.
    Sequence& AppendInterval(float seconds);
    // A callback at the current end, or at a given time. It runs when the playhead reaches that time going
    // forwards, after the tweens that start no later than it.
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& AppendCallback(Delegate<> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);
    Sequence& InsertCallback(float seconds, Delegate<> callback);

    // One pass, without delay or loops.
    float Duration() const;

private:
    detail::SequenceCore* sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

} // namespace engine
