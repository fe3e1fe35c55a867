#pragma once
// A canvas component that is dragged: a pointer that went down on it (or a descendant) moved further than the
// drag threshold; from then on it gets every move until the pointer goes up.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace engine
