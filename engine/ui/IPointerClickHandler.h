#pragma once
// A canvas component that is clicked: a pointer went down on it and came up over it again without a drag taking
// the pointer over in between.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace engine
