#pragma once
// The base of everything a canvas draws (images, texts): a colour, whether it takes pointers (raycast target),
// a material with a hook that derived graphics use to change it (a grey variant), and its mesh in the local
// canvas units of its rectangle (relative to the pivot). Mesh modifiers on the object (IMeshModifier) change the
// mesh before it is drawn, in component order; a modifier that is a behaviour counts only while active and enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/IColorTarget.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexStream.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine {

class Canvas;

class Graphic : public Behaviour, public IColorTarget {
public:
    using RequiredComponents = Requires<RectTransform>;

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

    // Whether a pointer on it is taken by the canvas (a fully transparent graphic still takes it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Whether the graphic's changes only decorate (a looping flourish): a window whose picture changes in such
    // graphics alone is still enough to run at its resting frame rate (RestPacing).
    bool decorativeMotion() const { return decorativeMotion_; }
    void SetDecorativeMotion(bool decorative) { decorativeMotion_ = decorative; }

    // The material set on the graphic; null draws with the default one.
    const std::shared_ptr<const Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }
    // The material it is drawn with, made from the one set (null: none set); the base hands it back unchanged.
    virtual std::shared_ptr<const Material> GetModifiedMaterial(std::shared_ptr<const Material> base) const {
        return base;
    }
    std::shared_ptr<const Material> materialForRendering() const { return GetModifiedMaterial(material_); }

    // The texture the mesh's coordinates refer to; null draws untextured.
    virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The nearest canvas on this object or above it; null when none.
    Canvas* canvas() const;
    // The mesh (a triangle list) after the active mesh modifiers.
    VertexStream GetVertexStream() const;
    // Whether a screen point lies on the graphic (its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // Appends the mesh before modifiers, in the colour of the graphic.
    virtual void PopulateMesh(VertexStream& out) const = 0;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    bool decorativeMotion_ = false;
    std::shared_ptr<const Material> material_;
};

} // namespace engine
