/*
 * Turns the router's calls into events and messages, and keeps the press count and drag flag that
 * go with them. Each Report function updates that state, then goes through Report, whose result
 * tells the caller whether the item survived its handlers.
 */
#include "engine/input/TapItem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

TapItem::TapItem(const TapItem& other)
    : Behaviour(other), messageTarget_(other.messageTarget_), pressMessage_(other.pressMessage_),
      releaseMessage_(other.releaseMessage_), clickMessage_(other.clickMessage_), dragThreshold_(other.dragThreshold_),
      takesChildDrags_(other.takesChildDrags_) {}

void TapItem::OnEnable() {
    // Hover needs the input phase even before the first event arrives.
    Input::Install();
}

bool TapItem::Report(const Event<TapItem*>& event, const std::string& message) {
    event.Raise(this);
    // A handler may have destroyed the item, so its message fields are used only after this check.
    if (!IsAlive()) {
        return false;
    }
    if (!message.empty()) {
        if (GameObject* target = messageTarget_.Get()) {
            target->SendMessage(message, Variant(this));
        }
    }
    return IsAlive();
}

bool TapItem::ReportPress(const PressPointer& pointer, bool asDrag) {
    ++pressCount_;
    lastPress_ = pointer;
    dragging_ = dragging_ || asDrag;
    return Report(onPress, pressMessage_);
}

bool TapItem::ReportDragStart() {
    dragging_ = true;
    return Report(onDragStart, {});
}

bool TapItem::ReportRelease() {
    // Several pointers can hold the item: with two fingers down, the first release leaves the
    // count at 1 and dragging_ as it is.
    if (pressCount_ > 0) {
        --pressCount_;
    }
    if (!Report(onRelease, releaseMessage_)) {
        return false;
    }
    // Cleared after the report, so release handlers can still read isDragging().
    if (pressCount_ == 0) {
        dragging_ = false;
    }
    return true;
}

bool TapItem::ReportClick() {
    return Report(onClick, clickMessage_);
}

bool TapItem::ReportEnter() {
    return Report(onMouseEnter, {});
}

bool TapItem::ReportOver() {
    return Report(onMouseOver, {});
}

bool TapItem::ReportExit() {
    return Report(onMouseExit, {});
}

} // namespace engine
