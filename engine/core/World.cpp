/*
 * Holds the running state and drives it one Frame at a time: time, input hooks, Start, Update,
 * scene operations, routines, animation hooks, LateUpdate, render hooks, end-of-frame routines,
 * cleanup. Scenes own root objects, which own their children; raw pointers elsewhere stay valid
 * because destroyed objects wait in graveyards until the cleanup. Hooks may create, destroy or
 * load in the middle of a pass, so loops go by index, over copies or over weak refs, and list
 * entries are marked or nulled first and erased later. Structural changes must call Restructured,
 * or VisitLoaded serves a stale order.
 */
#include "engine/core/World.h"

#include "engine/core/CloneContext.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Returns the pointer by reference so that Get can fill it on first use and Replace can swap it.
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// Every object of the subtree, the root first, depth-first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    Transform* t = root.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        CollectSubtree(*t->GetChild(i)->gameObject(), out);
    }
}

// A separate list, so that hooks may add or remove components while the caller walks it; a removed
// one stays allocated until the cleanup.
std::vector<Behaviour*> BehavioursOf(const GameObject& go) {
    std::vector<Behaviour*> list;
    for (int i = 0; i < go.componentCount(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go.GetComponentAt(i))) {
            list.push_back(b);
        }
    }
    return list;
}

// Tolerance in seconds for due times. Thirty steps of 1/30 s may add up to slightly less than 1.0,
// and without it a one-second wait would then last a frame longer.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

World& World::Get() {
    // Made on demand. A reference obtained here must not be kept across Replace, which frees the
    // world behind it.
    auto& world = Instance();
    if (!world) {
        world = std::make_unique<World>();
    }
    return *world;
}

void World::Replace() {
    auto& world = Instance();
    // The new world is in place before the old one is torn down, so code that calls Get during the
    // teardown reaches the new one. The old one is freed at the end of this function; its
    // destructor runs Teardown again and finds the lists empty.
    std::unique_ptr<World> old = std::move(world);
    world = std::make_unique<World>();
    if (old) {
        // Counted on from the old world's, so that what was found in the old one is never taken for current.
        world->structureVersion_ = old->structureVersion_ + 1;
        old->Teardown();
    }
}

World::World() = default;

World::~World() {
    Teardown();
}

void World::Teardown() {
    // Routine frames first: their locals may hold handles into the scenes.
    for (auto& record : routines) {
        if (record->handle) {
            record->handle.destroy();
            record->handle = {};
        }
        // Coroutine handles share the status and may outlive the record, so it must say finished
        // and stop pointing at the record before that is freed.
        record->status->finished = true;
        record->status->record = nullptr;
    }
    routines.clear();
    invokes.clear();
    for (auto& scene : scenes) {
        scene->live_ = false;
    }
    Restructured();
    scenes.clear();
    persistent.reset();
    templateStore.reset();
    graveyard.clear();
    sceneGraveyard.clear();
    templates.clear();
    activeScene = nullptr;
}

// ---------------------------------------------------------------- objects

Scene* World::CreationScene() {
    // While a builder runs, new objects go into the scene being built or the template store, not
    // the active scene. With neither a target nor an active scene, an empty live scene is made, so
    // the result is not null.
    if (buildTarget != nullptr) {
        return buildTarget;
    }
    if (activeScene == nullptr) {
        scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled", nextSceneHandle_++)));
        activeScene = scenes.back().get();
        activeScene->live_ = true;
        Restructured();
    }
    return activeScene;
}

void World::AttachRoot(Scene& scene, std::unique_ptr<GameObject> object) {
    // Each object keeps its own scene pointer, so the whole subtree has to be told.
    SetSceneRecursive(*object, &scene);
    object->parent_ = nullptr;
    scene.roots_.push_back(std::move(object));
    Restructured();
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (auto& child : object.children_) {
        SetSceneRecursive(*child, scene);
    }
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    // The owner is the parent's child list or, for a root, the scene's root list. parent_ and
    // scene_ keep their old values here and the caller must set them; SetParent still reads scene_
    // after this call.
    auto& list = object.parent_ != nullptr ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it == list.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    Restructured();
    return owned;
}

void World::RefreshActive(GameObject& go) {
    RefreshActive(std::vector<GameObject*>{&go});
}

