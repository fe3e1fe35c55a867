#pragma once
// A canvas button that plays a press animation: a click with the primary pointer button fires the trigger
// "Pressed" on the animator of its object (taken at start) and raises the click. It answers clicks while it is
// active and enabled, whether or not it is interactable, so a button dimmed by its switch still plays and clicks.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ToolButtonHelp : public engine::Button {
public:
    ToolButtonHelp() = default;
    ToolButtonHelp(const ToolButtonHelp&) = default;

    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Start() override;

private:
    engine::Ref<engine::Animator> animatorClick;
};
