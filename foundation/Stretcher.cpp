/*
 * Sizes an object to the toolkit camera's view once, at start; an object without a renderer is
 * left alone. A sliced or tiled sprite gets new dimensions through the name-based property
 * helpers, worked out from the camera's native and target resolutions. Anything else is scaled by
 * the screen extents over its rendered bounds. The side and rateMaintain settings matter only on
 * the dimensions path, and a missing camera ends either path with a warning.
 */
#include "foundation/Stretcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "foundation/AppConfig.h"

#include <string>

void Stretcher::Start() {
    if (GetComponent<engine::Renderer>() == nullptr) {
        return;
    }
    if (engine::Sprite* sprite = GetDimensionObject()) {
        StretchDimensions(sprite);
    } else {
        StretchScale();
    }
}

// Null sends Start down the scale path. Sliced and tiled sprites qualify because they can take a
// new size without distorting their borders or tiles, as scaling would.
engine::Sprite* Stretcher::GetDimensionObject() const {
    engine::Sprite* sprite = GetComponent<engine::Sprite>();
    if (sprite != nullptr &&
        (sprite->mode() == engine::SpriteMode::Sliced || sprite->mode() == engine::SpriteMode::Tiled)) {
        return sprite;
    }
    return nullptr;
}

void Stretcher::StretchScale() {
    engine::Sprite* sprite = GetComponent<engine::Sprite>();
    // Both scales go back to one first, so that the bounds read below are not already stretched by
    // an earlier scale. The early returns after this point therefore leave the object at scale
    // one.
    transform()->SetLocalScale(engine::Vector3::one());
    if (sprite != nullptr) {
        sprite->SetScale(engine::Vector3::one());
    }
    const engine::Renderer* renderer = GetComponent<engine::Renderer>();
    const engine::ToolkitCamera* camera = cam.Get();
    if (renderer == nullptr || camera == nullptr) {
        AppConfig::LogWarning("Stretcher on " + name() + ": needs a renderer and a toolkit camera");
        return;
    }
    const engine::Vector3 bounds = renderer->bounds().size;
    // Guards the divisions below: a renderer with no width or height would give an infinite scale.
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) {
        AppConfig::LogWarning("Stretcher on " + name() + ": the renderer has no area to stretch");
        return;
    }
    const engine::Rect extents = camera->screenExtents();
    // Extents of 8 by 12 over bounds of 2 by 3 give a scale of (4, 4, 1); depth is never
    // stretched.
    const engine::Vector3 stretched(extents.width / bounds.x, extents.height / bounds.y, 1.0f);
    if (sprite != nullptr) {
        sprite->SetScale(stretched);
    } else {
        transform()->SetLocalScale(stretched);
    }
}

void Stretcher::StretchDimensions(engine::Sprite* sprite) {
    const engine::ToolkitCamera* camera = cam.Get();
    if (sprite == nullptr || camera == nullptr) {
        AppConfig::LogWarning("Stretcher on " + name() + ": needs a sprite and a toolkit camera");
        return;
    }
    const engine::Variant current = GetPropValue(sprite, "dimensions");
    const engine::Vector2* read = current.GetRecord<engine::Vector2>();
    if (read == nullptr) {
        return;
    }
    engine::Vector2 d = *read;
    const engine::Vector2 native = camera->nativeResolution();
    const engine::Vector2 target = camera->targetResolution();
    // The width follows a new width in proportion; a zero width has no proportion to keep.
    const auto follow = [&d, this](float width) {
        // The height must change before d.x is overwritten, since the ratio needs the old width:
        // 100 by 50 followed to width 200 becomes 200 by 100.
        if (rateMaintain && d.x != 0.0f) {
            d.y *= width / d.x;
        }
        d.x = width;
    };
    switch (camera->autoScale()) {
    case engine::ToolkitAutoScale::FitHeight: {
        // The target's aspect ratio at native height: native 640 by 960 with target 540 by 1080
        // gives 540 * 960 / 1080 = 480. A target without height falls back to the native width.
        const float visibleWidth = target.y > 0.0f ? target.x * native.y / target.y : native.x;
        switch (side) {
        case STRETCH_SIDE::BOTH:
            d = {visibleWidth, native.y};
            break;
        case STRETCH_SIDE::HORIZONTAL:
            follow(visibleWidth);
            break;
        case STRETCH_SIDE::VIRTICAL:
            d.y = native.y;
            break;
        }
        break;
    }
    case engine::ToolkitAutoScale::FitWidth: {
        // The mirror case, with the width fixed: native 640 by 960 with target 720 by 1440 gives a
        // height of 1440 * 640 / 720 = 1280.
        const float visibleHeight = target.x > 0.0f ? target.y * native.x / target.x : native.y;
        switch (side) {
        case STRETCH_SIDE::BOTH:
            d = {native.x, visibleHeight};
            break;
        case STRETCH_SIDE::HORIZONTAL:
            follow(native.x);
            break;
        case STRETCH_SIDE::VIRTICAL:
            // Without rateMaintain the dimensions stay as they are.
            if (rateMaintain) {
                d.y = visibleHeight;
            }
            break;
        }
        break;
    }
    case engine::ToolkitAutoScale::None:
        break;
    }
    SetPropValue(sprite, "dimensions", engine::Variant::Record(d));
}

// The type is tested before the name, so a sprite asked for "localScale" is not retried as a
// transform. It ends in the warning and an empty variant.
engine::Variant Stretcher::GetPropValue(const engine::Object* target, std::string_view name) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(target)) {
        if (name == "dimensions") {
            return engine::Variant::Record(sprite->dimensions());
        }
        if (name == "scale") {
            return engine::Variant::Record(sprite->scale());
        }
    } else if (const auto* t = dynamic_cast<const engine::Transform*>(target)) {
        if (name == "localScale") {
            return engine::Variant::Record(t->localScale());
        }
    }
    AppConfig::LogWarning("Stretcher: no member '" + std::string(name) + "' to read");
    return {};
}

// The record type must match the member as well: Vector2 for "dimensions", Vector3 for either
// scale. On a mismatch nothing is written, and the warning names the type that was passed.
bool Stretcher::SetPropValue(engine::Object* target, std::string_view name, const engine::Variant& value) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(target)) {
        if (name == "dimensions") {
            if (const auto* v = value.GetRecord<engine::Vector2>()) {
                sprite->SetDimensions(*v);
                return true;
            }
        } else if (name == "scale") {
            if (const auto* v = value.GetRecord<engine::Vector3>()) {
                sprite->SetScale(*v);
                return true;
            }
        }
    } else if (auto* t = dynamic_cast<engine::Transform*>(target)) {
        if (name == "localScale") {
            if (const auto* v = value.GetRecord<engine::Vector3>()) {
                t->SetLocalScale(*v);
                return true;
            }
        }
    }
    AppConfig::LogWarning("Stretcher: cannot write '" + std::string(name) + "' with a " + value.TypeName() + " value");
    return false;
}
