#pragma once
// Stretches a toolkit sprite over the visible area of a toolkit camera when it starts: sliced and tiled sprites
// through their pixel dimensions (following the camera's auto-scale mode and `side`), every other renderer
// through its scale. Acts once; later changes of the screen are not followed.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Variant.h"
#include "engine/render/Sprite.h"
#include "engine/render/ToolkitCamera.h"

#include <string_view>

enum class STRETCH_SIDE { VIRTICAL = 0, HORIZONTAL = 1, BOTH = 2 };

class Stretcher : public engine::Behaviour {
public:
    Stretcher() = default;
    Stretcher(const Stretcher&) = default;

    // Local scale and the sprite's own scale back to 1, then the scale that makes the renderer's bounds as large
    // as the camera's visible world area: (extents width / bounds width, extents height / bounds height, 1), on
    // the sprite's own scale when there is a sprite, else on the local scale. `side` and `rateMaintain` are not
    // read here. Without a camera, or with bounds of no width or height, it logs a warning and leaves the scales at 1.
    void StretchScale();
    // The sprite's pixel dimensions for the camera's auto-scale mode, the visible width (fit height) or height
    // (fit width) worked out from its native resolution and the resolution it renders at:
    // - fit height: BOTH gives (visible width, native height); HORIZONTAL sets the width to the visible width,
    //   the height following in proportion with rateMaintain; VIRTICAL sets the height to the native height.
    // - fit width: BOTH gives (native width, visible height); HORIZONTAL sets the width to the native width, the
    //   height following in proportion with rateMaintain; VIRTICAL with rateMaintain sets the height to the
    //   visible height, and without it leaves the dimensions as they are.
    // - no auto-scale: unchanged.
    // A sprite of zero width keeps its height when its width would be followed in proportion.
    void StretchDimensions(engine::Sprite* sprite);
    // The sliced or tiled toolkit sprite on this object, whose dimensions can be set; null for any other.
    engine::Sprite* GetDimensionObject() const;

    // A member of an object by name, as a value. The members known are those stretching works on: a toolkit
    // sprite's "dimensions" (a Vector2 record) and "scale" (a Vector3 record), a transform's "localScale" (a
    // Vector3 record). Any other name (or a null object) logs a warning and reads as none.
    static engine::Variant GetPropValue(const engine::Object* target, std::string_view name);
    // Writes such a member; false (logged) for an unknown member or a value of another type.
    static bool SetPropValue(engine::Object* target, std::string_view name, const engine::Variant& value);

    // Set in the scene.
    engine::Ref<engine::ToolkitCamera> cam;
    STRETCH_SIDE side = STRETCH_SIDE::BOTH;
    bool rateMaintain = true;

protected:
    void Start() override;
};
