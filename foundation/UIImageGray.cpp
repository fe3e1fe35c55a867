/*
 * Lets the base class choose the material first, then sets the shader on a fresh copy, so a
 * material shared with other images keeps its own.
 */
#include "foundation/UIImageGray.h"

#include "engine/render/Shader.h"

std::shared_ptr<const engine::Material>
UIImageGray::GetModifiedMaterial(std::shared_ptr<const engine::Material> base) const {
    std::shared_ptr<const engine::Material> modified = engine::Image::GetModifiedMaterial(std::move(base));
    auto grey =
        modified != nullptr ? std::make_shared<engine::Material>(*modified) : std::make_shared<engine::Material>();
    grey->SetShader(engine::Shader::Find(engine::Shader::kGreyName));
    return grey;
}