namespace {

// Sets the active-in-hierarchy flags of a subtree, collecting the objects whose flag changed, in pre-order.
void UpdateActiveFlags(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
    bool should = go.IsAlive() && !go.Slot()->destroying && go.activeSelf() && parentActive;
    // An unchanged flag ends the walk, since nothing below can change through it. When a parent is
    // turned on and its child has activeSelf off, the parent is recorded and the child's subtree
    // is skipped.
    if (should == go.activeInHierarchy()) {
        return;
    }
    World::SetActiveFlag(go, should);
    changed.push_back(&go);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        UpdateActiveFlags(*t->GetChild(i)->gameObject(), should, changed);
    }
}

} // namespace

void World::SetActiveFlag(GameObject& go, bool active) {
    go.activeInHierarchy_ = active;
    // The order cached by VisitLoaded holds active objects only, so a flag change outdates it.
    Get().Restructured();
}

void World::RefreshActive(const std::vector<GameObject*>& tops) {
    // Every flag first, then the hooks: a wake hook already sees the whole newly active hierarchy (a lookup
    // by type finds components that have not woken yet).
    std::vector<GameObject*> changed;
    for (GameObject* go : tops) {
        // A root counts as having an active parent only in a live scene. Objects in a scene still
        // being built therefore stay inactive and get no Awake.
        bool parentActive =
            go->parent_ != nullptr ? go->parent_->activeInHierarchy_ : (go->scene_ != nullptr && go->scene_->live_);
        UpdateActiveFlags(*go, parentActive, changed);
    }
    // Weak refs, as a hook on one object may destroy another one further down the list.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (std::size_t i = 0; i < changed.size(); ++i) {
        GameObject* go = refs[i].Get();
        if (go == nullptr) {
            continue;
        }
        std::vector<Behaviour*> behaviours = BehavioursOf(*go);
        // Reads the current flag, not the one set in the first pass: an earlier hook may have
        // switched the object since.
        if (go->activeInHierarchy_) {
            for (Behaviour* b : behaviours) {
                if (!go->activeInHierarchy_) {
                    break;
                }
                if (!b->IsAlive() || b->Slot()->destroying) {
                    continue;
                }
                // Set before the call, so that a nested refresh from inside Awake does not run it
                // twice. A disabled behaviour on an active object gets Awake too, but not
                // OnEnable.
                if (!b->awoken_) {
                    b->awoken_ = true;
                    b->Awake();
                }
                // Awake may have destroyed, disabled or deactivated the behaviour, or a nested
                // refresh may already have enabled it.
                if (b->IsAlive() && !b->Slot()->destroying && go->activeInHierarchy_ && b->enabled_ &&
                    !b->activeEnabled_) {
                    EnableBehaviour(*b);
                }
            }
        } else {
            for (Behaviour* b : behaviours) {
                if (b->IsAlive() && b->activeEnabled_) {
                    DisableBehaviour(*b);
                }
            }
            // Routines end when their object goes inactive, after its behaviours have had
            // OnDisable. Pending invokes are not cancelled here.
            for (Behaviour* b : behaviours) {
                StopAll(*b);
            }
        }
    }
}

void World::EnableBehaviour(Behaviour& b) {
    if (b.activeEnabled_ || b.Slot()->destroying) {
        return;
    }
    // State first, hook last: OnEnable may disable the behaviour again, and DisableBehaviour needs
    // the flag and the slot number to undo this.
    b.activeEnabled_ = true;
    b.updateIndex_ = static_cast<int>(updateList.size());
    updateList.push_back(&b);
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue.push_back(&b);
    }
    b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b.activeEnabled_) {
        return;
    }
    b.activeEnabled_ = false;
    if (b.updateIndex_ >= 0) {
        // Leaves a hole instead of erasing, so the index loops of the frame and the updateIndex_
        // of the others stay right; EndOfFrameCleanup closes it. An entry in startQueue is left as
        // well: Frame skips it if the behaviour is still off, and enabling it after that queues it
        // again.
        updateList[static_cast<std::size_t>(b.updateIndex_)] = nullptr;
        b.updateIndex_ = -1;
        ++updateHoles;
    }
    b.OnDisable();
}

