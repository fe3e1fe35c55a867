#pragma once
// One prize piece spilled by a prize box: a pooled sprite ("PrizeItem", template "Pool/prizeitem") with a trail that
// shows while it flies to the gather point. Its type is a booster index 0 to 3, a collectable key 10 to 13 or 99 for
// a coin.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/KWRecycler.h"

class PrizeItem : public KWRecycler {
public:
    static constexpr const char* kPoolName = "PrizeItem";
    static constexpr const char* kTemplateName = "Pool/prizeitem";

    PrizeItem() = default;
    PrizeItem(const PrizeItem&) = default;

    // The picture of the type (a collectable's of pack `packIndex`) at its scale; the trail hidden.
    void Init(int packIndex, int type);
    void SetTrailOn();
    int Type() const { return type; }

    // Set by the template.
    engine::Ref<engine::Sprite> itemImage;
    engine::Ref<engine::GameObject> trail;

private:
    int type = 0;
};
