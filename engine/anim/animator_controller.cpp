/*
 * Collects states, parameters and transitions by name, then flattens them into one index-based
 * plan for animators to share. A bad name is logged and the call carries on, so a chain never
 * breaks. Transitions store state indices found when they are added, so their states must come
 * first; condition and speed parameters stay names until Plan looks them up. Each Add or Set call
 * drops the cached plan, and the next Plan call builds a fresh one.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

namespace {

// Conditions pile up and must all hold, so Greater("x", 1).Less("x", 3) accepts only values
// between 1 and 3. Returning the same transition is what lets the calls chain.
AnimatorTransition& AddCondition(AnimatorTransition& t, std::string parameter, ConditionMode mode,
                                 float threshold) {
    t.conditions.push_back({std::move(parameter), mode, threshold});
    return t;
}

}  // namespace

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kIf, 0.0f);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kIfNot, 0.0f);
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kGreater, threshold);
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kLess, threshold);
}
// The value is stored as a float, which holds whole numbers exactly up to 16,777,216; 16,777,217
// would round down to that.
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kEquals,
                        static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    return AddCondition(*this, std::move(parameter), ConditionMode::kNotEqual,
                        static_cast<float>(value));
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float value) {
    plan_.reset();
    // A duplicate is refused: the first parameter keeps its type and default value, and the
    // indices of the others do not shift.
    if (FindParameter(name) >= 0) {
        Log::Error("Animator controller '" + name_ + "' already has a parameter '" + name + "'");
        return *this;
    }
    parameters_.push_back({std::move(name), type, value});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::kFloat, defaultValue);
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::kInt,
                        static_cast<float>(defaultValue));
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::kBool, defaultValue ? 1.0f : 0.0f);
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::kTrigger, 0.0f);
}

AnimatorController& AnimatorController::AddState(AnimationClip clip, float speed) {
    plan_.reset();
    if (FindState(clip.name) >= 0) {
        Log::Error("Animator controller '" + name_ + "' already has a state '" + clip.name + "'");
        return *this;
    }
    // The state and its clip each keep the name, so it is copied before the clip is moved away.
    std::string name = clip.name;
    states_.push_back({std::move(name), std::move(clip), speed, {}});
    if (default_state_ < 0) default_state_ = 0;
    return *this;
}

AnimatorController& AnimatorController::SetSpeedParameter(const std::string& state,
                                                          std::string parameter) {
    plan_.reset();
    if (int index = StateOrLog(state); index >= 0) {
        states_[static_cast<std::size_t>(index)].speedParameter = std::move(parameter);
    }
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name) {
    plan_.reset();
    if (int index = StateOrLog(name); index >= 0) default_state_ = index;
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to) {
    plan_.reset();
    // A deque's emplace_back leaves references to earlier elements valid, which a growing vector
    // would not. Conditions and times set through the returned reference do not reset the plan, so
    // set them before Plan is next called.
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = StateOrLog(from);
    t.to = StateOrLog(to);
    if (t.from < 0) t.to = -1;  // an unknown source must not read as "any state"
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    plan_.reset();
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = AnimatorTransition::kAnyState;
    t.to = StateOrLog(to);
    return t;
}

int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Works in two passes: conditions of all transitions are laid end to end in one array, then each
// state gets its own copies of the candidates that may leave it.
std::shared_ptr<const AnimatorPlan> AnimatorController::Plan() const {
    if (plan_) return plan_;
    auto plan = std::make_shared<AnimatorPlan>();
    std::vector<AnimatorPlan::Candidate> all;  // every transition, by its index
    for (const AnimatorTransition& t : transitions_) {
        const auto first = static_cast<std::uint32_t>(plan->conditions.size());
        for (const AnimatorCondition& c : t.conditions) {
            const int index = FindParameter(c.parameter);
            // The condition is still added, with index -1; dropping it would leave the transition
            // one test short and easier to take. A name tested twice is listed twice.
            if (index < 0) plan->unknownParameters.push_back(c.parameter);
            const bool trigger = index >= 0 && parameters_[static_cast<std::size_t>(index)].type ==
                                                   AnimatorParameterType::kTrigger;
            plan->conditions.push_back({index, c.mode, c.threshold, trigger});
        }
        // Added even when the target is unknown, so that all[i] matches transitions_[i] in the
        // loops below. The condition range is half-open: transitions with two, zero and one
        // conditions get 0 to 2, 2 to 2 and 2 to 3.
        all.push_back({t.to, t.exitTime, t.duration, first,
                       static_cast<std::uint32_t>(plan->conditions.size())});
    }
    for (std::size_t s = 0; s < states_.size(); ++s) {
        const int state = static_cast<int>(s);
        plan->triedFrom.push_back(static_cast<std::uint32_t>(plan->tried.size()));
        for (std::size_t i = 0; i < transitions_.size(); ++i) {
            const AnimatorTransition& t = transitions_[i];
            // An any-state transition to state 1 is listed for state 0, but for state 1 itself
            // only if it may go to self.
            if (t.from == AnimatorTransition::kAnyState && t.to >= 0 &&
                (t.to != state || t.canTransitionToSelf)) {
                plan->tried.push_back(all[i]);
            }
        }
        for (std::size_t i = 0; i < transitions_.size(); ++i) {
            const AnimatorTransition& t = transitions_[i];
            // canTransitionToSelf plays no part here: a transition added from a state to itself is
            // kept regardless.
            if (t.from == state && t.to >= 0) plan->tried.push_back(all[i]);
        }
        int speed = AnimatorPlan::kNoSpeedParameter;
        if (!states_[s].speedParameter.empty()) {
            const int p = FindParameter(states_[s].speedParameter);
            const bool isFloat = p >= 0 && parameters_[static_cast<std::size_t>(p)].type ==
                                               AnimatorParameterType::kFloat;
            // A name that is missing or not a float gets its own mark, distinct from a state that
            // names no parameter.
            speed = isFloat ? p : AnimatorPlan::kBadSpeedParameter;
        }
        plan->speedParameters.push_back(speed);
    }
    // One closing entry, so triedFrom[s + 1] exists for the last state too: two states with 3 and
    // 1 candidates give 0, 3, 4.
    plan->triedFrom.push_back(static_cast<std::uint32_t>(plan->tried.size()));
    plan_ = std::move(plan);
    return plan_;
}

int AnimatorController::StateOrLog(const std::string& name) const {
    const int index = FindState(name);
    if (index < 0) Log::Error("Animator controller '" + name_ + "' has no state '" + name + "'");
    return index;
}

}  // namespace engine
