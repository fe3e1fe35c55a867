#include "foundation/AnimatedAlpha.h"

#include "engine/core/Mathf.h"

void AnimatedAlpha::OnEnable() {
    sprite_ = GetComponent<engine::Sprite>();
    Apply();
}

// The frame loop's late update follows its animation step, so the alpha an animation wrote this frame shows.
void AnimatedAlpha::LateUpdate() {
    Apply();
}

void AnimatedAlpha::Apply() {
    if (engine::Sprite* sprite = sprite_.Get(); sprite != nullptr) {
        sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, engine::Mathf::Clamp01(alpha)));
    }
}
