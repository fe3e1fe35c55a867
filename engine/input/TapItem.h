#pragma once
// Something to tap: sits on an object with a BoxCollider (the tap area) and reports what the tap routing
// (TapRouter) brings it. Each report raises its event with the item, then, when a target and a method name are
// set, sends that message to the target with the item as the argument (GameObject::SendMessage; a target that
// answers nothing logs an error, a destroyed target is skipped).
//
// - press: a pointer went down on it;
// - release: that pointer went up or was cancelled, wherever it is now (every press gets one);
// - click: right after the release, when the pointer went up over this same item;
// - mouse enter, over (each frame while the mouse is on it, from the frame it enters) and exit;
// - drag start: the pointer of a press moved farther than dragThreshold screen pixels from where it went down
//   (checked at every move and at the release). That press brings no click. When the item does not take child
//   drags itself, the nearest active and enabled tap item above it in the hierarchy that does (a scroll area's
//   background above its cells) takes the pointer over: this item gets its release at once, that one a press
//   (already isDragging) and later the release. So a swipe that starts on a cell scrolls the area.
// An item destroyed inside one of these gets nothing more (not even the message of that report): no handler is
// called on a destroyed object. An item disabled or deactivated while pressed or hovered still gets its release
// or exit, so every press has its release and every enter its exit, but no click.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerEvent.h"

#include <limits>
#include <string>

namespace engine {

class Camera;

class TapItem : public Behaviour {
public:
    TapItem() = default;
    // A copy keeps the message target and names and the drag settings, not the subscriptions or the pressed state.
    TapItem(const TapItem& other);

    Event<TapItem*> onPress;
    Event<TapItem*> onRelease;
    Event<TapItem*> onClick;
    Event<TapItem*> onMouseEnter;
    Event<TapItem*> onMouseOver;
    Event<TapItem*> onMouseExit;
    Event<TapItem*> onDragStart;

    // Screen pixels a press may wander before it becomes a drag: a finger's jitter stays a tap.
    static constexpr float kDefaultDragThreshold = 20.0f;
    // A threshold that keeps every press a tap.
    static constexpr float kNeverDrag = std::numeric_limits<float>::infinity();

    // The pointer behind the latest press: where it went down (screen pixels) and the camera that took it.
    struct PressPointer {
        PointerSource source = PointerSource::Mouse;
        int id = 0;
        Vector2 downPosition;
        Ref<Camera> camera;
    };

    // Held down by a pointer that went down on it and has not gone up (it may have moved off the item since).
    // Already false while the release and the click of its last pointer are reported.
    bool isPressed() const { return pressCount_ > 0; }
    // A press of it has become a drag (or came to it as one); false again after the release of its last pointer.
    bool isDragging() const { return dragging_; }
    const PressPointer& lastPress() const { return lastPress_; }

    float dragThreshold() const { return dragThreshold_; }
    // Negative values (and NaN) are made 0: any move drags.
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels >= 0.0f ? pixels : 0.0f; }
    // Takes over the drags that begin on tap items below it in the hierarchy; keeps its own drags.
    bool takesChildDrags() const { return takesChildDrags_; }
    void SetTakesChildDrags(bool takes) { takesChildDrags_ = takes; }

    GameObject* sendMessageTarget() const { return messageTarget_.Get(); }
    void SetSendMessageTarget(GameObject* target) { messageTarget_ = target; }
    // Method names sent on press, release and click; empty sends nothing.
    const std::string& pressMessage() const { return pressMessage_; }
    void SetPressMessage(std::string name) { pressMessage_ = std::move(name); }
    const std::string& releaseMessage() const { return releaseMessage_; }
    void SetReleaseMessage(std::string name) { releaseMessage_ = std::move(name); }
    const std::string& clickMessage() const { return clickMessage_; }
    void SetClickMessage(std::string name) { clickMessage_ = std::move(name); }

protected:
    void OnEnable() override;

private:
    friend class TapRouter;
    // What the router calls; each returns whether the item is still alive afterwards.
    bool ReportPress(const PressPointer& pointer, bool asDrag);
    bool ReportDragStart();
    bool ReportRelease();
    bool ReportClick();
    bool ReportEnter();
    bool ReportOver();
    bool ReportExit();
    bool Report(const Event<TapItem*>& event, const std::string& message);

    Ref<GameObject> messageTarget_;
    std::string pressMessage_;
    std::string releaseMessage_;
    std::string clickMessage_;
    int pressCount_ = 0;
    bool dragging_ = false;
    PressPointer lastPress_;
    float dragThreshold_ = kDefaultDragThreshold;
    bool takesChildDrags_ = false;
};

} // namespace engine
