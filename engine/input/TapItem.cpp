#include "engine/input/TapItem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

TapItem::TapItem(const TapItem& other)
    : Behaviour(other), messageTarget_(other.messageTarget_), pressMessage_(other.pressMessage_),
      releaseMessage_(other.releaseMessage_), clickMessage_(other.clickMessage_) {}

void TapItem::OnEnable() {
    // Hover needs the input phase even before the first event arrives.
    Input::Install();
}

bool TapItem::Report(const Event<TapItem*>& event, const std::string& message) {
    event.Raise(this);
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

bool TapItem::ReportPress() {
    ++pressCount_;
    return Report(onPress, pressMessage_);
}

bool TapItem::ReportRelease() {
    if (pressCount_ > 0) {
        --pressCount_;
    }
    return Report(onRelease, releaseMessage_);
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
