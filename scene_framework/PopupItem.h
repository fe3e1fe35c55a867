#pragma once
// One entry of the popup stack: the popup, its parameter and on-close callback, whether its show has started, and
// the follow-ups queued to take its place when it closes.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"

#include <functional>
#include <vector>

class PopupItem {
public:
    using Callback = std::function<void(const engine::Variant&)>;

    PopupItem() = default;
    PopupItem(engine::GameObject* popup, engine::Variant param, Callback callback);
    // A copy of the four fields of another item, with an empty queue.
    static PopupItem CopyOf(const PopupItem& other);

    bool HasNext() const { return !queue.empty(); }
    // This entry becomes its first follow-up (not yet shown); the rest of the queue stays on this entry.
    void Next();
    void Append(PopupItem item);
    void CopyTo(PopupItem& other) const;

    engine::Ref<engine::GameObject> popup;
    bool hasShown = false;
    engine::Variant param;
    Callback callback;
    // First in, first out (a vector: the one standard container that may hold its own, still incomplete, type).
    std::vector<PopupItem> queue;
};
