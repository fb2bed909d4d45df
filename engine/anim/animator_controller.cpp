#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

namespace {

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
    if (FindState(clip.name) >= 0) {
        Log::Error("Animator controller '" + name_ + "' already has a state '" + clip.name + "'");
        return *this;
    }
    std::string name = clip.name;
    states_.push_back({std::move(name), std::move(clip), speed, {}});
    if (default_state_ < 0) default_state_ = 0;
    return *this;
}

AnimatorController& AnimatorController::SetSpeedParameter(const std::string& state,
                                                          std::string parameter) {
    if (int index = StateOrLog(state); index >= 0) {
        states_[static_cast<std::size_t>(index)].speedParameter = std::move(parameter);
    }
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(const std::string& name) {
    if (int index = StateOrLog(name); index >= 0) default_state_ = index;
    return *this;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = StateOrLog(from);
    t.to = StateOrLog(to);
    if (t.from < 0) t.to = -1;  // an unknown source must not read as "any state"
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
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

int AnimatorController::StateOrLog(const std::string& name) const {
    const int index = FindState(name);
    if (index < 0) Log::Error("Animator controller '" + name_ + "' has no state '" + name + "'");
    return index;
}

}  // namespace engine
