/*
 * Keeps two maps in World: builders by name, and the trees already built from them. Get returns
 * the built tree or runs the builder with buildTarget pointing at the template store, and
 * Instantiate clones what Get returns. Registering a name again drops the built tree, so the next
 * Get runs the new builder.
 */
#include "engine/core/Templates.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void Templates::Register(std::string name, Builder builder) {
    World& world = World::Get();
    auto built = world.templates.find(name);
    if (built != world.templates.end()) {
        if (GameObject* old = built->second.Get()) {
            Destroy(old);
        }
        world.templates.erase(built);
    }
    world.templateBuilders[std::move(name)] = std::move(builder);
}

bool Templates::Contains(std::string_view name) {
    auto& builders = World::Get().templateBuilders;
    return builders.find(name) != builders.end();
}

GameObject* Templates::Get(std::string_view name) {
    World& world = World::Get();
    auto built = world.templates.find(name);
    if (built != world.templates.end() && built->second) {
        return built->second.Get();
    }
    auto it = world.templateBuilders.find(name);
    if (it == world.templateBuilders.end()) {
        Log::Error("Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // Run from a copy, since a builder that registers its own name again would replace the
    // function while it runs.
    Builder builder = it->second;
    // Saved and put back, so that a builder may itself call Get for another template.
    Scene* previous = world.buildTarget;
    world.buildTarget = world.TemplateStore();
    GameObject* root = builder();
    world.buildTarget = previous;
    if (root == nullptr || !root->IsAlive()) {
        Log::Error("Template '" + std::string(name) + "' built nothing");
        return nullptr;
    }
    world.templates[std::string(name)] = root;
    return root;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    GameObject* original = Get(name);
    return original != nullptr ? engine::Instantiate(original, parent, false) : nullptr;
}

} // namespace engine
