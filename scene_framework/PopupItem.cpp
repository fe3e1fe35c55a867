/*
 * Follow-ups replace an entry in place: its four fields are overwritten while its own queue stays,
 * one shorter.
 */
#include "scene_framework/PopupItem.h"

#include <utility>

PopupItem::PopupItem(engine::GameObject* popup_, engine::Variant param_, Callback callback_)
    : popup(popup_), param(std::move(param_)), callback(std::move(callback_)) {}

PopupItem PopupItem::CopyOf(const PopupItem& other) {
    PopupItem copy;
    other.CopyTo(copy);
    return copy;
}

void PopupItem::Next() {
    if (queue.empty()) {
        return;
    }
    hasShown = false;
    // Taken out before the erase, which would destroy it. CopyTo leaves queues alone, so
    // follow-ups queued on this item are not carried over.
    PopupItem first = std::move(queue.front());
    queue.erase(queue.begin());
    first.CopyTo(*this);
}

void PopupItem::Append(PopupItem item) {
    queue.push_back(std::move(item));
}

void PopupItem::CopyTo(PopupItem& other) const {
    other.popup = popup;
    other.param = param;
    other.callback = callback;
    other.hasShown = hasShown;
}
