#pragma once
// Animator: plays an AnimatorController on its object. Behaviours set its parameters by name;
// each frame, after tweens, the animator advances the current state's clip, fires the clip's
// events, takes the first transition whose conditions hold, and shows the result.
//
// What a clip shows goes through two small bindings, so 3D objects and interface elements are
// driven alike: the pose (offsets on top of the object's own pose; by default applied to its
// Transform, an interface element binds its own) and named properties such as "alpha", which
// reach whatever setter the object binds. Clip events call the handlers the object's
// behaviours register by name; a handler registered with an owner is dropped with its owner.
// Events at a state's very start fire on the frame after the state is entered.
//
// The pose is applied as a change on top of what the Transform holds, so code that nudges the
// object keeps working. Something that places the object outright every frame (a tween, a
// navigation agent, a rigid body) would fight it: give such objects a child that carries the
// visuals and put the animator there.
//
// Disabling the animator (or deactivating its object) resets it to the default state with
// default parameters and takes its pose offsets away, unless keepAnimatorStateOnDisable is set.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/block_pool.h"
#include "engine/core/engine.h"

namespace engine {

enum class AnimatorUpdateMode { kNormal, kUnscaledTime };

// Properties only the picture shows (a model's nodes), which no game code reads, bound as one
// set: each name is looked up once per clip, and each frame the clip's values are written by
// index. While no frames are drawn they are not evaluated; timing, events and transitions run
// as ever.
class ShownProperties {
public:
    virtual ~ShownProperties() = default;
    // The index of the property called `name`, or -1 if the set has none.
    virtual int Find(std::string_view name) const = 0;
    // The property's value for this frame (the same value may come again).
    virtual void Write(int property, float value) = 0;
};

class Animator final : public Behaviour {
public:
    using PoseSink = std::function<void(const AnimatedPose& previous, const AnimatedPose& next)>;

    // Starts in the controller's default state with its default parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and wrong types are logged once per name and otherwise ignored.
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    // Stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    bool keepAnimatorStateOnDisable() const { return keep_state_on_disable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keep_state_on_disable_ = keep; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return update_mode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { update_mode_ = mode; }

    // Empty without a controller.
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& name) const { return GetCurrentStateName() == name; }
    // Seconds into the state over the clip's length; the whole part counts finished loops.
    float GetNormalizedTime() const;
    bool IsInTransition() const { return previous_state_ >= 0; }
    // Jumps to a state at once (no cross-fade).
    void Play(const std::string& state, float normalizedTime = 0.0f);

    void AddEventHandler(std::string name, Object* owner, std::function<void()> handler);
    void RemoveEventHandlers(const Object* owner);

    void BindPose(PoseSink sink) { pose_sink_ = std::move(sink); }
    void BindProperty(std::string name, std::function<void(float)> setter);
    // Replaces the set bound before; a name also bound by BindProperty goes to that setter.
    void BindShownProperties(std::unique_ptr<ShownProperties> shown);

    // One frame of `deltaTime` seconds; the animator system calls it.
    void Tick(float deltaTime);
    // Asks for what the next tick reads first, so it is at hand by then.
    void PrefetchTick() const {
        __builtin_prefetch(&controller_);
        __builtin_prefetch(&state_time_);
        __builtin_prefetch(&resolved_read_);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Handler {
        Ref<Object> owner;
        bool hasOwner = false;
        std::function<void()> call;
    };

    int ParameterOrLog(const std::string& name, AnimatorParameterType type) const;
    void SetValue(int index, float value);
    void WarnOnce(const std::string& key, const std::string& line) const;
    void ResetToDefaults();
    void Enter(int state, float fadeSeconds);
    void TryTransitions();
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void CallHandler(const std::string& name);
    void ApplySample();
    float StateSpeed(int state) const;
    // The current state's speed, as StateSpeed works it out, from what was copied on entering.
    float CurrentSpeed() const;
    void ApplyPose(const AnimatedPose& next);

    // What the frame's tick reads first, together.
    std::shared_ptr<const AnimatorController> controller_;
    AnimatorUpdateMode update_mode_ = AnimatorUpdateMode::kNormal;
    float speed_ = 1.0f;
    int state_ = -1;
    // What a tick reads of the current state, copied from the controller and its plan when
    // the state is entered, so a tick reads the animator's own memory first.
    struct CurrentState {
        const AnimationClip* clip = nullptr;
        float speed = 1.0f;
        int speedParameter = AnimatorPlan::kNoSpeedParameter;
        std::uint32_t firstTried = 0;  // the plan's tried[firstTried] up to [endTried]
        std::uint32_t endTried = 0;
        bool events = false;  // the clip has events
        bool posed = false;   // the clip has pose curves
        bool timed = false;   // a transition that may leave it waits for an exit time
    };
    CurrentState current_;
    // The last try took no transition and none of the state's waits for an exit time: until a
    // parameter's value or the state changes, none will be taken.
    bool transitions_settled_ = false;
    float state_time_ = 0.0f;
    bool entered_ = false;  // events at the state's first instant are still due
    int previous_state_ = -1;
    float previous_time_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    float fade_duration_ = 0.0f;
    AnimatedPose applied_;
    // What resolved_ (below) was worked out for; cleared by a new binding or controller.
    const AnimationClip* resolved_clip_ = nullptr;
    const AnimationClip* resolved_previous_ = nullptr;
    std::size_t resolved_read_ = 0;  // how many of resolved_ the game may read
    // The parameters' values: in place for the few a controller has, so a tick reads no
    // memory of its own elsewhere.
    static constexpr std::size_t kValuesInPlace = 8;
    std::array<float, kValuesInPlace> values_in_place_{};
    float* values_ = values_in_place_.data();
    std::shared_ptr<const AnimatorPlan> plan_;  // the controller's, shared by its animators
    std::vector<float> values_elsewhere_;       // a controller with more parameters
    bool ConditionsHold(const AnimatorPlan::Candidate& candidate) const;
    Quat applied_turn_{1.0f, 0.0f, 0.0f, 0.0f};  // applied_'s turn, when known
    bool applied_turn_known_ = false;
    Vec3 rest_scale_{1.0f};
    PoseSink pose_sink_;
    // A named property's setter and the value last written through it.
    struct BoundProperty {
        std::function<void(float)> setter;
        float value = 0.0f;
        bool written = false;
    };
    // A property of the current clip, found by name once (nodes of the map never move): bound
    // by name, or else one of the shown set's.
    struct ResolvedProperty {
        const AnimationCurve* curve = nullptr;
        const AnimationCurve* previousCurve = nullptr;  // the fading-out clip's, if it has one
        BoundProperty* bound = nullptr;
        int shown = -1;
    };
    void ResolveProperties(const AnimationClip& clip, const AnimationClip* previous);

    std::unordered_map<std::string, BoundProperty> properties_;
    std::unique_ptr<ShownProperties> shown_;
    // From the block pool, so an animator made for a new fish takes a freed one's room.
    PooledVector<ResolvedProperty> resolved_;  // the shown ones last
    std::unordered_map<std::string, std::vector<Handler>> handlers_;
    mutable std::unordered_set<std::string> warned_;
    bool keep_state_on_disable_ = false;
};

// Ticks every enabled animator once per frame, in the order they were enabled.
class AnimatorSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "animators";

    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
    void Shutdown() override { animators_.clear(); }

    void Register(Animator* animator);
    void Unregister(Animator* animator);

private:
    std::vector<Animator*> animators_;
    bool updating_ = false;
};

}  // namespace engine