void World::DestroyComponent(Component& component) {
    if (!component.IsAlive() || component.Slot()->destroying) {
        return;
    }
    GameObject* go = component.gameObject();
    if (go != nullptr && &component == go->transform()) {
        Log::Error("Destroying the Transform of '" + go->name() + "' is not allowed; destroy the object instead");
        return;
    }
    // From here a nested destroy of this component returns at once and EnableBehaviour refuses it.
    // The alive flag stays set until the hooks are done, so OnDisable and OnDestroy still see a
    // living component.
    component.Slot()->destroying = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        if (b->activeEnabled_) {
            DisableBehaviour(*b);
        }
        StopAll(*b);
        CancelInvokes(*b, nullptr);
        // OnDestroy pairs with Awake: a behaviour that has not woken gets neither.
        if (b->awoken_) {
            b->OnDestroy();
        }
        if (b->startQueued_) {
            // Nulled, not erased, because Frame may be walking this queue; left in place, the
            // pointer would dangle once the component is freed.
            std::replace(startQueue.begin(), startQueue.end(), b, static_cast<Behaviour*>(nullptr));
            b->startQueued_ = false;
        }
    }
    component.Slot()->alive = false;
    if (go != nullptr) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [&component](const auto& p) { return p.get() == &component; });
        if (it != list.end()) {
            graveyard.push_back(std::move(*it));
            list.erase(it);
            Restructured();
        }
    }
}

void World::DestroyObject(GameObject& root) {
    if (!root.IsAlive() || root.Slot()->destroying) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole subtree is marked before any hook runs. A hook that destroys another part of it
    // then has no effect, and the marked behaviours cannot be enabled again.
    for (GameObject* go : subtree) {
        go->Slot()->destroying = true;
        for (auto& c : go->components_) {
            c->Slot()->destroying = true;
        }
    }
    for (GameObject* go : subtree) {
        // All OnDisable calls come before the first OnDestroy, so no OnDisable of this pass meets
        // a part that has already been through OnDestroy.
        for (Behaviour* b : BehavioursOf(*go)) {
            if (b->activeEnabled_) {
                DisableBehaviour(*b);
            }
        }
    }
    for (GameObject* go : subtree) {
        go->activeInHierarchy_ = false;
        for (Behaviour* b : BehavioursOf(*go)) {
            StopAll(*b);
            CancelInvokes(*b, nullptr);
            if (b->awoken_) {
                b->OnDestroy();
            }
        }
    }
    // Anything the hooks added to the subtree goes with it.
    subtree.clear();
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        go->activeInHierarchy_ = false;
        for (auto& c : go->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Behaviours that the hooks added come off the lists directly, without OnDisable
                // or OnDestroy. Routines and invokes that the hooks started on the older ones end
                // here too.
                if (b->activeEnabled_) {
                    b->activeEnabled_ = false;
                    if (b->updateIndex_ >= 0) {
                        updateList[static_cast<std::size_t>(b->updateIndex_)] = nullptr;
                        b->updateIndex_ = -1;
                        ++updateHoles;
                    }
                }
                StopAll(*b);
                CancelInvokes(*b, nullptr);
                if (b->startQueued_) {
                    std::replace(startQueue.begin(), startQueue.end(), b, static_cast<Behaviour*>(nullptr));
                    b->startQueued_ = false;
                }
            }
            c->Slot()->alive = false;
        }
        go->Slot()->alive = false;
    }
    Restructured();
    // Only the root changes owner; its descendants are owned through children_ and stay allocated
    // with it until the cleanup.
    if (std::unique_ptr<GameObject> owned = Detach(root)) {
        graveyard.push_back(std::move(owned));
    }
}

void World::MakePersistent(GameObject& object) {
    GameObject* root = object.transform()->root()->gameObject();
    // The second test covers a store that does not exist yet, whose null would match a null
    // scene_.
    if (root->scene_ == templateStore.get() && templateStore) {
        Log::Error("DontDestroyOnLoad: '" + root->name() + "' is a template");
        return;
    }
    Scene* target = PersistentScene();
    if (root->scene_ == target) {
        return;
    }
    std::unique_ptr<GameObject> owned = Detach(*root);
    if (owned) {
        AttachRoot(*target, std::move(owned));
        // The persistent scene is live, so an object taken out of a scene still being built can
        // wake here.
        RefreshActive(*root);
    }
}

std::vector<Scene*> World::FindOrder() {
    std::vector<Scene*> order;
    // Scenes in the order they were added, then the persistent one. The template store and a scene
    // still being built are left out, so VisitLoaded does not reach their objects.
    for (auto& scene : scenes) {
        if (scene->live_) {
            order.push_back(scene.get());
        }
    }
    if (persistent) {
        order.push_back(persistent.get());
    }
    return order;
}

