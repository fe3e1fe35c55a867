#pragma once
// A scene object: a name, its own active flag, an int layer, a Transform (always its first component), an
// ordered list of children and its components. Scene objects belong to their scene (or their parent) and are
// referred to by Ref handles; the raw pointers that the API returns are valid until the end of the frame.
//
// New objects without a parent go to the active scene (while a scene is being built, to that scene).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
public:
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Transform* parent);
    // An active object by name anywhere in the loaded scenes (depth-first, scenes in load order, persistent
    // objects last), or by path from a root when the text has a "/" ("UIRoot/Global"). Null when none.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // The layer (0 to kLayerCount - 1) that cameras' culling masks select; a layer outside the range is an error
    // (logged) and leaves the object on its layer.
    static constexpr int kLayerCount = 64;
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Transform* transform() const { return transform_; }
    // The scene it belongs to (the persistent scene once marked to survive loads).
    Scene* scene() const { return scene_; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each ancestor.
    template <class T> T* GetComponentInParent() const;
    // The first component that is a Behaviour (a script), or null.
    Behaviour* GetFirstBehaviour() const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // Calls the registered handler of that name on every component of this object, in component order.
    // Nothing is delivered to an inactive object. A required message that nobody answers logs an error;
    // an optional one is dropped. Returns whether anyone answered.
    bool SendMessage(std::string_view methodName, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    bool SendMessage(std::string_view methodName, const Variant& argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    bool Dispatch(std::string_view methodName, const Variant* argument, SendMessageOptions options);

    template <class T> static std::unique_ptr<Component> CopyAs(const Component& source) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(source));
        } else {
            return nullptr;
        }
    }
    template <class T> void AddRequired();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Marks a root object (or, for a child, its root) to survive scene loads and unloads.
void DontDestroyOnLoad(GameObject* object);

// Copies a live subtree: objects with their names (the copy's root is named original + "(Clone)"), active
// flags, layers, local transforms and components with their fields (through their copy constructors); handles
// held by the copied components that point inside the subtree are remapped to the copies. The copy goes under
// `parent` (keeping its world placement when asked), or to the active scene at the original's world placement.
// Components that cannot be copied are left out with an error in the log.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
// Visits components of active objects in loaded scenes in find order; stops when the visitor returns true.
void VisitLoadedComponents(const std::function<bool(Component*)>& visit);
// Changes whenever the components VisitLoadedComponents visits, or their order, may have changed: what was found
// under one value stands while it lasts (whether each is enabled aside).
std::uint64_t LoadedComponentsVersion();
} // namespace detail

// The first component of type T (derived classes and interfaces match) on an active object in the loaded
// scenes: scenes in load order, persistent objects last; roots in order, depth-first; components in order.
template <class T> T* FindObjectOfType() {
    T* found = nullptr;
    detail::VisitLoadedComponents([&found](Component* c) {
        found = dynamic_cast<T*>(c);
        return found != nullptr;
    });
    return found;
}
template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    detail::VisitLoadedComponents([&found](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) {
            found.push_back(t);
        }
        return false;
    });
    return found;
}

// ---- templates ----

template <class T> void GameObject::AddRequired() {
    if constexpr (requires { typename T::RequiredComponents; }) {
        []<class... Cs>(GameObject* self, Requires<Cs...>*) {
            ((self->GetComponent<Cs>() == nullptr ? static_cast<void>(self->AddComponent<Cs>()) : void()), ...);
        }(this, static_cast<typename T::RequiredComponents*>(nullptr));
    }
}

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    AddRequired<T>();
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->copier_ = &GameObject::CopyAs<T>;
    AttachComponent(std::move(component));
    return raw->IsAlive() ? raw : nullptr;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsAlive()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->IsAlive()) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    for (T* t : GetComponents<T>()) {
        found.push_back(t);
    }
    for (const auto& child : children_) {
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(t);
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_ != nullptr ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponentInParent<T>() : nullptr;
}

} // namespace engine
