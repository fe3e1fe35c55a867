#pragma once
// Weak handles to scene objects and components. A handle reads as null once its target is destroyed, so code
// never keeps a raw pointer to a scene object across frames.
#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    // The live target, or null.
    Object* GetObject() const { return slot_ && slot_->alive ? slot_->object : nullptr; }
    // True when the handle was set (even if its target has since been destroyed).
    bool IsSet() const { return slot_ != nullptr; }

protected:
    explicit RefBase(const Object* object);
    void Assign(const Object* object);

private:
    friend class CloneContext;
    void Track();
    void Untrack();

    std::shared_ptr<ObjectSlot> slot_;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a pointer to the target (a component, a scene object, or an interface that a component implements).
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target) : RefBase(ToObject(target)) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : RefBase(other) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref& operator=(U* target) {
        Assign(ToObject(target));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Assign(nullptr);
        return *this;
    }

    T* Get() const {
        Object* o = GetObject();
        if (o == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two handles are equal when they name the same live target; every dead handle equals null.
    template <class U> bool operator==(const Ref<U>& other) const { return GetObject() == other.GetObject(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    requires std::convertible_to<U*, T*> || std::convertible_to<T*, U*>
    bool operator==(const U* other) const { return GetObject() == ToObject(other); }

private:
    template <class U> static const Object* ToObject(const U* p) {
        if (p == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Object, U>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
};

} // namespace engine
