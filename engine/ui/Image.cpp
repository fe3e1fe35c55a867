#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/log/Log.h"

#include <string>

namespace engine {

namespace {

constexpr float kReferencePixelsPerUnit = 100.0f;

// Mirrors positions about the rectangle's middle and coordinates about the uv rectangle's middle on one axis, so a
// fill that grows from one edge grows from the other.
void Mirror(SpriteGeometry& g, const Rect& area, const Rect& uv, bool xAxis) {
    for (SpriteVertex& v : g.vertices) {
        if (xAxis) {
            v.position.x = area.xMin() + area.xMax() - v.position.x;
            v.uv.x = uv.xMin() + uv.xMax() - v.uv.x;
        } else {
            v.position.y = area.yMin() + area.yMax() - v.position.y;
            v.uv.y = uv.yMin() + uv.yMax() - v.uv.y;
        }
    }
}

} // namespace

bool Image::SetSprite(std::string_view frameName) {
    if (collection_ == nullptr) {
        Log::Error("Image " + name() + ": no sprite collection to find the frame \"" + std::string(frameName) +
                   "\" in");
        return false;
    }
    return SetSprite(collection_, frameName);
}

bool Image::SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName) {
    const SpriteDefinition* definition = collection != nullptr ? collection->Find(frameName) : nullptr;
    if (definition == nullptr) {
        Log::Error("Image " + name() + ": no frame \"" + std::string(frameName) + "\" in the collection " +
                   (collection != nullptr ? collection->name() : std::string("(none)")));
        return false;
    }
    collection_ = std::move(collection);
    sprite_ = definition;
    return true;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (sprite_ == nullptr || sprite_->pixelsPerUnit <= 0.0f) {
        return;
    }
    rectTransform()->SetSizeDelta(sprite_->pixelSize() * (kReferencePixelsPerUnit / sprite_->pixelsPerUnit));
    rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
}

std::shared_ptr<const Texture> Image::mainTexture() const {
    return sprite_ != nullptr ? sprite_->texture : nullptr;
}

void Image::PopulateMesh(VertexStream& out) const {
    const Rect area = rectTransform()->rect();
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite_ != nullptr) {
        const Vector2 lo = sprite_->uvs[SpriteDefinition::LowerLeft];
        const Vector2 hi = sprite_->uvs[SpriteDefinition::UpperRight];
        uv = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    SpriteGeometry g;
    const Type type = sprite_ != nullptr ? type_ : (type_ == Type::Filled ? Type::Filled : Type::Simple);
    switch (type) {
    case Type::Simple:
        g = SpriteGeometry::Quad(area, uv);
        break;
    case Type::Sliced:
        g = SpriteGeometry::Sliced(area, uv, sprite_->pixelSize(), sprite_->frame.border);
        break;
    case Type::Tiled:
        g = SpriteGeometry::Tiled(area, uv, sprite_->pixelSize() * (kReferencePixelsPerUnit / sprite_->pixelsPerUnit));
        break;
    case Type::Filled:
        g = SpriteGeometry::Filled(area, uv, fillAmount_, static_cast<FillDirection>(fillMethod_));
        if (fillMethod_ == FillMethod::Horizontal && fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) {
            Mirror(g, area, uv, true);
        } else if (fillMethod_ == FillMethod::Vertical && fillOrigin_ == static_cast<int>(OriginVertical::Top)) {
            Mirror(g, area, uv, false);
        }
        break;
    }
    const Color32 colour(color());
    for (int index : g.indices) {
        const SpriteVertex& sv = g.vertices[static_cast<std::size_t>(index)];
        UIVertex v;
        v.position = Vector3(sv.position.x, sv.position.y, 0.0f);
        v.uv0 = sv.uv;
        v.color = colour;
        out.Add(v);
    }
}

} // namespace engine