namespace {

void CollectActive(GameObject& go, std::vector<Component*>& out) {
    if (!go.activeInHierarchy()) {
        return;
    }
    for (int i = 0; i < go.componentCount(); ++i) {
        out.push_back(go.GetComponentAt(i));
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        CollectActive(*t->GetChild(i)->gameObject(), out);
    }
}

} // namespace

void World::VisitLoaded(const std::function<bool(Component*)>& visit) {
    // The list is kept between calls and rebuilt when structureVersion_ has moved on since it was
    // made.
    if (!visitOrder_ || visitOrderVersion_ != structureVersion_) {
        auto order = std::make_shared<std::vector<Component*>>();
        order->reserve(visitOrder_ ? visitOrder_->size() : 0);
        for (Scene* scene : FindOrder()) {
            for (auto& root : scene->roots_) {
                CollectActive(*root, *order);
            }
        }
        // A new list replaces the old one instead of refilling it: a visitor that changes the
        // structure and visits again would otherwise alter the list that the outer loop is
        // walking.
        visitOrder_ = std::move(order);
        visitOrderVersion_ = structureVersion_;
    }
    // Asked as each comes, as a visitor may destroy components further on (kept allocated until the frame ends).
    const std::shared_ptr<const std::vector<Component*>> order = visitOrder_;
    for (Component* c : *order) {
        if (c->IsAlive() && visit(c)) {
            return;
        }
    }
}

// Copies the tree unattached, then remaps references, then attaches and wakes it, so Awake sees a
// complete copy in its final place. The result is null when a hook destroys the copy while it
// wakes.
GameObject* World::Clone(const GameObject& original, Transform* parent, bool worldPositionStays) {
    CloneContext context;
    std::vector<GameObject*> subtree;
    CollectSubtree(const_cast<GameObject&>(original), subtree);
    for (GameObject* go : subtree) {
        context.AddSource(*go);
        for (auto& c : go->components_) {
            context.AddSource(*c);
        }
    }
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copyTree = [&](const GameObject& source) {
        std::unique_ptr<GameObject> copy(new GameObject(source.name_));
        copy->activeSelf_ = source.activeSelf_;
        copy->layer_ = source.layer_;
        context.Map(source, *copy);
        context.Map(*source.transform_, *copy->transform_);
        copy->transform_->localPosition_ = source.transform_->localPosition_;
        copy->transform_->localRotation_ = source.transform_->localRotation_;
        copy->transform_->localScale_ = source.transform_->localScale_;
        for (auto& c : source.components_) {
            // The copy already has its Transform from construction, and its values were taken over
            // above.
            if (c.get() == source.transform_ || !c->IsAlive()) {
                continue;
            }
            // A component without a working copier is left out with an error; the rest of the tree
            // is still copied.
            std::unique_ptr<Component> cc = c->copier_ != nullptr ? c->copier_(*c) : nullptr;
            if (!cc) {
                Log::Error("Instantiate: " + c->FullTypeName() + " on '" + source.name_ + "' cannot be copied");
                continue;
            }
            cc->gameObject_ = copy.get();
            cc->copier_ = c->copier_;
            context.Map(*c, *cc);
            copy->components_.push_back(std::move(cc));
        }
        for (auto& child : source.children_) {
            if (!child->IsAlive()) {
                continue;
            }
            std::unique_ptr<GameObject> childCopy = copyTree(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    };
    std::unique_ptr<GameObject> copy = copyTree(original);
    // Must follow the whole copy: a pair is known only once its copy exists, and an early object
    // may refer to one copied later.
    context.Remap();
    copy->name_ = original.name_ + "(Clone)";

    GameObject* raw = copy.get();
    Transform* t = raw->transform_;
    Vector3 worldPosition = original.transform_->position();
    Quaternion worldRotation = original.transform_->rotation();
    Vector3 worldScale = original.transform_->lossyScale();
    if (parent != nullptr && parent->IsAlive() && parent->gameObject() != nullptr) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        SetSceneRecursive(*raw, p->scene_);
        p->children_.push_back(std::move(copy));
        Restructured();
        // Otherwise the copied local values stay and now count from the new parent.
        if (worldPositionStays) {
            t->SetPosition(worldPosition);
            t->SetRotation(worldRotation);
            Vector3 ps = parent->lossyScale();
            t->localScale_ = {std::fabs(ps.x) > 1e-12f ? worldScale.x / ps.x : 0.0f,
                              std::fabs(ps.y) > 1e-12f ? worldScale.y / ps.y : 0.0f,
                              std::fabs(ps.z) > 1e-12f ? worldScale.z / ps.z : 0.0f};
        }
    } else {
        AttachRoot(*CreationScene(), std::move(copy));
        // Without a parent, local and world are the same, so the copy takes the original's world
        // placement whatever worldPositionStays says. With no rotation or scaling, an original at
        // 2 under a parent at 5 gives a copy at 7.
        t->localPosition_ = worldPosition;
        t->localRotation_ = worldRotation;
        t->localScale_ = worldScale;
    }
    RefreshActive(*raw);
    return raw->IsAlive() ? raw : nullptr;
}

// ---------------------------------------------------------------- scenes

Scene* World::PersistentScene() {
    if (!persistent) {
        persistent.reset(new Scene("DontDestroyOnLoad", nextSceneHandle_++));
        persistent->live_ = true;
        Restructured();
    }
    return persistent.get();
}

Scene* World::TemplateStore() {
    if (!templateStore) {
        // Unlike in PersistentScene, live_ is not set here: a live store would make RefreshActive
        // wake the templates in it.
        templateStore.reset(new Scene("Templates", nextSceneHandle_++));
    }
    return templateStore.get();
}

Scene* World::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders.find(name);
    // Tested before anything is unloaded, so an unknown name leaves the current scenes in place.
    if (it == sceneBuilders.end()) {
        return nullptr;
    }
    SceneManager::Builder builder = it->second;
    if (mode == LoadSceneMode::Single) {
        // A separate list, as UnloadNow erases from scenes.
        std::vector<Scene*> old;
        for (auto& s : scenes) {
            old.push_back(s.get());
        }
        for (Scene* s : old) {
            UnloadNow(*s);
        }
    }
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name, nextSceneHandle_++)));
    Scene* scene = scenes.back().get();
    Scene* previousTarget = buildTarget;
    buildTarget = scene;
    // live_ is not set until the builder is done, so its objects stay inactive while they are
    // made. RefreshActive below then wakes them together, after activeScene has been updated.
    builder(*scene);
    buildTarget = previousTarget;
    scene->live_ = true;
    Restructured();
    if (mode == LoadSceneMode::Single || activeScene == nullptr) {
        activeScene = scene;
    }
    RefreshActive(scene->GetRootGameObjects());
    return scene;
}

