#pragma once
// A timeline of tweens and callbacks. Each element starts at a time of the sequence; playing forwards
// moves every element that has been reached and fires each callback the playhead passes, in time order
// (elements at the same time in the order they were added). Playing backwards (yoyo, restart) only renders.
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;

    // Each returns false (and changes nothing) for a tween that cannot join: already started, killed,
    // in another sequence, endless, or this sequence itself.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(Delegate<> callback);
    void InsertCallback(double at, Delegate<> callback);

    bool LinksAlive() const override;
    void Release() override;

protected:
    void RenderSpan(double from, double to, bool includeStart, bool fire) override;
    void OnKill() override;

private:
    struct Element {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        Delegate<> callback;
    };
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Add(Element element);

    std::vector<Element> elements_;
    double lastTweenStart_ = 0.0;
};

} // namespace engine::detail
