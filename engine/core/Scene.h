#pragma once
// A loaded scene: an ordered list of root objects. Scenes are built by code (see SceneManager) and own their
// objects; unloading a scene destroys them.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    // Unique per load.
    int handle() const { return handle_; }
    // True from activation until unload starts.
    bool isLoaded() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    int handle_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
