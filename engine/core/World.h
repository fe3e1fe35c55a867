#pragma once
// The engine core's internal state and the operations behind the public classes. Not for game code: use
// GameObject, Behaviour, SceneManager, Engine and the rest.
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {

struct RoutineRecord {
    Routine::Handle handle;
    Behaviour* host = nullptr;
    std::string name;
    std::shared_ptr<RoutineStatus> status;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct InvokeRecord {
    Behaviour* host = nullptr;
    std::string method;
    double at = 0.0;
    int frame = 0;
    bool done = false;
};

struct HookEntry {
    int token = 0;
    FramePhase phase = FramePhase::Input;
    std::function<void()> hook;
    bool removed = false;
};

struct PendingAsync {
    std::shared_ptr<AsyncOperation> op;
    int requestedFrame = 0;
    std::size_t stepsDone = 0; // a load's preparation steps run so far
};

} // namespace detail

class World {
public:
    static World& Get();
    // Replaces the world with a fresh one, freeing everything without hooks.
    static void Replace();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects and lifecycle ---
    int NextInstanceId() { return nextInstanceId_++; }
    Scene* CreationScene();
    void RefreshActive(GameObject& object);
    void RefreshActive(const std::vector<GameObject*>& tops);
    static void SetActiveFlag(GameObject& object, bool active);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void DestroyObject(GameObject& object);
    void DestroyComponent(Component& component);
    void AttachRoot(Scene& scene, std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    static void SetSceneRecursive(GameObject& object, Scene* scene);
    GameObject* Clone(const GameObject& original, Transform* parent, bool worldPositionStays);
    void MakePersistent(GameObject& object);
    void VisitLoaded(const std::function<bool(Component*)>& visit);
    std::vector<Scene*> FindOrder();
    // Called on every change to what VisitLoaded walks over: objects or components added or removed, the
    // hierarchy's order, active flags, scenes loaded or unloaded. The walk's order is kept between changes, as
    // the hover check and the draw walk the loaded scenes every frame.
    void Restructured() { ++structureVersion_; }
    std::uint64_t structureVersion() const { return structureVersion_; }

    // --- scenes ---
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    std::shared_ptr<AsyncOperation> QueueLoad(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> QueueUnload(Scene* scene, std::string_view name);
    void ProcessAsync();
    Scene* PersistentScene();
    Scene* TemplateStore();

    // --- routines and invokes ---
    Coroutine StartRoutine(Behaviour& host, Routine routine, std::string name);
    void Resume(detail::RoutineRecord& record);
    void Finish(detail::RoutineRecord& record);
    void Stop(detail::RoutineRecord& record);
    void StopAll(Behaviour& host);
    void CancelInvokes(Behaviour& host, const std::string* method);
    void RunRoutines();
    void RunEndOfFrame();
    void RunInvokes();
    void StampWait(WaitRequest& wait) const;

    // --- frame ---
    void Frame();
    void RunHooks(FramePhase phase);
    void SendPause(bool paused);
    void SendQuit();
    void EndOfFrameCleanup();
    void AdvanceTime();

    // State, read by the public facades.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templateStore;
    Scene* activeScene = nullptr;
    Scene* buildTarget = nullptr;
    std::map<std::string, SceneManager::Builder, std::less<>> sceneBuilders;
    std::map<std::string, std::vector<SceneManager::Step>, std::less<>> scenePreparations;
    std::deque<detail::PendingAsync> asyncOps;
    // A scene activated by an asynchronous load this frame: its components start only in the next frame, so this
    // frame is not drawn and the last picture stays (no scene is shown before it has started).
    bool sceneActivatedThisFrame = false;
    std::map<std::string, Templates::Builder, std::less<>> templateBuilders;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;

    std::vector<Behaviour*> updateList;
    int updateHoles = 0;
    std::vector<Behaviour*> startQueue;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard;

    std::vector<std::unique_ptr<detail::RoutineRecord>> routines;
    std::vector<detail::InvokeRecord> invokes;
    bool inEndOfFrame = false;

    ManualClock headlessClock;
    Clock* clock = &headlessClock;
    double startReal = 0.0;
    double lastReal = 0.0;
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = 30;
    bool clampNextDelta = false;

    bool paused = false;
    bool sceneTimeHeld = false;
    bool quitRequested = false;
    int exitCode = 0;

    std::vector<detail::HookEntry> hooks;
    int nextHookToken = 1;

private:
    void Teardown();
    int nextInstanceId_ = 1;
    int nextSceneHandle_ = 1;
    std::uint64_t structureVersion_ = 1;
    std::uint64_t visitOrderVersion_ = 0;
    // The components of the active objects in find order, as of visitOrderVersion_; shared so that a walk in
    // progress keeps its own while a nested one makes a new one.
    std::shared_ptr<const std::vector<Component*>> visitOrder_;
};

} // namespace engine
