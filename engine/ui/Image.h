#pragma once
// A canvas image: a sprite frame (from a sprite collection) over the rectangle, or a plain colour when it has
// none. Simple stretches the frame over the rectangle, sliced keeps the frame's borders at their pixel size,
// tiled repeats the frame at its pixel size from the lower-left corner, filled shows the share `fillAmount` of
// it. Horizontal fills grow from the left (origin Left) or the right (Right), vertical ones from the bottom
// (Bottom) or the top (Top); radial fills turn clockwise from their fixed start (SpriteGeometry.h).
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Image() = default;
    Image(const Image&) = default;

    // Shows the frame of that name in the present collection; false (logged, the frame shown stays) when there
    // is no such frame.
    bool SetSprite(std::string_view frameName);
    // Switches to the collection and shows its frame; false (logged, nothing changes) when it has none.
    bool SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName);
    // Shows the plain colour (the collection stays).
    void ClearSprite() { sprite_ = nullptr; }
    // Null when it shows no frame.
    const SpriteDefinition* sprite() const { return sprite_; }
    std::string spriteName() const { return sprite_ != nullptr ? sprite_->name() : std::string(); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // OriginHorizontal or OriginVertical as an int, as the fill method reads it.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // Kept within 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Makes the rectangle as large as the frame's pixels (at 100 pixels per unit); nothing without a frame.
    void SetNativeSize();

    std::shared_ptr<const Texture> mainTexture() const override;

protected:
    void PopulateMesh(VertexStream& out) const override;

private:
    std::shared_ptr<const SpriteCollection> collection_;
    const SpriteDefinition* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
};

} // namespace engine
