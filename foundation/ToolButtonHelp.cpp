/*
 * Handles a click by firing the animator's trigger and then raising onClick; without an animator
 * only the animation is skipped.
 */
#include "foundation/ToolButtonHelp.h"

void ToolButtonHelp::Start() {
    animatorClick = GetComponent<engine::Animator>();
}

void ToolButtonHelp::OnPointerClick(const engine::PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled()) {
        return;
    }
    if (engine::Animator* animator = animatorClick.Get()) {
        animator->SetTrigger("Pressed");
    }
    onClick.Raise();
}
