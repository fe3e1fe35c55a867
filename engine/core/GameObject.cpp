/*
 * Builds scene objects, finds them by name or path, attaches components and delivers messages to
 * them. An object is owned by its parent's child list or handed to the world as a root, and each
 * change of place or active flag is followed by a world call that brings the derived state up to
 * date. Callbacks such as Awake and message handlers may destroy or deactivate the object they run
 * on, so liveness is checked again around them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// The Transform bypasses AddComponent, so its owner and copier are set by hand here. Being pushed
// first, it holds index 0 of the component list.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    static_cast<Component*>(t.get())->copier_ = &GameObject::CopyAs<Transform>;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Create(std::move(name), nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    // A destroyed parent counts as no parent: the error is logged and the object is still created,
    // as a root, so the caller gets a usable pointer either way.
    if (parent != nullptr && parent->IsAlive() && parent->gameObject() != nullptr) {
        GameObject* p = parent->gameObject();
        go->parent_ = p;
        go->scene_ = p->scene_;
        p->children_.push_back(std::move(owned));
        world.Restructured();
    } else {
        if (parent != nullptr) {
            Log::Error("GameObject.Create: the parent of '" + go->name_ + "' is destroyed; created at the root");
        }
        world.AttachRoot(*world.CreationScene(), std::move(owned));
    }
    // The object starts with activeInHierarchy_ false, so this must come after the parent or scene
    // is set.
    world.RefreshActive(*go);
    return go;
}

namespace {

// An inactive object ends the search of its whole branch, since none of its descendants can be
// active in the hierarchy.
GameObject* FindActiveByName(GameObject* go, std::string_view name) {
    if (!go->activeInHierarchy()) {
        return nullptr;
    }
    if (go->name() == name) {
        return go;
    }
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindActiveByName(t->GetChild(i)->gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Get();
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (Scene* scene : world.FindOrder()) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (GameObject* found = FindActiveByName(root, nameOrPath)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // A leading slash is optional: "/UIRoot/Panel/Ok" and "UIRoot/Panel/Ok" both give the root
    // name "UIRoot" and the rest "Panel/Ok".
    if (slash == 0) {
        nameOrPath.remove_prefix(1);
        slash = nameOrPath.find('/');
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    for (Scene* scene : world.FindOrder()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) {
                continue;
            }
            Transform* found = root->transform()->Find(rest);
            // Several roots may share a name, so a missing or inactive match under one does not
            // end the search; the next root is tried.
            if (found != nullptr && found->gameObject()->activeInHierarchy()) {
                return found->gameObject();
            }
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " of " + name_ + " is outside 0 to " +
                   std::to_string(kLayerCount - 1) + "; it stays on layer " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    World::Get().RefreshActive(*this);
}

Behaviour* GameObject::GetFirstBehaviour() const {
    return GetComponent<Behaviour>();
}

// The index counts every entry still in the list. Unlike GetComponent, this does not check that
// the component is alive.
Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(components_.size())) {
        return nullptr;
    }
    return components_[static_cast<std::size_t>(index)].get();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // Ownership is taken before the check below, so a refused component is destroyed through the
    // world like any other, and AddComponent then sees it dead and returns null.
    components_.push_back(std::move(component));
    World& world = World::Get();
    world.Restructured();
    if (!IsAlive() || Slot()->destroying) {
        Log::Error("AddComponent: '" + name_ + "' is being destroyed; " + raw->FullTypeName() + " is not added");
        world.DestroyComponent(*raw);
        return;
    }
    auto* b = dynamic_cast<Behaviour*>(raw);
    // On an inactive object Awake is not called here and awoken_ stays false.
    if (b == nullptr || !activeInHierarchy_) {
        return;
    }
    // Set before the call, so that code reached from inside Awake already sees the component as
    // awoken.
    b->awoken_ = true;
    b->Awake();
    // Awake may have destroyed the component or its object, deactivated the object or disabled the
    // component; in each case it must not be enabled now.
    if (b->IsAlive() && !b->Slot()->destroying && activeInHierarchy_ && b->enabled_) {
        world.EnableBehaviour(*b);
    }
}

bool GameObject::SendMessage(std::string_view methodName, SendMessageOptions options) {
    return Dispatch(methodName, nullptr, options);
}

bool GameObject::SendMessage(std::string_view methodName, const Variant& argument, SendMessageOptions options) {
    return Dispatch(methodName, &argument, options);
}

bool GameObject::Dispatch(std::string_view methodName, const Variant* argument, SendMessageOptions options) {
    bool answered = false;
    if (IsAlive() && activeInHierarchy_) {
        // Receivers are gathered first because a handler may add components, which can reallocate
        // components_ during the loop. Components added that way do not get this message, and one
        // destroyed by an earlier handler is skipped.
        std::vector<Behaviour*> receivers;
        for (const auto& c : components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                receivers.push_back(b);
            }
        }
        for (Behaviour* b : receivers) {
            if (b->IsAlive() && b->CallMessage(methodName, argument)) {
                answered = true;
            }
        }
    }
    // An inactive or destroyed object also ends here, so a required message to it logs the error
    // too.
    if (!answered && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(methodName) + " has no receiver! (on '" + name_ + "')");
    }
    return answered;
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    World::Get().MakePersistent(*object);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    return World::Get().Clone(*original, parent, worldPositionStays);
}

namespace detail {

void VisitLoadedComponents(const std::function<bool(Component*)>& visit) {
    World::Get().VisitLoaded(visit);
}

std::uint64_t LoadedComponentsVersion() {
    return World::Get().structureVersion();
}

} // namespace detail

} // namespace engine
