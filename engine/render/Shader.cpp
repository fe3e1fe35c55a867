/*
 * Looks shaders up by exact name in a fixed table built on first use; the returned pointers refer
 * to that static table, so callers never own them.
 */
#include "engine/render/Shader.h"

#include "engine/log/Log.h"

#include <array>

namespace engine {

namespace {

const std::array<Shader, 3>& KnownShaders() {
    static const std::array<Shader, 3> shaders{
        Shader(Shader::kDefaultName, false, true, 3000),
        Shader(Shader::kOpaqueName, false, false, 2000),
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
    // Relies on the kDefaultName entry staying first in the table.
    return &KnownShaders().front();
}

} // namespace engine
