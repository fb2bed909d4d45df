/*
 * Carries an object from its present pose to an end pose, driven by progress values that arrive
 * from a separate driver component. TransitionStart queues the routine StartAfter, which waits,
 * records both poses and hands Step and Reparent to the driver as callbacks. From then on the
 * driver sets the pace: Step writes position, rotation and scale for each progress value, and
 * Reparent runs with the finish events. The recorded from and to fields are the link between the
 * two halves, so StartAfter must fill them before the driver starts. FollowTransformAtOffset at
 * the end is independent of all this.
 */
#include "game/ui_effects/transforms_update_as_defined.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/ui_effects/transition_from_to_runtime.h"

namespace game {

namespace {
// Share of the remaining turn closed per second: a frame of 1/60 s closes about 8 % of it, and a
// frame of 0.2 s or more closes it whole.
constexpr float kSmoothRotationRate = 5.0f;
constexpr float kNoDirection = 1e-5f;

// Blends the components and rescales to unit length. q and -q are the same rotation, so flipping b
// changes only the route. After the flip the dot product is not negative, which keeps the blend of
// two unit quaternions well away from zero length for t in 0..1; callers keep t in that range.
engine::Quat Nlerp(const engine::Quat& a, engine::Quat b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;  // the short way round
    return glm::normalize(a * (1.0f - t) + b * t);
}

// The rotation looking along `direction`, or `current` when there is no direction to look along.
engine::Quat LookAlong(const engine::Vec3& direction, const engine::Vec3& up,
                       const engine::Quat& current) {
    if (glm::length(direction) < kNoDirection) return current;
    return engine::LookRotation(direction, up);
}
}  // namespace

TransitionFromToRuntime* TransformsUpdateAsDefined::driver() {
    // A driver already on this object is used before one is added, and it sits on this component's
    // object, not on objToTransition.
    if (!driver_) {
        auto* found = GetComponent<TransitionFromToRuntime>();
        driver_ = found ? found : gameObject().AddComponent<TransitionFromToRuntime>();
    }
    return driver_.Get();
}

void TransformsUpdateAsDefined::TransitionStart(float delay, engine::GameObject* target,
                                                bool parentToTargetAtStart) {
    // A start still waiting for its delay is replaced, not run as well.
    if (pendingStart_) StopRoutine(pendingStart_);
    // StartAfter waits at least one frame even without a delay, so the handle is stored here
    // before the routine clears it.
    pendingStart_ = StartRoutine(StartAfter(delay, target, parentToTargetAtStart));
}

void TransformsUpdateAsDefined::ShutDownTransition() {
    // driver() adds a driver if there is none yet, so the shutdown also holds when it comes before
    // the first start.
    driver()->ShutDownTransition();
}

engine::Routine TransformsUpdateAsDefined::StartAfter(float delay,
                                                      engine::Ref<engine::GameObject> target,
                                                      bool parentToTargetAtStart) {
    if (delay > 0.0f) {
        co_await engine::Seconds{delay};
    } else {
        co_await engine::NextFrame{};
    }
    // Cleared before any callback can run: eventsAtStart fires inside this routine, and a new
    // TransitionStart made from there would otherwise stop the routine it is called from.
    pendingStart_ = {};
    // Without a target the earlier targetGo stays in use. The re-parenting has to come before the
    // poses are read, because fromScale is a local scale and must belong to the new parent.
    if (target) {
        targetGo = target;
        if (parentToTargetAtStart && objToTransition) {
            objToTransition->transform().SetParent(&targetGo->transform(), true);
        }
    }
    TransitionFromToRuntime* d = driver();
    // Gives AlignToPath a starting point, so its first direction is measured from where this run
    // begins and not from where an earlier one ended.
    if (objToTransition) previousFramePos = objToTransition->transform().position();
    engine::GameObject* obj = objToTransition.Get();
    engine::GameObject* tar = targetGo.Get();
    // Both objects are required, even when every end value is set by hand.
    if (!obj || !tar) co_return;

    const engine::Transform& o = obj->transform();
    const engine::Transform& t = tar->transform();
    fromPos = o.position();
    toPos = posTransMode == TransformUpdateMode::AsValuesDefined ? toPosAssigned : t.position();
    // The start rotation is kept in two forms: the quaternion for UpadteAsTarget, the Euler angles
    // for AsValuesDefined.
    fromRot = o.rotation();
    fromRotVec = o.eulerAngles();
    toRotVec =
        rotTransMode == TransformUpdateMode::AsValuesDefined ? toRotAssigned : t.eulerAngles();
    fromScale = o.localScale();
    switch (scaleTransMode) {
        case ScaleUpdateMode::AsAnimCurve:
            fromScale = engine::Vec3{1.0f} * addedScaleCurve.Evaluate(0.0f);
            toScale = engine::Vec3{1.0f} * addedScaleCurve.Evaluate(1.0f);
            break;
        case ScaleUpdateMode::AsValuesDefined:
            toScale = toScaleAssigned;
            break;
        case ScaleUpdateMode::AsTargetObj:
            toScale = t.localScale();
            break;
        case ScaleUpdateMode::NoUpdate:
            break;
    }
    // The designer's finish events with this start's re-parenting, handed over whole, so
    // nothing piles up from earlier starts.
    SceneEvent finish = eventsAtFinish;
    finish.AddListener(PellorAction(this, [this] { Reparent(); }));
    // The start events fire within this call. transitionSpeed is progress per second, so 0.5 makes
    // the move last 2 s.
    d->StartTransition(eventsAtStart, PellorValueAction(this, [this](float f) { Step(f); }),
                       std::move(finish), transitionSpeed);
}

void TransformsUpdateAsDefined::Step(float f) {
    engine::GameObject* obj = objToTransition.Get();
    engine::GameObject* tar = targetGo.Get();
    if (!obj) return;
    engine::Transform& o = obj->transform();
    // Position uses the raw curve value and may overshoot: at 1.1 the object is 10 % past its end.
    // Rotation and scale use the clamped value and stay between their ends.
    const float c = transitionCurve.Evaluate(f);
    const float c01 = std::clamp(c, 0.0f, 1.0f);

    if (posTransMode != TransformUpdateMode::NoUpdate) {
        // Read again on each step, so a moving target is still met at the end. If the target is
        // gone, the last known position stays the goal.
        if (posTransMode == TransformUpdateMode::AsTargetObj && tar)
            toPos = tar->transform().position();
        // The offsets follow the plain progress f, not the eased value. With addedY at 0.5,
        // addedYMul 2 and addedZMul 100 the object is lifted by 100; an addedZMul of 0 turns off
        // all three. The curves must come back to 0 at f = 1 for the object to land on its goal.
        const engine::Vec3 added{addedX.Evaluate(f) * addedXMul, addedY.Evaluate(f) * addedYMul,
                                 addedZ.Evaluate(f)};
        o.SetPosition(fromPos + (toPos - fromPos) * c + added * addedZMul);
    }

    if (rotTransMode != TransformUpdateMode::NoUpdate) {
        // Done after the position, so that facing and path directions are taken from where the
        // object now stands.
        const engine::Quat current = o.rotation();
        engine::Quat wanted = current;
        if (rotTransMode == TransformUpdateMode::AsValuesDefined) {
            // Angles are blended one by one, not the short way round: from 350 to 10 degrees the
            // halfway value is 180, not 0.
            wanted = engine::QuatFromEulerDegrees(fromRotVec + (toRotVec - fromRotVec) * c01);
        } else if (tar) {
            const engine::Transform& t = tar->transform();
            switch (rotUpdateMode) {
                case RotatinUpdateMode::UpadteAsTarget:
                    wanted = Nlerp(fromRot, t.rotation(), c01);
                    break;
                case RotatinUpdateMode::NoRotate:
                    break;
                case RotatinUpdateMode::FacingToTarget:
                    wanted = LookAlong(t.position() - o.position(), o.up(), current);
                    break;
                case RotatinUpdateMode::AlignToPath:
                    // The direction is the distance moved since the previous step, so
                    // previousFramePos may only be moved on after it has been used.
                    wanted = LookAlong(o.position() - previousFramePos, o.up(), current);
                    previousFramePos = o.position();
                    break;
                case RotatinUpdateMode::SnapToTargetRot:
                    wanted = t.rotation();
                    break;
            }
        }
        if (lerpSmoothRotation) {
            // Capped at 1 so that a long frame cannot turn past the wanted rotation. The blend
            // starts from the current rotation, so the object trails the wanted one.
            const float w = std::min(1.0f, engine::Time::DeltaTime() * kSmoothRotationRate);
            wanted = Nlerp(current, wanted, w);
        }
        o.SetRotation(wanted);
    }

    switch (scaleTransMode) {
        case ScaleUpdateMode::AsAnimCurve:
            // The curve gives the scale itself, equal on all axes, and is read at the plain
            // progress without transitionCurve.
            o.SetLocalScale(engine::Vec3{1.0f} * addedScaleCurve.Evaluate(f));
            break;
        case ScaleUpdateMode::AsTargetObj:
            // Local scales are compared, so the scales of the two parents are not taken into
            // account.
            if (tar) toScale = tar->transform().localScale();
            o.SetLocalScale(fromScale + (toScale - fromScale) * c01);
            break;
        case ScaleUpdateMode::AsValuesDefined:
            o.SetLocalScale(fromScale + (toScale - fromScale) * c01);
            break;
        case ScaleUpdateMode::NoUpdate:
            break;
    }
}

void TransformsUpdateAsDefined::Reparent() {
    engine::GameObject* obj = objToTransition.Get();
    engine::GameObject* tar = targetGo.Get();
    // Without a target no mode re-parents, not even those that don't use it. The `true` below
    // keeps the world pose, so the object doesn't jump; a null customParent makes the same call as
    // WorldSpaceParent.
    if (!obj || !tar) return;
    switch (parentChildMode) {
        case ParentChildMode::None:
            return;
        case ParentChildMode::TargetAsParent:
            return obj->transform().SetParent(&tar->transform(), true);
        case ParentChildMode::CustomParent:
            return obj->transform().SetParent(customParent, true);
        case ParentChildMode::WorldSpaceParent:
            return obj->transform().SetParent(nullptr, true);
    }
}

void FollowTransformAtOffset::Start() {
    // Replaces an offset set beforehand. If the target is only assigned later, the offset field is
    // used as it stands.
    if (target) offset = transform().position() - target->position();
}

void FollowTransformAtOffset::Update() {
    // The offset is in world axes: a target that turns on the spot doesn't swing the follower
    // round.
    if (target) transform().SetPosition(target->position() + offset);
}

}  // namespace game
