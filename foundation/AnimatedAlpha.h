#pragma once
// Carries an animatable alpha into the sprite on its object: after each frame's animation step the sprite's colour
// becomes white at that alpha. Does nothing on an object without a sprite.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class AnimatedAlpha : public engine::Behaviour {
public:
    AnimatedAlpha() = default;
    AnimatedAlpha(const AnimatedAlpha&) = default;

    // 0 to 1.
    float alpha = 1.0f;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    engine::Ref<engine::Sprite> sprite_;
};
