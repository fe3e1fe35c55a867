#pragma once
// Base of everything attached to a scene object. Components are made only by GameObject::AddComponent<T>.
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Declares components that must be on the same object: `using RequiredComponents = Requires<Collider>;`.
// AddComponent adds each missing one before the component itself.
template <class... Components> struct Requires {};

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the scene object it sits on.
    const std::string& name() const;

    // The design name of the class with its namespaces, dot-separated ("Kelpwise.Quest.QuestManager"),
    // taken from the C++ type; used in log texts.
    virtual std::string FullTypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;
    using Copier = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Copier copier_ = nullptr;
};

// "Kelpwise::Quest::QuestManager" as "Kelpwise.Quest.QuestManager".
std::string DesignTypeName(const char* mangledName);
inline std::string DesignTypeName(const std::type_info& type) {
    return DesignTypeName(type.name());
}
template <class T> std::string TypeFullName() {
    return DesignTypeName(typeid(T));
}

} // namespace engine
