#include "engine/ui/ProgressBar.h"

#include "engine/core/Mathf.h"

namespace engine {

ProgressBar::ProgressBar(const ProgressBar& other)
    : Behaviour(other), value_(other.value_), fillSprite_(other.fillSprite_), scaledBar_(other.scaledBar_),
      fullScaleX_(other.fullScaleX_) {}

void ProgressBar::SetValue(float value) {
    const float clamped = Mathf::Clamp01(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    Show();
    if (changed) {
        onChange.Raise(this);
    }
}

void ProgressBar::SetFillSprite(Sprite* sprite) {
    fillSprite_ = sprite;
    if (sprite != nullptr) {
        sprite->SetMode(SpriteMode::Filled);
        sprite->SetFillDirection(FillDirection::Horizontal);
    }
    Show();
}

void ProgressBar::SetScaledBar(Transform* bar, float fullScaleX) {
    scaledBar_ = bar;
    fullScaleX_ = fullScaleX;
    Show();
}

void ProgressBar::Show() const {
    if (Sprite* sprite = fillSprite_.Get()) {
        sprite->SetFillAmount(value_);
    }
    if (Transform* bar = scaledBar_.Get()) {
        Vector3 scale = bar->localScale();
        scale.x = value_ * fullScaleX_;
        bar->SetLocalScale(scale);
    }
}

} // namespace engine
