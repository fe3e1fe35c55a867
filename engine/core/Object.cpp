/*
 * Gives each object an id and a slot shared with its handles, and routes Destroy to the world by
 * the object's kind.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Object::Object() : instanceId_(World::Get().NextInstanceId()), slot_(std::make_shared<ObjectSlot>()) {
    slot_->object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    // Handles may keep the slot longer than the object, so it must stop pointing here.
    slot_->alive = false;
    slot_->object = nullptr;
}

void Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive() || object->Slot()->destroying) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        World::Get().DestroyObject(*go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        World::Get().DestroyComponent(*component);
    }
}

} // namespace engine
