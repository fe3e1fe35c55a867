#pragma once
// A scroll area of the sprite toolkit: a content object that slides along one axis behind a visible area.
//
// The scroll value runs from 0 to 1 (kept within) over the range R = content length - visible length (0 when
// the content is not longer than the visible area, which then never scrolls). The content object's local
// position along the axis is, the other coordinates kept:
// - horizontal: x = -value * R (value 0 shows the content's left end, 1 its right end);
// - vertical:   y = +value * R (value 0 shows the content's top, and the content moves up as the value grows).
//
// A finger or the primary mouse button that goes down on the background tap item (on a box collider that covers
// the area, by default the tap item on the area's own object) drags the content with it, one to one along the
// axis in the content's parent space, through the screen-to-world conversion of the camera that took the press.
// The background takes over the drags of tap items inside it (TapItem::takesChildDrags), so a swipe that begins
// on a button of the content drags it too, from the point where the finger went down, and cancels that
// button's click (those buttons lie below the background's object in the hierarchy). The drag ends when
// that pointer goes up or is cancelled; the content then stays where it is, unless momentum is switched on: then
// it glides on with the speed of the last drag frame, slowing down until it stops or
// reaches an end.
//
// onScroll is raised whenever the value changes (drag, momentum or code). The lengths never change the value;
// they only move the content to where the value puts it.
// onPress and onRelease are raised on the background's press and release, after the area has taken the
// pointer's position into the value, so handlers read the value at the release point.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/TapItem.h"

namespace engine {

class Camera;

enum class ScrollAxis { Horizontal, Vertical };

class ScrollableArea : public Behaviour {
public:
    // The speed kept after one second of gliding with momentum.
    static constexpr float kMomentumKeptPerSecond = 0.135f;
    // Gliding stops below this speed, in content units per second.
    static constexpr float kMomentumStopSpeed = 0.05f;

    ScrollableArea() = default;
    // A copy keeps the settings, the value and the objects, not the subscriptions or a drag.
    ScrollableArea(const ScrollableArea& other);

    Event<ScrollableArea*> onScroll;
    Event<ScrollableArea*> onPress;
    Event<ScrollableArea*> onRelease;

    ScrollAxis axis() const { return axis_; }
    void SetAxis(ScrollAxis axis);

    float value() const { return value_; }
    // Kept within 0..1; stops a glide.
    void SetValue(float value);

    // Lengths in the content's local units along the axis; negative lengths are made 0.
    float contentLength() const { return contentLength_; }
    void SetContentLength(float length);
    float visibleAreaLength() const { return visibleAreaLength_; }
    void SetVisibleAreaLength(float length);
    // content length - visible length, at least 0.
    float scrollRange() const;

    Transform* content() const { return content_.Get(); }
    void SetContent(Transform* content);

    // The tap item that starts drags; null uses the one on the area's own object. Changing it while enabled
    // moves the subscriptions.
    TapItem* backgroundButton() const;
    void SetBackgroundButton(TapItem* item);

    bool momentumEnabled() const { return momentum_; }
    void SetMomentumEnabled(bool enabled) { momentum_ = enabled; }

    bool isDragging() const { return dragging_; }
    // Gliding after a release with momentum.
    bool isGliding() const { return glideSpeed_ != 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(TapItem* item);
    void Unsubscribe(TapItem* item);
    void HandlePress(TapItem* item);
    void HandleRelease(TapItem* item);
    // The dragging pointer's screen point now; false when it is no longer down.
    bool PointerPoint(Vector2& point) const;
    // The pointer's place along the axis in the content's parent space.
    float AxisPosition(Vector2 screenPoint) const;
    void DragTo(Vector2 screenPoint);
    void Glide(float deltaTime);
    void ChangeValue(float value);
    void PlaceContent() const;

    ScrollAxis axis_ = ScrollAxis::Horizontal;
    float value_ = 0.0f;
    float contentLength_ = 0.0f;
    float visibleAreaLength_ = 0.0f;
    Ref<Transform> content_;
    Ref<TapItem> background_;
    Ref<TapItem> subscribed_;
    bool momentum_ = false;

    bool dragging_ = false;
    bool dragByMouse_ = false;
    int dragFinger_ = -1;
    Ref<Camera> dragCamera_;
    float dragStartValue_ = 0.0f;
    float dragStartAxis_ = 0.0f;
    float lastDragValue_ = 0.0f;
    float dragSpeed_ = 0.0f; // value per second over the last drag frame
    float glideSpeed_ = 0.0f;
};

} // namespace engine
