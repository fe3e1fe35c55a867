#pragma once
// A component with an enabled flag and the lifecycle hooks, messages by method name, routines and delayed
// invocations. Game scripts derive from it.
//
// Lifecycle:
// - Awake: when the component is added to an object that is active in the hierarchy, else at the object's
//   first activation. Called even when the component is disabled.
// - OnEnable / OnDisable: each time the component becomes / stops being enabled on an active object.
// - Start: once, in the start phase of the frame, before its first Update (only while enabled).
// - Update / LateUpdate: every frame while enabled on an active object (after Start).
// - OnDestroy: when the component or its object is destroyed, also when its scene unloads (only if it woke).
// - OnApplicationPause(bool) and OnApplicationQuit: to enabled components of active objects, persistent
//   ones included.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct RoutineRecord;
}

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, woken, and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return activeEnabled_; }

    // Routines. Starting on an inactive object logs an error and returns an empty handle.
    Coroutine StartCoroutine(Routine routine);
    // By the name registered with AnswerRoutine, with one argument (none: the registered default).
    Coroutine StartCoroutine(std::string_view methodName);
    Coroutine StartCoroutine(std::string_view methodName, const Variant& argument);
    void StopCoroutine(const Coroutine& routine);
    // Stops every routine of this component started by that name.
    void StopCoroutine(std::string_view methodName);
    void StopAllCoroutines();
    int RunningCoroutineCount() const { return static_cast<int>(routines_.size()); }

    // Calls the registered message `methodName` (no argument) after `seconds` of scaled game time.
    void Invoke(std::string_view methodName, float seconds);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;

    // Whether a message of that name is registered, and a direct call of it (false when none).
    bool AnswersMessage(std::string_view methodName) const;
    bool CallMessage(std::string_view methodName, const Variant* argument);

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Registers a method that answers messages (GameObject::SendMessage) and Invoke by this name. With a
    // default, a message sent without an argument passes the default; without one it passes none.
    template <class C>
    void AnswerMessage(std::string name, void (C::*method)(const Variant&), Variant defaultArgument = {}) {
        messages_.push_back({std::move(name),
                             [method](Behaviour& self, const Variant& arg) { (static_cast<C&>(self).*method)(arg); },
                             std::move(defaultArgument)});
    }
    template <class C> void AnswerMessage(std::string name, void (C::*method)()) {
        messages_.push_back(
            {std::move(name), [method](Behaviour& self, const Variant&) { (static_cast<C&>(self).*method)(); }, {}});
    }
    // Registers a routine that StartCoroutine(name, argument) starts. The routine takes its argument by value:
    // a coroutine keeps its parameters for its whole run, and a reference would outlive the caller's value.
    template <class C>
    void AnswerRoutine(std::string name, Routine (C::*method)(Variant), Variant defaultArgument = {}) {
        routineMethods_.push_back(
            {std::move(name),
             [method](Behaviour& self, const Variant& arg) { return (static_cast<C&>(self).*method)(arg); },
             std::move(defaultArgument)});
    }
    template <class C> void AnswerRoutine(std::string name, Routine (C::*method)()) {
        routineMethods_.push_back(
            {std::move(name),
             [method](Behaviour& self, const Variant&) { return (static_cast<C&>(self).*method)(); },
             {}});
    }

private:
    friend class World;
    friend class GameObject;

    struct MessageEntry {
        std::string name;
        std::function<void(Behaviour&, const Variant&)> call;
        Variant defaultArgument;
    };
    struct RoutineEntry {
        std::string name;
        std::function<Routine(Behaviour&, const Variant&)> start;
        Variant defaultArgument;
    };
    Coroutine StartNamed(std::string_view methodName, const Variant* argument);

    bool enabled_ = true;
    bool awoken_ = false;
    bool activeEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    int updateIndex_ = -1;
    std::vector<MessageEntry> messages_;
    std::vector<RoutineEntry> routineMethods_;
    std::vector<detail::RoutineRecord*> routines_;
};

} // namespace engine
