/*
 * Turns a press on a tap item into movement of a content transform along one axis. HandlePress
 * chooses the pointer and the camera and records where the drag starts; Update then follows that
 * pointer through DragTo, and HandleRelease applies the last point and may leave a speed for
 * Glide. Drags, glides and SetValue all go through ChangeValue, which clamps the value, places the
 * content and only then raises onScroll. The setters for axis, lengths and content just place the
 * content again. Presses arrive only while the component is enabled, and disabling it ends both a
 * drag and a glide.
 */
#include "engine/ui/ScrollableArea.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

// background_ is copied as it was set, so when it is null the copy looks for a tap item on its own
// object.
ScrollableArea::ScrollableArea(const ScrollableArea& other)
    : Behaviour(other), axis_(other.axis_), value_(other.value_), contentLength_(other.contentLength_),
      visibleAreaLength_(other.visibleAreaLength_), content_(other.content_), background_(other.background_),
      momentum_(other.momentum_) {}

void ScrollableArea::SetAxis(ScrollAxis axis) {
    axis_ = axis;
    PlaceContent();
}

void ScrollableArea::SetValue(float value) {
    // Cleared before the value changes, so onScroll handlers already read isGliding() as false.
    glideSpeed_ = 0.0f;
    ChangeValue(value);
}

void ScrollableArea::SetContentLength(float length) {
    contentLength_ = std::max(length, 0.0f);
    // The value stays and the offset follows the new range: at value 0.5 with 100 visible, growing
    // the length from 300 to 500 moves the offset from 100 to 200.
    PlaceContent();
}

void ScrollableArea::SetVisibleAreaLength(float length) {
    visibleAreaLength_ = std::max(length, 0.0f);
    PlaceContent();
}

float ScrollableArea::scrollRange() const {
    // Lengths 300 and 100 give 200; 80 and 100 give 0, which DragTo must rule out before it
    // divides by the range.
    return std::max(contentLength_ - visibleAreaLength_, 0.0f);
}

void ScrollableArea::SetContent(Transform* content) {
    content_ = content;
    PlaceContent();
}

TapItem* ScrollableArea::backgroundButton() const {
    if (TapItem* item = background_.Get()) {
        return item;
    }
    return GetComponent<TapItem>();
}

void ScrollableArea::SetBackgroundButton(TapItem* item) {
    if (isActiveAndEnabled()) {
        // The old item has to be released before background_ changes. The drag goes with it,
        // because Update checks the press on the subscribed item.
        Unsubscribe(subscribed_.Get());
        dragging_ = false;
    }
    background_ = item;
    if (isActiveAndEnabled()) {
        Subscribe(backgroundButton());
    }
}

void ScrollableArea::OnEnable() {
    Subscribe(backgroundButton());
    PlaceContent();
}

void ScrollableArea::OnDisable() {
    // Uses the item that was really subscribed, since backgroundButton() may give a different one
    // by now.
    Unsubscribe(subscribed_.Get());
    dragging_ = false;
    glideSpeed_ = 0.0f;
}

void ScrollableArea::Subscribe(TapItem* item) {
    subscribed_ = item;
    if (item != nullptr) {
        // Lets the item take over drags begun on items inside it; those reach HandlePress with
        // isDragging() already true.
        item->SetTakesChildDrags(true);
        item->onPress += Delegate<TapItem*>::Method(this, &ScrollableArea::HandlePress, "HandlePress");
        item->onRelease += Delegate<TapItem*>::Method(this, &ScrollableArea::HandleRelease, "HandleRelease");
    }
}

void ScrollableArea::Unsubscribe(TapItem* item) {
    if (item != nullptr) {
        item->SetTakesChildDrags(false);
        item->onPress -= Delegate<TapItem*>::Method(this, &ScrollableArea::HandlePress, "HandlePress");
        item->onRelease -= Delegate<TapItem*>::Method(this, &ScrollableArea::HandleRelease, "HandleRelease");
    }
    subscribed_ = nullptr;
}