void World::UnloadNow(Scene& scene) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&scene](const auto& p) { return p.get() == &scene; });
    if (it == scenes.end()) {
        return;
    }
    for (GameObject* root : scene.GetRootGameObjects()) {
        DestroyObject(*root);
    }
    scene.live_ = false;
    Restructured();
    // Searched again, since the destroy hooks may have added or removed scenes, which invalidates
    // the first iterator.
    it = std::find_if(scenes.begin(), scenes.end(), [&scene](const auto& p) { return p.get() == &scene; });
    if (it != scenes.end()) {
        sceneGraveyard.push_back(std::move(*it));
        scenes.erase(it);
    }
    if (activeScene == &scene) {
        // Falls back to the first scene still listed. With none left, CreationScene makes one when
        // it is next needed.
        activeScene = scenes.empty() ? nullptr : scenes.front().get();
    }
    // Other queued unloads of this scene lose their pointer before it is freed; ProcessAsync then
    // simply completes them.
    for (auto& pending : asyncOps) {
        if (pending.op->scene_ == &scene && pending.op->type_ == AsyncOperation::Type::Unload) {
            pending.op->scene_ = nullptr;
        }
    }
}

std::shared_ptr<AsyncOperation> World::QueueLoad(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->type_ = AsyncOperation::Type::Load;
    op->sceneName_ = std::string(name);
    op->single_ = mode == LoadSceneMode::Single;
    // An unknown name still gives an operation, already done and failed, so a routine waiting for
    // it goes on instead of hanging.
    if (sceneBuilders.find(name) == sceneBuilders.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    asyncOps.push_back({op, frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> World::QueueUnload(Scene* scene, std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->type_ = AsyncOperation::Type::Unload;
    op->sceneName_ = std::string(name);
    // The given pointer is compared, not followed. The live_ test keeps out a scene that is still
    // being built.
    bool known = scene != nullptr && std::any_of(scenes.begin(), scenes.end(),
                                                 [scene](const auto& p) { return p.get() == scene && p->live_; });
    if (!known) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be unloaded because it is not loaded");
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    op->scene_ = scene;
    asyncOps.push_back({op, frameCount});
    return op;
}

void World::ProcessAsync() {
    // Strictly in order: a load that is not ready holds up what is behind it. Alone in the queue
    // since frame 10, a load with three steps shows 0.3, 0.6 and 0.9 in frames 11 to 13 and is
    // activated in frame 14; one without steps shows 0.9 in frame 11 and is activated in frame 12.
    while (!asyncOps.empty()) {
        detail::PendingAsync& pending = asyncOps.front();
        // Kept here: the queue's entry goes below, and the caller may hold no handle of its own.
        const std::shared_ptr<AsyncOperation> held = pending.op;
        AsyncOperation& op = *held;
        if (pending.requestedFrame >= frameCount) {
            return; // nothing happens in the frame of the request
        }
        if (op.type_ == AsyncOperation::Type::Load) {
            if (op.progress_ < 0.9f) {
                // One preparation step a frame, run from a copy: a step may register scenes or queue operations.
                const auto steps = scenePreparations.find(op.sceneName_);
                const std::size_t total = steps != scenePreparations.end() ? steps->second.size() : 0;
                if (pending.stepsDone < total) {
                    const SceneManager::Step step = steps->second[pending.stepsDone];
                    const std::size_t done = ++pending.stepsDone;
                    if (step)
                        step();
                    // The last step stores 0.9f itself: a product rounded to just below it would
                    // pass the test above once more and delay activation by a frame.
                    op.progress_ = done < total ? 0.9f * static_cast<float>(done) / static_cast<float>(total) : 0.9f;
                    return;
                }
                op.progress_ = 0.9f;
                return; // loaded; activation comes at the earliest in the next frame
            }
            if (!op.allowActivation_) {
                return; // holds this and everything queued after it
            }
            // Removed before the build, because the builder and the hooks may queue operations and
            // UnloadNow walks this queue.
            asyncOps.pop_front();
            op.scene_ = BuildScene(op.sceneName_, op.single_ ? LoadSceneMode::Single : LoadSceneMode::Additive);
            op.failed_ = op.scene_ == nullptr;
            sceneActivatedThisFrame = sceneActivatedThisFrame || !op.failed_;
        } else {
            asyncOps.pop_front();
            if (op.scene_ != nullptr) {
                UnloadNow(*op.scene_);
            }
            op.scene_ = nullptr;
        }
        op.progress_ = 1.0f;
        op.done_ = true;
    }
}

// ---------------------------------------------------------------- routines

void World::StampWait(WaitRequest& wait) const {
    // The frame number keeps timed waits from ending in the frame they were issued; the flag tells
    // RunEndOfFrame which waits began during its own pass.
    wait.issuedFrame = frameCount;
    wait.issuedAtEndOfFrame = inEndOfFrame;
}

Coroutine World::StartRoutine(Behaviour& host, Routine routine, std::string name) {
    auto record = std::make_unique<detail::RoutineRecord>();
    record->handle = routine.Release();
    record->host = &host;
    record->name = std::move(name);
    record->status = std::make_shared<detail::RoutineStatus>();
    record->status->record = record.get();
    record->handle.promise().record = record.get();
    detail::RoutineRecord* raw = record.get();
    routines.push_back(std::move(record));
    host.routines_.push_back(raw);
    Coroutine handle(raw->status);
    // Runs up to the first wait before returning, so a routine without waits is already finished
    // when the caller gets the handle.
    Resume(*raw);
    return handle;
}

void World::Resume(detail::RoutineRecord& record) {
    record.running = true;
    // Cleared so that nothing of the previous wait carries over into the next one.
    record.handle.promise().wait = WaitRequest{};
    record.handle.resume();
    record.running = false;
    if (record.stopped || record.handle.done()) {
        Finish(record);
    }
}

void World::Finish(detail::RoutineRecord& record) {
    if (record.finished) {
        return;
    }
    // Set first, and the handle is taken out of the record below, because destroying the coroutine
    // frame runs the destructors of its locals, which may lead back here. The record itself stays
    // in routines until the cleanup, as the passes go through that list by index.
    record.finished = true;
    if (record.host != nullptr) {
        auto& list = record.host->routines_;
        list.erase(std::remove(list.begin(), list.end(), &record), list.end());
    }
    record.status->finished = true;
    record.status->record = nullptr;
    Routine::Handle handle = record.handle;
    record.handle = {};
    if (handle) {
        handle.destroy();
    }
}

void World::Stop(detail::RoutineRecord& record) {
    if (record.finished) {
        return;
    }
    // A coroutine frame must not be destroyed while it executes, so a routine that stops itself is
    // only marked, and Resume finishes it at its next suspension.
    record.stopped = true;
    if (!record.running) {
        Finish(record);
    }
}

void World::StopAll(Behaviour& host) {
    // A copy, as Finish erases from the host's own list.
    std::vector<detail::RoutineRecord*> copy = host.routines_;
    for (detail::RoutineRecord* record : copy) {
        Stop(*record);
    }
}

void World::CancelInvokes(Behaviour& host, const std::string* method) {
    for (auto& r : invokes) {
        if (r.host == &host && (method == nullptr || r.method == *method)) {
            // Only marked, since RunInvokes may be walking the list; it erases marked entries at
            // its end. A null method cancels all invokes of the host.
            r.done = true;
        }
    }
}

void World::RunRoutines() {
    // Routines started during this loop have already run to their first wait and lie beyond this
    // count.
    std::size_t count = routines.size();
    double realNow = clock->Now() - startReal;
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRecord& r = *routines[i];
        if (r.finished || r.running) {
            continue;
        }
        const WaitRequest& w = r.handle.promise().wait;
        bool later = frameCount > w.issuedFrame;
        bool ready = false;
        switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = later;
            break;
        case WaitKind::Seconds:
            ready = later && time + kTimeEpsilon >= w.until;
            break;
        case WaitKind::RealSeconds:
            ready = later && realNow + kTimeEpsilon >= w.until;
            break;
        case WaitKind::EndOfFrame:
            break;
        case WaitKind::Condition:
            // conditionTarget lets one kind serve both waiting until something is true and waiting
            // while it is. An empty condition counts as met.
            ready = later && (!w.condition || w.condition() == w.conditionTarget);
            break;
        case WaitKind::Routine:
            // No test for a later frame here: the waiting routine may go on in the frame in which
            // the other one ends.
            ready = !w.routine || w.routine->finished;
            break;
        case WaitKind::Async:
            ready = !w.async || w.async->isDone();
            break;
        }
        if (ready && !r.finished && !r.running) {
            Resume(r);
        }
    }
    // A routine waiting for another one that ended in this pass goes on in the same frame.
    for (bool resumed = true; resumed;) {
        resumed = false;
        // Repeated until a pass resumes nothing. If A waits for B and B for C, the end of C
        // resumes B; if B then ends, A goes on in the next pass even though it stands earlier in
        // the list.
        for (std::size_t i = 0; i < routines.size(); ++i) {
            detail::RoutineRecord& r = *routines[i];
            if (r.finished || r.running) {
                continue;
            }
            const WaitRequest& w = r.handle.promise().wait;
            if (w.kind == WaitKind::Routine && w.routine && w.routine->finished) {
                Resume(r);
                resumed = true;
            }
        }
    }
    RunInvokes();
}

void World::RunInvokes() {
    std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        // However short the delay, an invoke does not run in the frame of its request. Entries
        // added by the calls below lie beyond count.
        if (invokes[i].done || frameCount <= invokes[i].frame || time + kTimeEpsilon < invokes[i].at) {
            continue;
        }
        invokes[i].done = true;
        Behaviour* host = invokes[i].host;
        // Copied, as the called method may add invokes and so move the entries of the vector.
        std::string method = invokes[i].method;
        if (host->IsAlive() && !host->CallMessage(method, nullptr)) {
            Log::Error("Trying to Invoke method: " + host->FullTypeName() + "." + method + " couldn't be called.");
        }
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const auto& r) { return r.done; }), invokes.end());
}

