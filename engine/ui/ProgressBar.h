#pragma once
// A progress bar of the sprite toolkit: a value from 0 to 1 (kept within) shown by a filled sprite (its fill
// amount; the sprite is switched to the filled mode growing from the left edge) and/or by a bar object whose
// local x scale is the value times its full scale. A new bar is empty.
//
// onChange is raised after the value changed.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressBar : public Behaviour {
public:
    ProgressBar() = default;
    // A copy keeps the value and the shown parts, not the subscriptions.
    ProgressBar(const ProgressBar& other);

    Event<ProgressBar*> onChange;

    float value() const { return value_; }
    void SetValue(float value);

    Sprite* fillSprite() const { return fillSprite_.Get(); }
    void SetFillSprite(Sprite* sprite);

    Transform* scaledBar() const { return scaledBar_.Get(); }
    // The bar's local x scale at value 1 is `fullScaleX`; its y and z scale are kept.
    void SetScaledBar(Transform* bar, float fullScaleX = 1.0f);

private:
    void Show() const;

    float value_ = 0.0f;
    Ref<Sprite> fillSprite_;
    Ref<Transform> scaledBar_;
    float fullScaleX_ = 1.0f;
};

} // namespace engine
