/*
 * Keeps the shader pointer set from construction on, as null is swapped for the default or
 * ignored, so the lookups below use it unchecked.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(const Shader* shader) : shader_(shader != nullptr ? shader : Shader::Default()) {}

void Material::SetShader(const Shader* shader) {
    if (shader != nullptr) {
        shader_ = shader;
    }
}

bool Material::SetShader(std::string_view shaderName) {
    const Shader* found = Shader::Find(shaderName);
    if (found == nullptr) {
        return false;
    }
    shader_ = found;
    return true;
}

bool Material::HasProperty(std::string_view property) const {
    return property == kColorProperty && shader_->hasColor();
}

// Zero counts as a queue; any negative value defers to the shader.
int Material::renderQueue() const {
    return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue();
}

} // namespace engine
