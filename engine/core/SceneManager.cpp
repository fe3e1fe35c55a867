/*
 * Gives static access to the scene data held by World and keeps no state of its own. Registration
 * fills two maps keyed by name, LoadScene has World build at once, and the asynchronous calls only
 * queue work there. Lookups walk world.scenes, which owns the scenes, so returned pointers are
 * borrowed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, Builder builder, std::vector<Step> preparation) {
    World& world = World::Get();
    // The name is copied here and moved on the next line; swapping the two would use a moved-from
    // key. Registering a name again replaces both entries, so omitted steps clear the old ones.
    world.scenePreparations[name] = std::move(preparation);
    world.sceneBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsSceneRegistered(std::string_view name) {
    auto& builders = World::Get().sceneBuilders;
    return builders.find(name) != builders.end();
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World& world = World::Get();
    Scene* scene = world.BuildScene(std::string(name), mode);
    if (scene == nullptr) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    }
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return World::Get().QueueLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // The name is resolved now, not when the queue runs. It is passed along as well because the
    // scene is null when no loaded one matches.
    return World::Get().QueueUnload(GetSceneByName(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    return World::Get().QueueUnload(scene, scene != nullptr ? scene->name() : std::string("(null)"));
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().CreationScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    World& world = World::Get();
    for (auto& s : world.scenes) {
        // The argument is only compared by address, so null or an unknown pointer ends in the
        // error and false.
        if (s.get() == scene && s->isLoaded()) {
            world.activeScene = scene;
            return true;
        }
    }
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : World::Get().scenes) {
        // Among loaded scenes with the same name, the earliest in the list wins.
        if (s->isLoaded() && s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

int SceneManager::sceneCount() {
    // Counts the whole list without checking isLoaded, which matches the index range of
    // GetSceneAt.
    return static_cast<int>(World::Get().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = World::Get().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        return nullptr;
    }
    return scenes[static_cast<std::size_t>(index)].get();
}

} // namespace engine