void World::RunEndOfFrame() {
    inEndOfFrame = true;
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineRecord& r = *routines[i];
        if (r.finished || r.running) {
            continue;
        }
        const WaitRequest& w = r.handle.promise().wait;
        // A wait issued earlier in this frame ends now, one issued inside this pass in the next
        // frame, so a loop on this wait runs once per frame.
        if (w.kind == WaitKind::EndOfFrame && !(w.issuedFrame == frameCount && w.issuedAtEndOfFrame)) {
            Resume(r);
        }
    }
    inEndOfFrame = false;
}

// ---------------------------------------------------------------- frame

void World::AdvanceTime() {
    double now = clock->Now();
    double raw = std::max(0.0, now - lastReal);
    // Time beyond the limits below is dropped, not made up later: a stall of 2 s gives an unscaled
    // delta of 1/3 s and, at time scale 0.5, a delta of 1/6 s.
    lastReal = now;
    if (clampNextDelta) {
        // At 30 frames per second this limits the delta to 1/30 s. SetTargetFrameRate keeps the
        // rate at 1 or more, which the division needs.
        raw = std::min(raw, 1.0 / targetFrameRate);
        clampNextDelta = false;
    }
    unscaledDelta = std::min(raw, static_cast<double>(Time::maximumDeltaTime));
    delta = sceneTimeHeld ? 0.0 : unscaledDelta * timeScale;
    time += delta;
    unscaledTime += unscaledDelta;
    ++frameCount;
}

