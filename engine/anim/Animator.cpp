/*
 * Plays one named state at a time and switches between states by testing transitions against
 * parameters. States are looked up by name on each use, so a state replaced under the same name
 * needs no other update. Parameter setters only store values; StepAnimation then advances the
 * clock, lets TryTransitions change the state through Enter, and samples the clip through
 * ApplyCurrent. Play and Rebind skip the transition test and call Enter and ApplyCurrent directly.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

AnimatorTransition& AnimatorTransition::OnTrigger(std::string trigger) {
    conditions.push_back({AnimatorCondition::Mode::If, std::move(trigger), 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions.push_back(
        {value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, std::move(parameter), 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloat(std::string parameter, AnimatorCondition::Mode mode,
                                                  float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

Animator::Animator() {
    AnimationSystem::Register(this, this);
}

// stateTime_ and loggedMissing_ are left out of the list and take their initial values, so the
// copy starts at time 0 and logs unknown targets for itself.
Animator::Animator(const Animator& other)
    : Behaviour(other), IAnimated(other), states_(other.states_), transitions_(other.transitions_),
      parameters_(other.parameters_), defaultState_(other.defaultState_), current_(other.defaultState_),
      speed_(other.speed_) {
    // The copied parameters still hold the source's live values: a float declared as 1 and since
    // set to 3 must go back to 1 here.
    for (AnimatorParameter& p : parameters_) {
        p.floatValue = p.defaultFloat;
        p.boolValue = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    }
    AnimationSystem::Register(this, this);
}

Animator::~Animator() {
    AnimationSystem::Unregister(this);
}

AnimatorState& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    const float length = clip != nullptr ? clip->length() : 0.0f;
    const bool loop = clip != nullptr && clip->isLooping();
    AnimatorState& state = AddState(std::move(name), length, loop);
    state.clip = std::move(clip);
    return state;
}

AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = std::max(length, 0.0f);
    state.loop = loop;
    // A replacement overwrites the whole state in its old slot, so references handed out earlier
    // see the new one, with its speed and speedParameter at their defaults. Appending to a deque
    // keeps references to its elements valid; a vector could break them.
    for (AnimatorState& existing : states_) {
        if (existing.name == state.name) {
            existing = std::move(state);
            return existing;
        }
    }
    states_.push_back(std::move(state));
    if (defaultState_.empty()) {
        defaultState_ = states_.back().name;
        if (current_.empty()) {
            current_ = defaultState_;
            stateTime_ = 0.0f;
        }
    }
    return states_.back();
}

bool Animator::SetDefaultState(std::string_view name) {
    if (FindState(name) == nullptr) {
        Log::Error("Animator \"" + this->name() + "\": no state \"" + std::string(name) + "\" to be the default");
        return false;
    }
    defaultState_ = std::string(name);
    return true;
}

// Neither name is checked here, so transitions may be added before their states. One left without
// conditions or exit time passes at its first test.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& Animator::AddAnyStateTransition(std::string to) {
    return AddTransition({}, std::move(to));
}

void Animator::AddParameter(AnimatorParameter parameter) {
    // Live values start at the defaults, whatever the caller put there. Declaring a name again
    // replaces its type, default and live value.
    parameter.floatValue = parameter.defaultFloat;
    parameter.boolValue = parameter.defaultBool;
    if (AnimatorParameter* existing = FindParameter(parameter.name)) {
        *existing = std::move(parameter);
        return;
    }
    parameters_.push_back(std::move(parameter));
}

void Animator::AddFloat(std::string name, float defaultValue) {
    AddParameter({std::move(name), AnimatorParameterType::Float, defaultValue, false, 0.0f, false});
}

void Animator::AddBool(std::string name, bool defaultValue) {
    AddParameter({std::move(name), AnimatorParameterType::Bool, 0.0f, defaultValue, 0.0f, false});
}

void Animator::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger, 0.0f, false, 0.0f, false});
}

AnimatorParameter* Animator::FindParameter(std::string_view name) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    // The cast picks the non-const overload, which only reads; without it this function would call
    // itself endlessly.
    return const_cast<Animator*>(this)->FindParameter(name);
}

// The setters come through here, so a wrong name or type is logged and gives null. The getters use
// FindParameter and return 0 or false silently.
AnimatorParameter* Animator::ParameterOfType(std::string_view name, AnimatorParameterType type, const char* operation) {
    AnimatorParameter* p = FindParameter(name);
    if (p == nullptr) {
        Log::Warning("Animator \"" + this->name() + "\": " + operation + ": parameter \"" + std::string(name) +
                     "\" does not exist");
        return nullptr;
    }
    if (p->type != type) {
        Log::Warning("Animator \"" + this->name() + "\": " + operation + ": parameter \"" + std::string(name) +
                     "\" is a " + TypeName(p->type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = ParameterOfType(name, AnimatorParameterType::Float, "SetFloat")) {
        p->floatValue = value;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = ParameterOfType(name, AnimatorParameterType::Bool, "SetBool")) {
        p->boolValue = value;
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = ParameterOfType(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = ParameterOfType(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        p->boolValue = false;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p != nullptr && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p != nullptr && p->type == AnimatorParameterType::Bool && p->boolValue;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* p = FindParameter(name);
    return p != nullptr && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

bool Animator::Play(std::string_view stateName) {
    if (FindState(stateName) == nullptr) {
        Log::Error("Animator \"" + name() + "\": Play: no state \"" + std::string(stateName) + "\"");
        return false;
    }
    Enter(std::string(stateName));
    ApplyCurrent();
    return true;
}

void Animator::Rebind() {
    for (AnimatorParameter& p : parameters_) {
        p.floatValue = p.defaultFloat;
        p.boolValue = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    }
    Enter(defaultState_);
    ApplyCurrent();
}

float Animator::normalizedTime() const {
    const AnimatorState* state = FindState(current_);
    return state != nullptr && state->length > 0.0f ? stateTime_ / state->length : 0.0f;
}

void Animator::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
}

void Animator::OnEnable() {
    Rebind();
}

float Animator::StateSpeed(const AnimatorState& state) const {
    float s = speed_ * state.speed;
    if (!state.speedParameter.empty()) {
        // An undeclared or non-float speedParameter reads as 0 and holds the state still.
        // Otherwise the factors multiply: 2 x 0.5 x 3 gives 3.
        s *= GetFloat(state.speedParameter);
    }
    return s;
}

bool Animator::Passes(const AnimatorTransition& transition, const AnimatorState& state) const {
    if (transition.exitTime >= 0.0f) {
        // A state of length 0 counts as fully played, so an exit time up to 1 is met at once. Time
        // is not wrapped, so on a loop an exit time of 2 waits for two rounds.
        const float n = state.length > 0.0f ? stateTime_ / state.length : 1.0f;
        if (n < transition.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : transition.conditions) {
        const AnimatorParameter* p = FindParameter(c.parameter);
        // An undeclared parameter blocks the transition, even under IfNot.
        if (p == nullptr) {
            return false;
        }
        // The mode must suit the type: If and IfNot fail on a float, the four comparisons fail on
        // a bool or trigger.
        const bool isFloat = p->type == AnimatorParameterType::Float;
        const float value = p->floatValue;
        bool ok = false;
        switch (c.mode) {
        case AnimatorCondition::Mode::If:
            ok = !isFloat && p->boolValue;
            break;
        case AnimatorCondition::Mode::IfNot:
            ok = !isFloat && !p->boolValue;
            break;
        case AnimatorCondition::Mode::Greater:
            ok = isFloat && value > c.threshold;
            break;
        case AnimatorCondition::Mode::Less:
            ok = isFloat && value < c.threshold;
            break;
        case AnimatorCondition::Mode::Equals:
            ok = isFloat && value == c.threshold;
            break;
        case AnimatorCondition::Mode::NotEqual:
            ok = isFloat && value != c.threshold;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Runs only for the transition being taken, after Passes. A trigger left set could let a
// transition pass again on a later step.
void Animator::UseTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        AnimatorParameter* p = FindParameter(c.parameter);
        if (p != nullptr && p->type == AnimatorParameterType::Trigger) {
            p->boolValue = false;
        }
    }
}

bool Animator::TryTransitions() {
    const AnimatorState* state = FindState(current_);
    if (state == nullptr) {
        return false;
    }
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& t : transitions_) {
            // The first pass keeps transitions with an empty from, the second those whose from is
            // the current state. An any-state transition may name the current state as its target
            // and then restarts it.
            if (t.from.empty() != anyState || (!anyState && t.from != current_)) {
                continue;
            }
            // Tested before the conditions, so a missing target is reported even when they do not
            // hold, and no trigger is spent on it.
            if (FindState(t.to) == nullptr) {
                if (std::find(loggedMissing_.begin(), loggedMissing_.end(), t.to) == loggedMissing_.end()) {
                    loggedMissing_.push_back(t.to);
                    Log::Error("Animator \"" + name() + "\": transition to unknown state \"" + t.to + "\"");
                }
                continue;
            }
            if (Passes(t, *state)) {
                UseTriggers(t);
                Enter(t.to);
                // Returning here keeps it to one change per step; going on would match later
                // transitions to the new current_ but test them against the old state.
                return true;
            }
        }
    }
    return false;
}

void Animator::Enter(const std::string& state) {
    current_ = state;
    // Overrun is dropped: leaving at 1.1 seconds on an exit point of 1.0 starts the next state at
    // 0, not 0.1.
    stateTime_ = 0.0f;
}

// Past the end a loop wraps and other states hold the last frame: at 2.5 seconds in a state of
// length 2, the clip is sampled at 0.5 or at 2.
void Animator::ApplyCurrent() {
    const AnimatorState* state = FindState(current_);
    if (state == nullptr || state->clip == nullptr || gameObject() == nullptr) {
        return;
    }
    // The state's own loop flag decides, so a once-only clip may loop in a state and the other way round.
    const float t = state->loop ? Mathf::Repeat(stateTime_, state->length) : std::min(stateTime_, state->length);
    state->clip->SampleAnimation(*gameObject(), t);
}

void Animator::StepAnimation(float deltaTime) {
    const AnimatorState* state = FindState(current_);
    if (state == nullptr) {
        return;
    }
    // The clock moves first so exit times see this step's time. The clip is sampled last, after a
    // fresh lookup of current_, so a state entered in this step shows its first frame at once.
    stateTime_ += deltaTime * StateSpeed(*state);
    TryTransitions();
    ApplyCurrent();
}

} // namespace engine
