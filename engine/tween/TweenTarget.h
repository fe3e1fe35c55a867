#pragma once
// What a tween is bound to, for killing and completing by target: a transform, a colour target, or any other
// object the caller names. An engine object (component or scene object) is also watched: once it is
// destroyed, tweens bound to it are killed without touching it.
#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    // An interface pointer of an engine object names that object, so a sprite found as a colour target and
    // the same sprite found as a component are one target.
    template <class T> TweenTarget(const T* target) {
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            object_ = target;
        } else if constexpr (std::is_polymorphic_v<T>) {
            object_ = dynamic_cast<const Object*>(target);
        }
        key_ = object_ != nullptr ? static_cast<const void*>(object_) : static_cast<const void*>(target);
    }

    const void* Key() const { return key_; }
    // The engine object behind the target, or null.
    const Object* GetObject() const { return object_; }
    bool IsSet() const { return key_ != nullptr; }

private:
    const void* key_ = nullptr;
    const Object* object_ = nullptr;
};

} // namespace engine