void World::RunHooks(FramePhase phase) {
    std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks[i].removed || hooks[i].phase != phase) {
            continue;
        }
        // Copied, since a hook may add hooks and move the vector. Added ones wait for the next run
        // of their phase.
        auto hook = hooks[i].hook;
        hook();
    }
}

void World::Frame() {
    // Tested before AdvanceTime, so a pause neither adds time nor counts frames.
    if (paused) {
        return;
    }
    AdvanceTime();
    RunHooks(FramePhase::Input);
    MainThreadQueue::Drain();

    // The size is read again each round, so a behaviour enabled by a Start also starts in this
    // frame. One enabled later in the frame, such as by a scene load, starts in the next.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* b = startQueue[i];
        if (b == nullptr) {
            continue;
        }
        b->startQueued_ = false;
        if (b->IsAlive() && b->activeEnabled_ && !b->started_) {
            b->started_ = true;
            b->Start();
        }
    }
    startQueue.clear();

    // A fixed count: behaviours enabled during an Update get their first one in the next frame.
    // Those disabled during the pass have left a null.
    std::size_t count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updateList[i];
        if (b != nullptr && b->started_) {
            b->Update();
        }
    }

    // Comes before the routines, so a routine waiting for a load goes on in the frame that
    // completes it.
    ProcessAsync();
    RunRoutines();
    RunHooks(FramePhase::Animation);

    count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updateList[i];
        if (b != nullptr && b->started_) {
            b->LateUpdate();
        }
    }

    // Behaviours of a scene activated in this frame have had Awake but not Start, which comes in
    // the next frame, so the render hooks skip this one.
    if (!sceneActivatedThisFrame) {
        RunHooks(FramePhase::Render);
    }
    sceneActivatedThisFrame = false;
    RunEndOfFrame();
    EndOfFrameCleanup();
}

