#pragma once
// Put on the "GameScene" root when the manager registers the roots: when the root goes (the "Play" scene is
// destroyed), the manager forgets its members, stack and history, so nothing refers to the destroyed screens.
#include "engine/core/Behaviour.h"

class VoSceneRootGuard : public engine::Behaviour {
public:
    VoSceneRootGuard() = default;

protected:
    void OnDestroy() override;
};
