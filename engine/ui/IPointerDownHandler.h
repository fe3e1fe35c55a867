#pragma once
// A canvas component that wants to know when a pointer goes down on it (on its object or a descendant graphic
// that takes taps) and when that pointer goes up again, wherever it is then.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
    // Also sent when a drag takes the pointer over, or the pointer is cancelled.
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

} // namespace engine
