#pragma once
// Small helpers of the page framework.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class TTUITool {
public:
    // Moves the object to the last place among its siblings, so it draws over them.
    static void SetFrontDisplay(engine::GameObject* obj);
    // A new stretched rectangle "canvas" under `root`, on its layer, covering it. The order is not used.
    static engine::GameObject* CreateSubCanvasForRoot(engine::Transform* root, int order);
    // `child` under `target` with unit scale, zero local position and rotation, on the target's layer.
    static void AddChildToTarget(engine::Transform* target, engine::Transform* child);
    // The layer on the object and its descendants, depth first.
    static void ChangeChildLayer(engine::Transform* t, int layer);
};
