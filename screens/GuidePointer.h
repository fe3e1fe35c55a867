#pragma once
// The hand of one page of the dress-up guide: it follows the object the page tells the player to tap (a button of
// the level select, an outfit cell, the buy button, a tab), wherever that scene's layout has put it on this
// screen, and hides while there is no such object to point at.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class GuidePointer : public engine::Behaviour {
public:
    GuidePointer() = default;
    GuidePointer(const GuidePointer&) = default;

    // Set in the scene: what the page names (null while it is not shown), the hand, and the guide's camera.
    std::function<engine::GameObject*()> findTarget;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::Camera> camera;
    // The hand lies above the target and points down; otherwise below it, pointing up.
    bool fromAbove = false;

    // The object the hand points at now: the named one while it is active; else null.
    engine::GameObject* Target() const;
    // Puts the fingertip on the target as its own camera shows it, or hides the hand.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};
