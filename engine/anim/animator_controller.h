#pragma once
// AnimatorController: a small graph of states, each showing a clip, with the parameters its
// transitions test. Built once in code and shared by every animator that uses it:
//
//   auto c = std::make_shared<AnimatorController>("counter");
//   c->AddTrigger("Zoom");
//   c->AddState(clips::Still("Idle"));
//   c->AddState(clips::Pulse("Zoom", 0.2f, 0.3f));
//   c->AddAnyStateTransition("Zoom").If("Zoom");
//   c->AddTransition("Zoom", "Idle").ExitTime(1.0f);
//
// Transitions are tried in the order they were added, any-state ones first; the first whose
// conditions all hold (and whose exit time has passed, if it has one) is taken, and the triggers
// it tested are used up. Build a controller whole before an animator takes it: animators run
// it as it was then.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::kFloat;
    float defaultValue = 0.0f;  // ints, bools and triggers are held as whole numbers
};

enum class ConditionMode { kIf, kIfNot, kGreater, kLess, kEquals, kNotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::kIf;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    // A float parameter that multiplies the speed (a walk that swings faster the faster the
    // walker goes); empty: none.
    std::string speedParameter;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = -1;  // -1: names an unknown state, never taken
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;            // normalized time of the source state; < 0: none
    float duration = 0.0f;             // seconds of cross-fade
    bool canTransitionToSelf = false;  // any-state transitions only

    // A bool that is true, or a trigger that is set.
    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& ToSelf(bool allowed = true);
};

// How animators run a controller, worked out once for all of them, so a tick looks nothing up
// and reads only this and its own state: for each state the transitions that may leave it, in
// the order they are tried (any-state ones first), their conditions with the parameters found,
// and the state's speed parameter.
struct AnimatorPlan {
    struct Condition {
        int parameter;  // -1: an unknown one, which never holds
        ConditionMode mode;
        float threshold;
        bool trigger;  // used up when its transition is taken
    };
    struct Candidate {
        int to;
        float exitTime;
        float duration;
        std::uint32_t firstCondition;  // conditions[firstCondition] up to [endCondition]
        std::uint32_t endCondition;
    };
    static constexpr int kNoSpeedParameter = -1;
    static constexpr int kBadSpeedParameter = -2;  // names no float parameter

    std::vector<Candidate> tried;
    std::vector<std::uint32_t> triedFrom;  // state s: tried[triedFrom[s]] up to [triedFrom[s + 1]]
    std::vector<Condition> conditions;
    std::vector<int> speedParameters;            // per state
    std::vector<std::string> unknownParameters;  // tested by a condition, as they come
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "controller") : name_(std::move(name)) {}

    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    // The state takes the clip's name. The first state added is the default.
    AnimatorController& AddState(AnimationClip clip, float speed = 1.0f);
    AnimatorController& SetDefaultState(const std::string& name);
    // The state's speed is multiplied by that float parameter's value.
    AnimatorController& SetSpeedParameter(const std::string& state, std::string parameter);
    // The returned reference stays valid while the controller lives. Unknown state names are
    // logged and the transition is never taken.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);

    const std::string& name() const { return name_; }
    int FindState(const std::string& name) const;  // -1 if none
    int FindParameter(const std::string& name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return default_state_; }
    // Worked out at the first call, and again after a change through the calls above.
    std::shared_ptr<const AnimatorPlan> Plan() const;

private:
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float value);
    int StateOrLog(const std::string& name) const;

    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorTransition> transitions_;
    int default_state_ = -1;
    mutable std::shared_ptr<const AnimatorPlan> plan_;
};

}  // namespace engine
