#pragma once
// A scroll view of the canvas: dragging anywhere on it (or on what it holds) moves its content rectangle inside
// its viewport along the axes that scroll, and the content never leaves the viewport's edges (a content longer
// than the viewport always covers it; a shorter one stays inside it). No momentum after the drag. The normalized
// position tells how far it is scrolled: vertically 0 at the bottom end and 1 at the top end of the content,
// horizontally 0 at the left and 1 at the right; `onValueChanged` reports it whenever the content moves.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour, public IDragHandler {
public:
    using RequiredComponents = Requires<RectTransform>;

    ScrollRect() = default;
    // A copy keeps the settings, not the subscriptions or a drag.
    ScrollRect(const ScrollRect& other)
        : Behaviour(other), IDragHandler(other), content_(other.content_), viewport_(other.viewport_),
          horizontal_(other.horizontal_), vertical_(other.vertical_) {}

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible window; its own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool scrolls) { horizontal_ = scrolls; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool scrolls) { vertical_ = scrolls; }

    // Both within 0..1; a content no longer than the viewport reads 0 or 1 by which end it sits at, and setting
    // a position then does nothing.
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
    Vector2 normalizedPosition() const { return {Normalized(0), Normalized(1)}; }

    Event<Vector2> onValueChanged;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    bool dragging() const { return dragging_; }

private:
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by screen pixels, keeping it within the viewport's edges on the axes that scroll.
    void MoveContent(Vector2 pixels);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
};

} // namespace engine
