/*
 * Turns a component on and off and runs its routines, delayed calls and messages by name. Names
 * are looked up in the component's own tables, messages_ and routineMethods_, while started
 * routines and pending invokes are handed to the World. enabled_ holds what was asked for and
 * activeEnabled_ whether it is in effect; SetEnabled has the World bring the two together only for
 * a woken component on an active object.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

// The copy takes the enabled flag and both name tables, while awoken_, started_ and the running
// routines begin at their defaults, so it goes through its own lifecycle. Table entries receive
// the instance as a parameter, so they act on the copy.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), enabled_(other.enabled_), messages_(other.messages_), routineMethods_(other.routineMethods_) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The new flag is already stored here, so a change made before Awake or on an inactive object
    // is kept although no hook runs now.
    if (!IsAlive() || Slot()->destroying || !awoken_ || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    World& world = World::Get();
    if (enabled && !activeEnabled_) {
        world.EnableBehaviour(*this);
    } else if (!enabled && activeEnabled_) {
        world.DisableBehaviour(*this);
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    if (!IsAlive() || Slot()->destroying || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return World::Get().StartRoutine(*this, std::move(routine), {});
}

Coroutine Behaviour::StartCoroutine(std::string_view methodName) {
    return StartNamed(methodName, nullptr);
}

Coroutine Behaviour::StartCoroutine(std::string_view methodName, const Variant& argument) {
    return StartNamed(methodName, &argument);
}

Coroutine Behaviour::StartNamed(std::string_view methodName, const Variant* argument) {
    auto it = std::find_if(routineMethods_.begin(), routineMethods_.end(),
                           [methodName](const RoutineEntry& e) { return e.name == methodName; });
    if (it == routineMethods_.end()) {
        Log::Error("Coroutine '" + std::string(methodName) + "' couldn't be started: " + FullTypeName() +
                   " has no routine of that name");
        return {};
    }
    if (!IsAlive() || Slot()->destroying || gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // Copied out of the table, because a routine method that registers another one could
    // reallocate routineMethods_ during the call.
    auto start = it->start;
    Routine routine = start(*this, argument != nullptr ? *argument : it->defaultArgument);
    if (!routine.IsValid()) {
        return {};
    }
    return World::Get().StartRoutine(*this, std::move(routine), std::string(methodName));
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    if (!routine.IsValid() || routine.status()->record == nullptr) {
        return;
    }
    detail::RoutineRecord* record = routine.status()->record;
    // A handle to another component's routine is ignored: only its host stops it.
    if (record->host == this) {
        World::Get().Stop(*record);
    }
}

void Behaviour::StopCoroutine(std::string_view methodName) {
    std::vector<detail::RoutineRecord*> copy = routines_;
    for (detail::RoutineRecord* record : copy) {
        if (record->name == methodName) {
            World::Get().Stop(*record);
        }
    }
}

void Behaviour::StopAllCoroutines() {
    World::Get().StopAll(*this);
}

void Behaviour::Invoke(std::string_view methodName, float seconds) {
    if (!IsAlive() || Slot()->destroying) {
        return;
    }
    World& world = World::Get();
    detail::InvokeRecord record;
    record.host = this;
    record.method = std::string(methodName);
    // A negative delay counts as zero: at time 12.5, a delay of 2 gives 14.5 and a delay of -1
    // gives 12.5. The method name is not checked here against messages_.
    record.at = world.time + std::max(0.0f, seconds);
    record.frame = world.frameCount;
    world.invokes.push_back(std::move(record));
}

void Behaviour::CancelInvoke(std::string_view methodName) {
    std::string name(methodName);
    World::Get().CancelInvokes(*this, &name);
}

void Behaviour::CancelInvoke() {
    World::Get().CancelInvokes(*this, nullptr);
}

bool Behaviour::IsInvoking(std::string_view methodName) const {
    const auto& list = World::Get().invokes;
    return std::any_of(list.begin(), list.end(), [this, methodName](const detail::InvokeRecord& r) {
        // Records already marked done may still be in the list and do not count as pending.
        return !r.done && r.host == this && r.method == methodName;
    });
}

bool Behaviour::AnswersMessage(std::string_view methodName) const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [methodName](const MessageEntry& e) { return e.name == methodName; });
}

bool Behaviour::CallMessage(std::string_view methodName, const Variant* argument) {
    // The first entry with the name wins, so registering the same name again does not replace the
    // earlier handler.
    auto it = std::find_if(messages_.begin(), messages_.end(),
                           [methodName](const MessageEntry& e) { return e.name == methodName; });
    if (it == messages_.end()) {
        return false;
    }
    // Copies, so a handler that registers more messages cannot pull the entry from under the call.
    auto call = it->call;
    // Null means that no argument was given and selects the default; a pointer to an empty Variant
    // is passed on as it is.
    Variant arg = argument != nullptr ? *argument : it->defaultArgument;
    call(*this, arg);
    return true;
}

} // namespace engine