// The press is reported while its pointer event is being routed, so the input state already holds that event:
// the pointer that just went down over the background's collider is the one that pressed it.
void ScrollableArea::HandlePress(TapItem* item) {
    glideSpeed_ = 0.0f;
    if (!dragging_ && item->isDragging()) {
        // A drag that began on a tap item inside the area and was handed over: it follows that pointer from where
        // it went down, so the content catches up with the finger.
        const TapItem::PressPointer& pointer = item->lastPress();
        // Without a camera the screen point cannot be converted, so no drag starts, but onPress is
        // still raised.
        if (Camera* camera = pointer.camera.Get()) {
            dragging_ = true;
            dragByMouse_ = pointer.source == PointerSource::Mouse;
            dragFinger_ = dragByMouse_ ? -1 : pointer.id;
            dragCamera_ = camera;
            dragStartValue_ = value_;
            lastDragValue_ = value_;
            // AxisPosition reads dragCamera_, so the camera must be stored first. If the finger
            // went down at 10 and is now at 14, the next DragTo moves the content by those 4
            // units.
            dragStartAxis_ = AxisPosition(pointer.downPosition);
            dragSpeed_ = 0.0f;
        }
    } else if (!dragging_) {
        BoxCollider* collider = item->GetComponent<BoxCollider>();
        // Found only when a touch begins: a walk over the scenes every frame would cost a resting screen dearly.
        std::vector<Camera*> cameras;
        bool camerasFound = false;
        // Gives the first camera, from the back of the list, whose raycast hits this item's
        // collider, or null when none does or the item has no collider. The camera list is fetched
        // at most once per press.
        auto cameraOver = [&](Vector2 point) -> Camera* {
            if (!camerasFound) {
                cameras = Camera::AllCameras();
                camerasFound = true;
            }
            for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
                if (collider != nullptr && TapRouter::Raycast(**it, point) == collider) {
                    return *it;
                }
            }
            return nullptr;
        };
        for (int i = Input::touchCount() - 1; i >= 0 && !dragging_; --i) {
            const Touch touch = Input::GetTouch(i);
            // Only a touch that begins now can start the drag; a finger already resting on the
            // area is passed over.
            if (touch.phase == TouchPhase::Began) {
                if (Camera* camera = cameraOver(touch.position)) {
                    dragging_ = true;
                    dragByMouse_ = false;
                    dragFinger_ = touch.fingerId;
                    dragCamera_ = camera;
                }
            }
        }
        // The mouse is tried only when no touch was taken.
        if (!dragging_ && Input::GetMouseButtonDown(0)) {
            const Vector3 mouse = Input::mousePosition();
            if (Camera* camera = cameraOver({mouse.x, mouse.y})) {
                dragging_ = true;
                dragByMouse_ = true;
                dragFinger_ = -1;
                dragCamera_ = camera;
            }
        }
        if (dragging_) {
            Vector2 point;
            // Only the position is wanted here; the pointer has just been found, so the result is
            // not checked.
            PointerPoint(point);
            dragStartValue_ = value_;
            lastDragValue_ = value_;
            dragStartAxis_ = AxisPosition(point);
            dragSpeed_ = 0.0f;
        }
    }
    onPress.Raise(this);
}

void ScrollableArea::HandleRelease(TapItem* item) {
    if (dragging_) {
        Vector2 point;
        const bool stillDown = PointerPoint(point);
        // While the followed pointer is down and the item is still pressed, the release belongs to
        // another pointer and the drag goes on.
        if (!stillDown || !item->isPressed()) {
            DragTo(point);
            const float deltaTime = Time::deltaTime();
            if (deltaTime > 0.0f) {
                // lastDragValue_ dates from the last Update, so going from 0.40 to 0.42 in 0.02 s
                // gives a speed of 1 per second. With no time passed, the speed from that Update
                // is kept.
                dragSpeed_ = (value_ - lastDragValue_) / deltaTime;
            }
            dragging_ = false;
            if (momentum_) {
                glideSpeed_ = dragSpeed_;
            }
        }
    }
    onRelease.Raise(this);
}

bool ScrollableArea::PointerPoint(Vector2& point) const {
    if (dragByMouse_) {
        const Vector3 mouse = Input::mousePosition();
        point = {mouse.x, mouse.y};
        return Input::GetMouseButton(0);
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == dragFinger_) {
            point = touch.position;
            // An ended or cancelled touch still fills in its position, which HandleRelease uses as
            // the final point. If the finger is not listed at all, `point` is left untouched.
            return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        }
    }
    return false;
}

