#pragma once
// Base of every scene object and component: a unique instance id and the liveness slot that handles watch.
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every handle to it. `alive` turns false the moment the object is destroyed;
// the memory itself stays until the end of the frame.
struct ObjectSlot {
    Object* object = nullptr;
    bool alive = true;
    // Set while its disable and destroy hooks run; the object takes no new work then.
    bool destroying = false;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Unique for the run (until the engine is reset), never reused.
    int GetInstanceID() const { return instanceId_; }
    // False once Destroy has been called on it (or on its scene object, or its scene was unloaded).
    bool IsAlive() const { return slot_->alive; }
    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

protected:
    Object();
    // A copy is a new object with its own id; nothing of the original's identity is copied.
    Object(const Object&);

private:
    int instanceId_;
    std::shared_ptr<ObjectSlot> slot_;
};

// Destroys a scene object (with its children and components) or a single component. The target reads as
// destroyed at once, gets its disable and destroy hooks now and no other callback later, and is freed at the
// end of the frame, so a component may destroy itself or its object inside its own callback.
void Destroy(Object* object);

} // namespace engine
