#pragma once
// The handler of a full screen under the root "GameScene": told by message when it is entered (with the
// opener's parameter, or its own scene object when none was given) and when it is left.
#include "engine/core/Variant.h"
#include "scene_framework/IHandlerBase.h"

class IGameScene : public IHandlerBase {
public:
    virtual void OnEnterScene(const engine::Variant& param) = 0;
    virtual void OnLeaveScene() = 0;
};
