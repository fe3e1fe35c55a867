#pragma once
// Object utilities: named child objects, components made on demand, and members reached by name.
//
// Members by name: C++ has no reflection, so the members known by name are those of Kelpwise::ObjectExt (the colour
// "color" of every colour target); any other name, or a target that is no colour target, has no such member: reads
// answer the default of T and writes change nothing, silently, as for a member that does not exist.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "foundation/ObjectExt.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Kelpwise {

class VantleExt {
public:
    // A new object of that name under `thisGO` (a root object without one), at local position zero.
    static engine::GameObject* CreateVantleWithName(engine::GameObject* thisGO, std::string_view name);
    // The child at the relative path `name` below `thisGO`, else a new one made by CreateVantleWithName.
    static engine::GameObject* GetOrCreateVantleWithName(engine::GameObject* thisGO, std::string_view name);

    // A new object named after T's full type name ("Kelpwise.Quest.QuestManager"), kept across scene loads, under
    // `thisGO` when one is given, carrying a new T.
    template <class T> static T* CreateTemporaryVantleWithComponent(engine::GameObject* thisGO = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(engine::TypeFullName<T>());
        engine::DontDestroyOnLoad(object);
        if (thisGO != nullptr) {
            object->transform()->SetParent(thisGO->transform());
        }
        return object->AddComponent<T>();
    }
    // The object's T, added when it has none; null without an object.
    template <class T> static T* GetOrCreateComponent(engine::GameObject* thisGO) {
        if (thisGO == nullptr) {
            return nullptr;
        }
        if (T* found = thisGO->GetComponent<T>(); found != nullptr) {
            return found;
        }
        return thisGO->AddComponent<T>();
    }

    template <class T> static T GetPropValue(const engine::IColorTarget* target, std::string_view name) {
        if constexpr (std::is_constructible_v<T, engine::Color>) {
            if (ObjectExt::HasProperty(target, name)) {
                return ObjectExt::GetPropValue<T>(target, name);
            }
        }
        return T{};
    }
    template <class T> static void SetPropValue(engine::IColorTarget* target, std::string_view name, const T& val) {
        if constexpr (std::is_constructible_v<engine::Color, T>) {
            if (ObjectExt::HasProperty(target, name)) {
                ObjectExt::SetPropValue<T>(target, name, val);
            }
        }
    }
};

} // namespace Kelpwise
