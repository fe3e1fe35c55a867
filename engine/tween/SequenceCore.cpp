/*
 * Keeps its elements sorted by start time and plays them from the pass position that TweenCore
 * works out. Building runs through Accepts and Add, which also grows the duration; playing arrives
 * in RenderSpan, which turns sequence time into each nested tween's local time. Kill and Release
 * are passed down to the nested tweens.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine::detail {

// An endless tween has an infinite TotalDuration, which Add would make the length of the sequence.
bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    if (tween == nullptr) {
        return false;
    }
    const char* reason = nullptr;
    if (tween.get() == this) {
        reason = "a sequence cannot hold itself";
    } else if (!IsFresh() || IsKilled()) {
        reason = "the sequence has already started";
    } else if (tween->IsNested()) {
        reason = "the tween is already in a sequence";
    } else if (!tween->IsFresh() || tween->IsKilled()) {
        reason = "the tween has already started";
    } else if (tween->IsEndless()) {
        reason = "an endless tween cannot be in a sequence";
    }
    if (reason != nullptr) {
        Log::Error(std::string("Tween sequence: ") + reason);
        return false;
    }
    return true;
}

// The end counts the tween's delay and loops as they are now: a 1 s tween with 0.5 s delay and 2
// loops placed at 3 ends at 5.5.
void SequenceCore::Add(Element element) {
    double end = element.at + (element.tween != nullptr ? element.tween->TotalDuration() : 0.0);
    if (element.tween != nullptr) {
        element.tween->SetNested();
        // Callbacks leave this alone, so a Join after AppendCallback still lines up with the last
        // tween.
        lastTweenStart_ = element.at;
    }
    // Stable by start time: equal times keep the order they were added in.
    auto place = std::upper_bound(elements_.begin(), elements_.end(), element.at,
                                  [](double at, const Element& e) { return at < e.at; });
    elements_.insert(place, std::move(element));
    SetDuration(std::max(Duration(), end));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) {
        return false;
    }
    Add({Duration(), tween, {}});
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) {
        return false;
    }
    Add({lastTweenStart_, tween, {}});
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween)) {
        return false;
    }
    Add({std::max(0.0, at), tween, {}});
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    if (!IsFresh()) {
        Log::Error("Tween sequence: the sequence has already started");
        return;
    }
    // No element is stored; the gap is only extra duration, from which the next Append takes its
    // start.
    SetDuration(Duration() + std::max(0.0, seconds));
}

void SequenceCore::AppendCallback(Delegate<> callback) {
    InsertCallback(Duration(), std::move(callback));
}

void SequenceCore::InsertCallback(double at, Delegate<> callback) {
    if (!IsFresh()) {
        Log::Error("Tween sequence: the sequence has already started");
        return;
    }
    Add({std::max(0.0, at), nullptr, std::move(callback)});
}

// Only callback elements are checked: a dead owner there ends the whole sequence, while a nested
// tween checks its own links in Goto and drops out alone.
bool SequenceCore::LinksAlive() const {
    if (!TweenCore::LinksAlive()) {
        return false;
    }
    for (const Element& e : elements_) {
        if (e.tween == nullptr && Dead(e.callback)) {
            return false;
        }
    }
    return true;
}

void SequenceCore::RenderSpan(double from, double to, bool includeStart, bool fire) {
    if (to >= from) {
        // Indexes, not iterators: nothing is added once the sequence runs, but be safe against callbacks.
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const Element& e = elements_[i];
            if (e.at > to) {
                break;
            }
            if (e.tween == nullptr) {
                // The start of the span is excluded so that no callback fires twice: with one at
                // 0.5, the move 0 to 0.5 fires it and 0.5 to 1 does not. includeStart lets one at
                // the very start of a pass fire.
                if (fire && (e.at > from || (includeStart && e.at >= from))) {
                    Fire(e.callback, true);
                }
            } else {
                std::shared_ptr<TweenCore> tween = e.tween;
                // A tween that has already completed ignores this, as Goto clamps the time to its
                // total.
                tween->Goto(to - e.at, fire);
            }
            if (Interrupted()) {
                return;
            }
        }
        return;
    }
    // Latest first, so where two tweens drive the same value the earlier one writes last and wins.
    // Tweens not yet started have rendered nothing to undo. Moving one back also clears its
    // completion, so the next forward pass can play it again.
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (e.tween != nullptr && e.tween->IsStarted()) {
            std::shared_ptr<TweenCore> tween = e.tween;
            tween->Goto(std::max(0.0, to - e.at), false);
            if (Interrupted()) {
                return;
            }
        }
    }
}

void SequenceCore::OnKill() {
    for (Element& e : elements_) {
        if (e.tween != nullptr) {
            e.tween->Kill();
        }
    }
}

void SequenceCore::Release() {
    for (Element& e : elements_) {
        if (e.tween != nullptr) {
            e.tween->Release();
        }
    }
    elements_.clear();
    TweenCore::Release();
}

} // namespace engine::detail
