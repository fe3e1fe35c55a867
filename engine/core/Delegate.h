#pragma once
// A callable with an identity: its receiver and its method name. Two delegates are the same when both match,
// which is how event lists de-duplicate and remove. A delegate whose receiver (a scene object or component,
// or the owner of a LifeToken) is destroyed is dead: calling it does nothing.
#include "engine/core/LifeToken.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

template <class... Args> class Delegate {
public:
    using Function = std::function<void(Args...)>;

    Delegate() = default;

    // A method of a scene object or component; dead once the receiver is destroyed.
    template <class T>
    requires std::is_base_of_v<Object, T>
    static Delegate Method(T* receiver, void (T::*method)(Args...), std::string name) {
        return Bind(receiver, std::move(name), [receiver, method](Args... args) { (receiver->*method)(args...); });
    }
    // Any function standing for a method of a scene object or component.
    template <class T>
    requires std::is_base_of_v<Object, T>
    static Delegate Bind(T* receiver, std::string name, Function fn) {
        Delegate d;
        d.fn_ = std::move(fn);
        d.name_ = std::move(name);
        if (receiver != nullptr) {
            d.identity_ = static_cast<const Object*>(receiver);
            d.life_ = receiver->Slot();
        }
        return d;
    }
    // A method of a plain object that owns a LifeToken; dead once the token is gone.
    template <class T> static Delegate Bind(const T* receiver, const LifeToken& token, std::string name, Function fn) {
        Delegate d;
        d.fn_ = std::move(fn);
        d.name_ = std::move(name);
        d.identity_ = receiver;
        d.life_ = token.Slot();
        return d;
    }
    // A method of a plain object that outlives its subscriptions (it removes them itself).
    template <class T>
    requires(!std::is_base_of_v<Object, T>) static Delegate Bind(const T* receiver, std::string name, Function fn) {
        Delegate d;
        d.fn_ = std::move(fn);
        d.name_ = std::move(name);
        d.identity_ = receiver;
        return d;
    }
    // A free or static function, identified by its name alone.
    static Delegate Static(std::string name, Function fn) {
        Delegate d;
        d.fn_ = std::move(fn);
        d.name_ = std::move(name);
        return d;
    }

    bool IsEmpty() const { return !fn_; }
    // Set and its receiver (if any) not destroyed.
    bool IsAlive() const { return fn_ && (!life_ || life_->alive); }
    explicit operator bool() const { return IsAlive(); }
    const std::string& MethodName() const { return name_; }
    const void* Receiver() const { return identity_; }

    // Calls it when alive; a dead or empty delegate is skipped. Returns whether it was called.
    bool Invoke(Args... args) const {
        if (!IsAlive()) {
            return false;
        }
        Function keep = fn_; // the call may replace this delegate
        keep(std::forward<Args>(args)...);
        return true;
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // Same receiver and method name.
    bool operator==(const Delegate& other) const { return identity_ == other.identity_ && name_ == other.name_; }

private:
    Function fn_;
    std::string name_;
    const void* identity_ = nullptr;
    std::shared_ptr<ObjectSlot> life_;
};

} // namespace engine
