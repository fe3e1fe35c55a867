#pragma once
// The handler of a modal window under the root "PopupWnd": told by message when it opens (with the opener's
// parameter, or its own popup object when none was given) and when it has closed.
#include "engine/core/Variant.h"
#include "scene_framework/IHandlerBase.h"

class IPopupWnd : public IHandlerBase {
public:
    virtual void OnEnterPopup(const engine::Variant& param) = 0;
    virtual void OnLeavePopup() = 0;
};