float ScrollableArea::AxisPosition(Vector2 screenPoint) const {
    const Camera* camera = dragCamera_.Get();
    if (camera == nullptr) {
        return 0.0f;
    }
    const Transform* moved = content_.Get();
    // Measured in the parent's space because the content itself moves during the drag, and its own
    // space would move along with it.
    const Transform* space = moved != nullptr ? moved->parent() : transform();
    const Vector3 anchor = moved != nullptr ? moved->position() : transform()->position();
    // The depth of the content, or of the area when there is none, puts the converted point at the
    // content's distance, so the content keeps pace with the pointer under a perspective camera
    // too.
    const float depth = camera->WorldToScreenPoint(anchor).z;
    const Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    const Vector3 local = space != nullptr ? space->InverseTransformPoint(world) : world;
    return axis_ == ScrollAxis::Horizontal ? local.x : local.y;
}

void ScrollableArea::DragTo(Vector2 screenPoint) {
    const float range = scrollRange();
    if (range <= 0.0f || dragCamera_.Get() == nullptr) {
        return;
    }
    // Measured from the start of the drag, not from the last frame, so a pull past an end adds up
    // no error. With range 200, start value 0.5 and a move of +50, the value becomes 0.25
    // horizontally or 0.75 vertically; either way the content shifts by +50.
    const float moved = AxisPosition(screenPoint) - dragStartAxis_;
    // Dragging right pulls the content right, towards its left end; dragging up pushes it up, further down it.
    const float value =
        axis_ == ScrollAxis::Horizontal ? dragStartValue_ - moved / range : dragStartValue_ + moved / range;
    ChangeValue(value);
}

void ScrollableArea::Update() {
    const float deltaTime = Time::deltaTime();
    if (dragging_) {
        TapItem* item = subscribed_.Get();
        Vector2 point;
        // PointerPoint comes last in the test and fills `point` for the DragTo below. A drag that
        // ends here starts no glide.
        if (item == nullptr || !item->isPressed() || !PointerPoint(point)) {
            dragging_ = false; // the press ended without a release reaching us
            return;
        }
        DragTo(point);
        if (deltaTime > 0.0f) {
            dragSpeed_ = (value_ - lastDragValue_) / deltaTime;
        }
        // Stored after the speed is taken, or the difference would always be 0. A frame in which
        // the pointer rests brings the speed to 0.
        lastDragValue_ = value_;
        return;
    }
    Glide(deltaTime);
}

void ScrollableArea::Glide(float deltaTime) {
    if (glideSpeed_ == 0.0f || deltaTime <= 0.0f) {
        return;
    }
    const float range = scrollRange();
    const float next = value_ + glideSpeed_ * deltaTime;
    ChangeValue(next);
    // The power makes the slowing independent of the frame rate: two frames of 0.5 s leave the
    // same 0.135 of the speed as one of 1 s. If an onScroll handler called SetValue, the speed is
    // already 0 and stays 0.
    glideSpeed_ *= std::pow(kMomentumKeptPerSecond, deltaTime);
    // `next` is not clamped, so reaching an end shows here. Multiplying by the range turns value
    // per second into content units: 0.0002 at range 200 is 0.04, below the stop speed.
    if (next <= 0.0f || next >= 1.0f || std::fabs(glideSpeed_) * range < kMomentumStopSpeed) {
        glideSpeed_ = 0.0f;
    }
}

void ScrollableArea::ChangeValue(float value) {
    const float clamped = Mathf::Clamp01(value);
    // Compared after clamping, so asking for 1.2 while at 1 raises nothing. The content is placed
    // even then, and before the event, so handlers see it in its new position.
    const bool changed = clamped != value_;
    value_ = clamped;
    PlaceContent();
    if (changed) {
        onScroll.Raise(this);
    }
}

void ScrollableArea::PlaceContent() const {
    Transform* moved = content_.Get();
    // Without a content the value still changes; SetContent applies it later.
    if (moved == nullptr) {
        return;
    }
    Vector3 position = moved->localPosition();
    // Value 0.5 over a range of 200 gives 100, written as x = -100 or y = 100.
    const float offset = value_ * scrollRange();
    if (axis_ == ScrollAxis::Horizontal) {
        position.x = -offset;
    } else {
        position.y = offset;
    }
    moved->SetLocalPosition(position);
}

} // namespace engine
