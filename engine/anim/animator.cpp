/*
 * Moves an animator on by one Tick: the fade and state clocks advance, due events fire, a
 * transition may be taken, and the current clip is sampled into the pose and the named properties.
 * Enter copies into current_ what later ticks read of the state, while plan_ supplies the
 * parameter indices and the transitions to try. SetController has to come first, since a negative
 * state_ means that nothing plays and Tick returns at once. AnimatorSystem runs the ticks from
 * OnEnable to OnDisable and copes with animators coming and going during its pass.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

const std::string kNoState;

// Written so that weight 1 gives b exactly for finite values; a finished fade then leaves no
// rounding residue to upset the equality checks on written values.
float Mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

// Euler angles are mixed component by component, not along the shortest turn: halfway between 350
// and 10 degrees is 180.
AnimatedPose Blend(const AnimatedPose& a, const AnimatedPose& b, float t) {
    return {a.position * (1.0f - t) + b.position * t,
            a.eulerDegrees * (1.0f - t) + b.eulerDegrees * t, a.scale * (1.0f - t) + b.scale * t};
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::kFloat:
            return "float";
        case AnimatorParameterType::kInt:
            return "int";
        case AnimatorParameterType::kBool:
            return "bool";
        case AnimatorParameterType::kTrigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// --- parameters ---

int Animator::ParameterOrLog(const std::string& name, AnimatorParameterType type) const {
    if (!controller_) {
        WarnOnce("no controller", "Animator on '" + gameObject().name() + "' has no controller");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce(name, "Animator on '" + gameObject().name() + "' has no parameter '" + name + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters()[index].type;
    if (actual != type) {
        // Shares its key with the unknown-name warning, so a parameter name is logged once
        // whichever problem comes up first.
        WarnOnce(name, "Animator parameter '" + name + "' on '" + gameObject().name() + "' is a " +
                           TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return index;
}

// The insert doubles as the test: it succeeds only for a key not seen since SetController last
// cleared the set. Callers prefix state and event keys to keep them apart from parameter names.
void Animator::WarnOnce(const std::string& key, const std::string& line) const {
    if (warned_.insert(key).second) Log::Warning(line);
}

void Animator::SetValue(int index, float value) {
    // A changed value may let a transition through (no condition tells -0 from 0).
    if (values_[index] != value) transitions_settled_ = false;
    values_[index] = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParameterOrLog(name, AnimatorParameterType::kFloat); i >= 0) SetValue(i, value);
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = ParameterOrLog(name, AnimatorParameterType::kInt); i >= 0) {
        // All parameter types share one float array, so whole numbers are exact up to 16777216
        // either way.
        SetValue(i, static_cast<float>(value));
    }
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParameterOrLog(name, AnimatorParameterType::kBool); i >= 0) {
        SetValue(i, value ? 1.0f : 0.0f);
    }
}
// A trigger is a flag, not a count: setting it twice before a transition takes it still lets only
// one through. TryTransitions clears it.
void Animator::SetTrigger(const std::string& name) {
    if (int i = ParameterOrLog(name, AnimatorParameterType::kTrigger); i >= 0) SetValue(i, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = ParameterOrLog(name, AnimatorParameterType::kTrigger); i >= 0) SetValue(i, 0.0f);
}
float Animator::GetFloat(const std::string& name) const {
    const int i = ParameterOrLog(name, AnimatorParameterType::kFloat);
    return i >= 0 ? values_[i] : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    const int i = ParameterOrLog(name, AnimatorParameterType::kInt);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = ParameterOrLog(name, AnimatorParameterType::kBool);
    return i >= 0 && values_[i] != 0.0f;
}

// --- controller and states ---

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Takes the old clip's offsets off the object first, so the new controller starts from the
    // object's own pose.
    ApplyPose(AnimatedPose{});
    controller_ = std::move(controller);
    // The resolved entries point at curves inside the old controller's clips, so they must be
    // worked out again before the next use.
    resolved_clip_ = nullptr;
    warned_.clear();
    // The plan must be in place before ResetToDefaults, because Enter reads the default state's
    // speed parameter and transitions from it.
    plan_ = controller_ ? controller_->Plan() : nullptr;
    if (plan_) {
        for (const std::string& name : plan_->unknownParameters) {
            Log::Error("Animator controller '" + controller_->name() +
                       "' tests an unknown parameter '" + name + "'");
        }
    }
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    // With no state to fade from, Enter starts the default state cleanly. Without a controller the
    // -1 stays, and Tick does nothing.
    state_ = -1;
    if (!controller_) return;
    const auto& parameters = controller_->parameters();
    // values_ is pointed again at each reset, as the controller may have changed size: 8
    // parameters fit in place, 9 go to the vector. The resize comes before data() because it may
    // move the storage.
    if (parameters.size() > kValuesInPlace) {
        values_elsewhere_.resize(parameters.size());
        values_ = values_elsewhere_.data();
    } else {
        values_ = values_in_place_.data();
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) values_[i] = parameters[i].defaultValue;
    Enter(controller_->defaultState(), 0.0f);
}

const std::string& Animator::GetCurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states()[state_].name : kNoState;
}

float Animator::GetNormalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    const float length = controller_->states()[state_].clip.length;
    // With a 2 second clip, 5 seconds in the state give 2.5: two loops done and half of the third.
    // A clip without length counts as finished, so an exit time up to 1 passes at once.
    return length > 0.0f ? state_time_ / length : 1.0f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        WarnOnce("state " + state,
                 "Animator on '" + gameObject().name() + "' has no state '" + state + "'");
        return;
    }
    Enter(index, 0.0f);
    // Must follow Enter, which sets the time to zero. As entered_ is set too, an event lying
    // exactly at the starting time still fires on the next tick.
    state_time_ = normalizedTime * controller_->states()[index].clip.length;
}

void Animator::Enter(int state, float fadeSeconds) {
    // Only one outgoing state is remembered. A transition taken during a fade replaces the older
    // one and fades from the state that was current. A positive fadeSeconds also guarantees that
    // ApplySample never divides by a zero fade_duration_.
    if (fadeSeconds > 0.0f && state_ >= 0) {
        previous_state_ = state_;
        previous_time_ = state_time_;
        fade_elapsed_ = 0.0f;
        fade_duration_ = fadeSeconds;
    } else {
        previous_state_ = -1;
    }
    state_ = state;
    state_time_ = 0.0f;
    entered_ = true;
    transitions_settled_ = false;
    if (state < 0) {
        current_ = {};
        return;
    }
    const auto s = static_cast<std::size_t>(state);
    const AnimatorState& entered = controller_->states()[s];
    // The values follow the member order of CurrentState. triedFrom holds offsets into tried, with
    // one more entry than the last state needs: offsets 0, 2, 5 would give state 1 the candidates
    // 2, 3 and 4. The clip pointer stays good as long as controller_ holds the controller.
    current_ = {&entered.clip,
                entered.speed,
                plan_->speedParameters[s],
                plan_->triedFrom[s],
                plan_->triedFrom[s + 1],
                !entered.clip.events.empty(),
                !entered.clip.pose.empty(),
                false};
    // One candidate with an exit time is enough to keep transitions being tried, since time alone
    // may let it through.
    for (std::uint32_t k = current_.firstTried; k < current_.endTried; ++k) {
        if (plan_->tried[k].exitTime >= 0.0f) current_.timed = true;
    }
}

// All conditions must hold; an empty list holds, which leaves the exit time to decide. A condition
// on an unknown parameter fails, so its transition is never taken and TryTransitions can index
// with the parameter unchecked.
bool Animator::ConditionsHold(const AnimatorPlan::Candidate& candidate) const {
    for (std::uint32_t i = candidate.firstCondition; i < candidate.endCondition; ++i) {
        const AnimatorPlan::Condition& c = plan_->conditions[i];
        if (c.parameter < 0) return false;
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::kIf:
                holds = v != 0.0f;
                break;
            case ConditionMode::kIfNot:
                holds = v == 0.0f;
                break;
            case ConditionMode::kGreater:
                holds = v > c.threshold;
                break;
            case ConditionMode::kLess:
                holds = v < c.threshold;
                break;
            case ConditionMode::kEquals:
                holds = v == c.threshold;
                break;
            case ConditionMode::kNotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Candidates are tried in plan order and the first that passes wins, so at most one transition is
// taken per call.
void Animator::TryTransitions() {
    const AnimatorPlan& plan = *plan_;
    for (std::uint32_t k = current_.firstTried; k < current_.endTried; ++k) {
        const AnimatorPlan::Candidate& t = plan.tried[k];
        if (t.exitTime >= 0.0f && GetNormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only once the whole transition is known to pass; clearing them
        // while testing would lose a trigger to a transition that another condition then blocks.
        // The values are written directly because Enter unsettles the transitions anyway.
        for (std::uint32_t i = t.firstCondition; i < t.endCondition; ++i) {
            const AnimatorPlan::Condition& c = plan.conditions[i];
            if (c.trigger) values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
        }
        Enter(t.to, t.duration);
        return;
    }
    transitions_settled_ = !current_.timed;
}

// --- events ---

void Animator::AddEventHandler(std::string name, Object* owner, std::function<void()> handler) {
    handlers_[std::move(name)].push_back(
        {Ref<Object>(owner), owner != nullptr, std::move(handler)});
}

// Handlers registered without an owner stay.
void Animator::RemoveEventHandlers(const Object* owner) {
    for (auto& [name, list] : handlers_) {
        std::erase_if(list, [owner](const Handler& h) { return h.hasOwner && h.owner == owner; });
    }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    // The start is left out and the end included, so consecutive ticks share no instant and an
    // event on the border fires once. includeFrom adds the start on a state's first tick, when no
    // earlier tick could have covered it.
    auto due = [&](float t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    // Names are copied first: a handler may swap the controller and with it the clip.
    std::vector<std::string> names;
    if (!clip.loop || clip.length <= 0.0f) {
        for (const ClipEvent& e : clip.events) {
            if (due(e.time)) names.push_back(e.handler);
        }
    } else {
        // State time runs on across loops, so each cycle touched is checked with its own offset.
        // From 0.9 to 2.1 with length 1, cycles 0, 1 and 2 are visited: an event at 0.5 fires
        // once, at 1.5, and one at 0 fires twice, at 1 and 2.
        const float first = std::floor(from / clip.length);
        const float last = std::floor(to / clip.length);
        for (float cycle = first; cycle <= last; cycle += 1.0f) {
            for (const ClipEvent& e : clip.events) {
                if (due(cycle * clip.length + e.time)) names.push_back(e.handler);
            }
        }
    }
    for (const std::string& name : names) CallHandler(name);
}

void Animator::CallHandler(const std::string& name) {
    auto it = handlers_.find(name);
    bool called = false;
    if (it != handlers_.end()) {
        // A handler may register or remove handlers; call over a copy.
        const std::vector<Handler> snapshot = it->second;
        for (const Handler& h : snapshot) {
            // Checked right before each call, since an earlier handler in the copy may have
            // destroyed this one's owner.
            if (h.hasOwner && !h.owner) continue;
            called = true;
            h.call();
        }
        // Looked up afresh because the calls may have changed the map, which can invalidate the
        // earlier iterator.
        auto again = handlers_.find(name);
        if (again != handlers_.end()) {
            std::erase_if(again->second, [](const Handler& h) { return h.hasOwner && !h.owner; });
        }
    }
    if (!called) {
        WarnOnce("event " + name,
                 "Animation event '" + name + "' on '" + gameObject().name() + "' has no handler");
    }
}

// --- what the clip shows ---

void Animator::BindProperty(std::string name, std::function<void(float)> setter) {
    // Binding a name again replaces its setter and forgets the last written value, so the new
    // setter receives one on the next sample even if the value has not changed.
    properties_[std::move(name)] = BoundProperty{std::move(setter)};
    resolved_clip_ = nullptr;
}

void Animator::BindShownProperties(std::unique_ptr<ShownProperties> shown) {
    shown_ = std::move(shown);
    resolved_clip_ = nullptr;
}

// Pairs each property of the clip with its target and, during a fade, with the same property of
// the outgoing clip. A property only the outgoing clip has gets no entry and is no longer written;
// one only the new clip has takes its value unblended.
void Animator::ResolveProperties(const AnimationClip& clip, const AnimationClip* previous) {
    resolved_.clear();
    resolved_.reserve(clip.properties.size());
    const auto add = [&](const std::string& name, const AnimationCurve& curve, BoundProperty* bound,
                         int shown) {
        ResolvedProperty r{&curve, nullptr, bound, shown};
        if (previous) {
            for (const auto& [otherName, otherCurve] : previous->properties) {
                if (otherName == name) r.previousCurve = &otherCurve;
            }
        }
        resolved_.push_back(r);
    };
    // The properties read every frame first, then those only shown, each in clip order.
    for (const auto& [name, curve] : clip.properties) {
        auto bound = properties_.find(name);
        if (bound != properties_.end()) add(name, curve, &bound->second, -1);
    }
    // Marks where the shown-only entries begin, so ApplySample can leave them out by shortening
    // its loop.
    resolved_read_ = resolved_.size();
    if (shown_) {
        for (const auto& [name, curve] : clip.properties) {
            if (properties_.contains(name)) continue;
            if (const int shown = shown_->Find(name); shown >= 0) add(name, curve, nullptr, shown);
        }
    }
    resolved_clip_ = &clip;
    resolved_previous_ = previous;
}

void Animator::ApplyPose(const AnimatedPose& next) {
    if (next == applied_) return;
    if (pose_sink_) {
        pose_sink_(applied_, next);
        applied_turn_known_ = false;
    } else {
        // Offsets are applied as changes, so tweens and code moving the object still count.
        Transform& t = transform();
        // Taken only while no offset is applied, so it is the object's own scale. With a rest
        // scale of 2, a factor of 1.2 adds 0.4, and returning to 1 takes the same 0.4 away.
        if (applied_ == AnimatedPose{}) rest_scale_ = t.localScale();
        t.SetLocalPosition(t.localPosition() + (next.position - applied_.position));
        // The turn applied last is kept as it was worked out; the same angles (to the bit)
        // give the same quaternion, so a pose that only moves or scales works out none.
        const Quat applied =
            applied_turn_known_ ? applied_turn_ : QuatFromEulerDegrees(applied_.eulerDegrees);
        const Quat turn = std::memcmp(&next.eulerDegrees, &applied_.eulerDegrees, sizeof(Vec3)) == 0
                              ? applied
                              : QuatFromEulerDegrees(next.eulerDegrees);
        // The old offset was multiplied on the right, so its inverse on the right removes it
        // before the new turn goes on. Changes made to the rotation on the left in between
        // survive.
        t.SetLocalRotation(t.localRotation() * glm::inverse(applied) * turn);
        t.SetLocalScale(t.localScale() + rest_scale_ * (next.scale - applied_.scale));
        applied_turn_ = turn;
        applied_turn_known_ = true;
    }
    applied_ = next;
}

void Animator::ApplySample() {
    const AnimationClip& clip = *current_.clip;
    const AnimationClip* previous =
        previous_state_ >= 0 ? &controller_->states()[previous_state_].clip : nullptr;
    // A clip with no pose curves, not fading, poses nothing: its time is worked out only if a
    // property is evaluated (a model's nodes are not, while nothing is drawn).
    const bool posed = previous || current_.posed;
    float time = 0.0f;
    float weight = 1.0f;
    float previousTime = 0.0f;
    if (posed) {
        time = clip.ClipTime(state_time_);
        AnimatedPose pose = clip.SamplePose(time);
        // The outgoing clip keeps playing while its share shrinks: 0.05 seconds into a 0.2 second
        // fade the weight is 0.25, so three quarters of the pose are still the old clip's.
        weight = previous ? std::min(fade_elapsed_ / fade_duration_, 1.0f) : 1.0f;
        previousTime = previous ? previous->ClipTime(previous_time_) : 0.0f;
        if (previous) pose = Blend(previous->SamplePose(previousTime), pose, weight);
        ApplyPose(pose);
    } else {
        // Takes off whatever offset an earlier clip left; once that is done, ApplyPose returns at
        // its first comparison.
        ApplyPose(AnimatedPose{});
    }

    // The outgoing clip is compared too, so the entries are rebuilt when a fade starts and again
    // when it ends and the previous curves drop out.
    if (resolved_clip_ != &clip || resolved_previous_ != previous)
        ResolveProperties(clip, previous);
    const std::size_t count = Camera::FramesDrawn() ? resolved_.size() : resolved_read_;
    if (count == 0) return;
    if (!posed) time = clip.ClipTime(state_time_);
    for (std::size_t i = 0; i < count; ++i) {
        const ResolvedProperty& r = resolved_[i];
        float value = r.curve->Evaluate(time);
        if (r.previousCurve) value = Mix(r.previousCurve->Evaluate(previousTime), value, weight);
        if (!r.bound) {
            // Written without a change check, so the first sample after drawing resumes brings the
            // set up to date.
            shown_->Write(r.shown, value);
            continue;
        }
        // Written only on change, so a tween of the same value is not overridden by a hold.
        BoundProperty& bound = *r.bound;
        if (bound.written && bound.value == value) continue;
        bound.value = value;
        bound.written = true;
        bound.setter(value);
    }
}

// Works for any state, which Tick needs for the outgoing one. A float speed parameter multiplies
// the state's own speed: 1.5 with a parameter of 2 gives 3, and a parameter of 0 stops its clock.
float Animator::StateSpeed(int state) const {
    const auto s = static_cast<std::size_t>(state);
    const float speed = controller_->states()[s].speed;
    const int p = plan_->speedParameters[s];
    if (p == AnimatorPlan::kNoSpeedParameter) return speed;
    if (p == AnimatorPlan::kBadSpeedParameter) {
        // Not a float parameter: logged once, and the state keeps its own speed.
        ParameterOrLog(controller_->states()[s].speedParameter, AnimatorParameterType::kFloat);
        return speed;
    }
    return speed * values_[static_cast<std::size_t>(p)];
}

float Animator::CurrentSpeed() const {
    const int p = current_.speedParameter;
    if (p >= 0) return current_.speed * values_[static_cast<std::size_t>(p)];
    // A bad parameter takes the long way through StateSpeed so that it is logged.
    return p == AnimatorPlan::kNoSpeedParameter ? current_.speed : StateSpeed(state_);
}

void Animator::Tick(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    const float dt = deltaTime * speed_;
    if (previous_state_ >= 0) {
        // The fade follows the animator's speed but not the states' own: at speed 2, a 0.2 second
        // fade takes 0.1 seconds.
        fade_elapsed_ += dt;
        previous_time_ += dt * StateSpeed(previous_state_);
        if (fade_elapsed_ >= fade_duration_) previous_state_ = -1;
    }
    const float from = state_time_;
    state_time_ += dt * CurrentSpeed();
    const bool includeFrom = entered_;
    // Cleared before the events fire, so a handler that calls Play can set it again for the state
    // it enters.
    entered_ = false;
    if (current_.events) {
        FireEvents(*current_.clip, from, state_time_, includeFrom);
        // A handler may have turned the animator off or swapped its controller.
        if (!controller_ || state_ < 0 || !isActiveAndEnabled()) return;
    }
    // Comes after the events, so parameters set by handlers count in this frame, and before
    // sampling, so a newly entered state already shows in it.
    if (!transitions_settled_) TryTransitions();
    ApplySample();
}

// --- lifecycle ---

void Animator::OnEnable() {
    if (AnimatorSystem* system = Engine::GetSystem<AnimatorSystem>()) system->Register(this);
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = Engine::GetSystem<AnimatorSystem>()) system->Unregister(this);
    // With the state kept, the offsets stay on the object too, and applied_ still matches them
    // when ticking resumes.
    if (keep_state_on_disable_) return;
    ApplyPose(AnimatedPose{});
    ResetToDefaults();
}

// --- system ---

void AnimatorSystem::Register(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) {
        animators_.push_back(animator);
    }
}

void AnimatorSystem::Unregister(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    if (updating_) {
        *it = nullptr;  // compacted after the pass
    } else {
        animators_.erase(it);
    }
}

void AnimatorSystem::Update(float deltaTime) {
    updating_ = true;
    const float unscaled = Time::UnscaledDeltaTime();
    // Indexed, with the size read anew each time, because a tick may register animators and make
    // the vector reallocate. Those added during the pass are ticked in it as well.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        // Animators lie all over the heap: the next one is fetched while this one ticks.
        if (i + 1 < animators_.size() && animators_[i + 1]) animators_[i + 1]->PrefetchTick();
        if (!a) continue;
        a->Tick(a->updateMode() == AnimatorUpdateMode::kUnscaledTime ? unscaled : deltaTime);
    }
    updating_ = false;
    // Safe to shift entries only now, as Unregister leaves holes during the pass so that no
    // animator is skipped.
    std::erase(animators_, nullptr);
}

}  // namespace engine
