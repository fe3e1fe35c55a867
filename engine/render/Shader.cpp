#include "engine/render/Shader.h"

#include "engine/log/Log.h"

#include <array>

namespace engine {

namespace {

const std::array<Shader, 7>& KnownShaders() {
    static const std::array<Shader, 7> shaders{
        Shader(Shader::kDefaultName, false, true, 3000), Shader("Unlit/Texture", false, false, 2000),
        Shader("Unlit/Color", false, true, 2000),        Shader("Sprites/Default", false, true, 3000),
        Shader("UI/Default", false, true, 3000),         Shader("Unlit/Transparent Colored", false, true, 3000),
        Shader(Shader::kGreyName, true, true, 3000),
    };
    return shaders;
}

} // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : KnownShaders()) {
        if (s.name() == name) {
            return &s;
        }
    }
    Log::Warning("Shader not found: " + std::string(name));
    return nullptr;
}

const Shader* Shader::Default() {
    return &KnownShaders().front();
}

} // namespace engine
