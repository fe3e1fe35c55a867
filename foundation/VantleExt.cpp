/*
 * Creates named objects and finds existing children before making new ones. The search needs a
 * parent: without one, GetOrCreateVantleWithName makes a new root object on each call, even if one
 * of that name exists.
 */
#include "foundation/VantleExt.h"

#include "engine/core/Transform.h"

namespace Kelpwise {

engine::GameObject* VantleExt::CreateVantleWithName(engine::GameObject* thisGO, std::string_view name) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    if (thisGO != nullptr) {
        object->transform()->SetParent(thisGO->transform(), false);
    }
    // Set after parenting, because a local position is relative to the parent.
    object->transform()->SetLocalPosition(engine::Vector3::zero());
    return object;
}

engine::GameObject* VantleExt::GetOrCreateVantleWithName(engine::GameObject* thisGO, std::string_view name) {
    if (thisGO != nullptr) {
        if (engine::Transform* found = thisGO->transform()->Find(name); found != nullptr) {
            return found->gameObject();
        }
    }
    return CreateVantleWithName(thisGO, name);
}

} // namespace Kelpwise
