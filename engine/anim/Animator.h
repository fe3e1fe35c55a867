#pragma once
// A state machine of animation states built in code. Each state shows itself through a clip (its tracks drive
// scale, alpha, frames... of the object and its children) or is a plain timed state with a length and a loop flag.
// Transitions switch states at once (no blending), from one state or from any state, when all their conditions
// hold: a trigger, float and bool parameter tests, and an optional exit time (the share of the state's length that
// must have played). Triggers stay set until a transition uses them or ResetTrigger clears them.
//
// Each animation step: the current state's time moves on by delta x speed x the state's speed (x its speed
// parameter when it has one); then the transitions are tested, any-state transitions first, each group in the
// order added, and the first that passes is taken (one per step), the new state starting at time 0; then the
// current state's clip is applied. Parameters must be declared before use; setting an undeclared one, or one of
// another type, is logged and ignored.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/IAnimated.h"
#include "engine/core/Behaviour.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The value given at declaration, restored by Rebind.
    float defaultFloat = 0.0f;
    bool defaultBool = false;
    float floatValue = 0.0f;
    // Bool value, or whether the trigger is set.
    bool boolValue = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    // Empty for a transition from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // The state's normalized time (1 = one length) from which the transition may be taken; negative: any time.
    float exitTime = -1.0f;

    // A trigger that must be set; taking the transition uses it up.
    AnimatorTransition& OnTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& WhenFloat(std::string parameter, AnimatorCondition::Mode mode, float threshold);
    AnimatorTransition& AfterExitTime(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    // Null for a timed state without tracks.
    std::shared_ptr<const AnimationClip> clip;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
    // A float parameter that multiplies the speed; empty for none.
    std::string speedParameter;
};

class Animator : public Behaviour, public IAnimated {
public:
    Animator();
    // A copy takes the states, transitions and parameters (with their default values); it starts in the default
    // state.
    Animator(const Animator& other);
    ~Animator() override;
    Animator& operator=(const Animator&) = delete;

    // States. The first state added is the default until SetDefaultState names another; a second state of the
    // same name replaces the first. The length and loop flag of a clip state are the clip's. The reference stays
    // valid while the animator lives, for setting the speed.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    AnimatorState& AddState(std::string name, float length, bool loop);
    // False (logged) for an unknown state.
    bool SetDefaultState(std::string_view name);
    const std::string& defaultStateName() const { return defaultState_; }
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }

    // Transitions, to be filled through the returned reference (valid while the animator lives); the states named
    // must exist when the transition is tested (an unknown target is logged once and skipped).
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // Parameters.
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // 0 / false for an unknown parameter.
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

    // Switches to the state at its start and applies its first frame now; false (logged) for an unknown state.
    bool Play(std::string_view stateName);
    // Back to the default state at its start with every parameter at its declared value and no trigger set; the
    // default state's first frame is applied now.
    void Rebind();

    // "" before any state exists.
    const std::string& currentStateName() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Seconds played in the current state (grows past the length; a looping state wraps when applied).
    float stateTime() const { return stateTime_; }
    // stateTime / length; 0 for a state of length 0.
    float normalizedTime() const;

    // Multiplies every state's speed; negative values are made 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed);

    void StepAnimation(float deltaTime) override;

protected:
    // Each activation starts over like Rebind.
    void OnEnable() override;

private:
    const AnimatorState* FindState(std::string_view name) const;
    AnimatorParameter* FindParameter(std::string_view name);
    const AnimatorParameter* FindParameter(std::string_view name) const;
    AnimatorParameter* ParameterOfType(std::string_view name, AnimatorParameterType type, const char* operation);
    void AddParameter(AnimatorParameter parameter);
    bool Passes(const AnimatorTransition& transition, const AnimatorState& state) const;
    void UseTriggers(const AnimatorTransition& transition);
    bool TryTransitions();
    void Enter(const std::string& state);
    void ApplyCurrent();
    float StateSpeed(const AnimatorState& state) const;

    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::vector<AnimatorParameter> parameters_;
    std::string defaultState_;
    std::string current_;
    float stateTime_ = 0.0f;
    float speed_ = 1.0f;
    std::vector<std::string> loggedMissing_;
};

} // namespace engine
