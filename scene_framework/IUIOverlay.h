#pragma once
// The handler of a layer under the root "UIOverlay" that stays over a scene. The message names are spelled as the
// screens send them: "OnEnterUIOveray" and "OnLeaveUIOveray".
#include "engine/core/Variant.h"
#include "scene_framework/IHandlerBase.h"

class IUIOverlay : public IHandlerBase {
public:
    virtual void OnEnterUIOveray(const engine::Variant& param) = 0;
    virtual void OnLeaveUIOveray() = 0;
};
