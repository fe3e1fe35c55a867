#pragma once
// Named scenes built by code. A scene is registered with a builder that creates its objects; loading runs
// the builder into a fresh scene, then wakes the scene's objects. Loads and unloads are asynchronous and
// processed in order, once per frame before the routines: a load reaches progress 0.9 in the frame after the
// request and holds there until its activation is allowed; it activates (building the scene and waking its
// objects) in a later frame's pass once allowed, and is then done. A load holding its activation also holds
// the operations queued after it. An unload is done in the frame after its request. The engine starts with an empty
// scene "Untitled" as the active scene.
// A scene may be registered with preparation steps (the art its objects draw, read before they are built): an
// asynchronous load then runs one step a frame from the frame after the request, its progress rising with them to
// 0.9, so that the activation itself has less to do. LoadScene builds at once without them.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    using Step = std::function<void()>;

    // Registers (or replaces) the builder of a scene name, with its preparation steps.
    static void RegisterScene(std::string name, Builder builder, std::vector<Step> preparation = {});
    static bool IsSceneRegistered(std::string_view name);

    // Builds and activates at once. Single unloads every other scene (persistent objects stay) and makes the new
    // scene active. Null (with an error) for an unregistered name.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // The first loaded scene of that name.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order (the persistent scene is not counted).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
};

} // namespace engine
