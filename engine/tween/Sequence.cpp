/*
 * Forwards the chainable building calls of a sequence handle to the SequenceCore behind it. An
 * empty sequence handle, or an empty tween handle passed in, turns the call into a no-op that
 * still returns the handle, so a chain goes on. When the core refuses a tween it logs the reason
 * itself; its false result is not passed on here.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : TweenSetup<Sequence>(std::move(core)) {}

Sequence& Sequence::Append(const Tween& tween) {
    if (core_ && tween.Core()) {
        sequence()->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_ && tween.Core()) {
        sequence()->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (core_ && tween.Core()) {
        sequence()->Insert(seconds, tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) {
        sequence()->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return AppendCallback(Delegate<>::Static({}, std::move(fn)));
}

Sequence& Sequence::AppendCallback(Delegate<> callback) {
    if (core_) {
        sequence()->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
    return InsertCallback(seconds, Delegate<>::Static({}, std::move(fn)));
}

Sequence& Sequence::InsertCallback(float seconds, Delegate<> callback) {
    if (core_) {
        sequence()->InsertCallback(seconds, std::move(callback));
    }
    return *this;
}

// The pass length as the core has grown it so far; 0 for an empty handle.
float Sequence::Duration() const {
    return core_ ? static_cast<float>(core_->Duration()) : 0.0f;
}

} // namespace engine
