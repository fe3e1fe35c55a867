#pragma once
// The progress of an asynchronous scene load or unload. A load's progress rises to 0.9 and holds there while
// its activation is not allowed; it reaches 1 and isDone when the scene has been built and activated.
// A routine can `co_await` one (as a shared pointer) to wait for isDone.
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // True when the operation could not do anything (an unknown scene); it is then done at once.
    bool failed() const { return failed_; }
    // The scene being loaded or unloaded; null once it is gone.
    Scene* scene() const { return scene_; }

private:
    friend class SceneManager;
    friend class World;
    enum class Type { Load, Unload };
    Type type_ = Type::Load;
    std::string sceneName_;
    Scene* scene_ = nullptr;
    bool single_ = false;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return AsyncAwaiter{op};
}

} // namespace engine
