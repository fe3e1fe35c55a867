#pragma once
// What a mesh is drawn with: a shader (by name, with a grey variant), a main texture, the colour property "_Color"
// (when the shader has one) and a render queue. Materials are plain shared objects: a renderer's shared material may
// serve many renderers, and its own material is a copy made for that renderer alone (MeshRenderer::material()).
#include "engine/core/Color.h"
#include "engine/core/IColorTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material : public IColorTarget {
public:
    static constexpr const char* kColorProperty = "_Color";

    // Null takes the default shader.
    explicit Material(const Shader* shader = nullptr);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const Shader* shader() const { return shader_; }
    // Null keeps the present shader.
    void SetShader(const Shader* shader);
    // False (shader unchanged, warning logged) for an unknown name.
    bool SetShader(std::string_view shaderName);

    // "_Color" when the shader has a colour; no other property.
    bool HasProperty(std::string_view property) const;

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

    const std::shared_ptr<const Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { mainTexture_ = std::move(texture); }

    // The material's own queue, else the shader's.
    int renderQueue() const;
    // -1 falls back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

private:
    std::string name_;
    const Shader* shader_;
    Color color_ = Color::white();
    std::shared_ptr<const Texture> mainTexture_;
    int renderQueue_ = -1;
};

} // namespace engine