void World::EndOfFrameCleanup() {
    // Runs after the last pass of the frame, because until then lists and callers may still hold
    // pointers to destroyed objects.
    graveyard.clear();
    sceneGraveyard.clear();
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const auto& r) { return r->finished; }),
                   routines.end());
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const auto& h) { return h.removed; }), hooks.end());
    // Closes the gaps and keeps the order: A, null, B becomes A, B, and B's updateIndex_ goes from
    // 2 to 1. DisableBehaviour relies on that number.
    if (updateHoles > 0) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < updateList.size(); ++i) {
            if (Behaviour* b = updateList[i]) {
                b->updateIndex_ = static_cast<int>(out);
                updateList[out++] = b;
            }
        }
        updateList.resize(out);
        updateHoles = 0;
    }
}

void World::SendPause(bool pausedNow) {
    // Weak refs, because a receiver may destroy others; holes read as null. Behaviours that are
    // enabled but have not had Start yet are told as well.
    std::vector<Ref<Behaviour>> receivers(updateList.begin(), updateList.end());
    for (auto& ref : receivers) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->activeEnabled_) {
            b->OnApplicationPause(pausedNow);
        }
    }
}

void World::SendQuit() {
    // Taken as weak refs for the same reason as in SendPause; one disabled by an earlier receiver
    // is passed over.
    std::vector<Ref<Behaviour>> receivers(updateList.begin(), updateList.end());
    for (auto& ref : receivers) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->activeEnabled_) {
            b->OnApplicationQuit();
        }
    }
}

} // namespace engine
