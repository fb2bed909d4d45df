#pragma once
// TransformsUpdateAsDefined: moves, turns and scales an object towards a target object (or
// towards values set with the scene) over a time along an ease curve, with extra offsets drawn
// from curves for arcs and bounces, and can re-parent the object when it arrives. Its progress
// comes from the value driver on the same object.
//
// Each start replaces the step and the finish listener of the one before, so a path run many
// times still runs once a frame. A look along a direction of (nearly) zero length keeps the
// rotation the object has.
//
// FollowTransformAtOffset keeps an object at the offset from its target it had at start.
#include "engine/anim/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/ui_effects/pellor_callback.h"

namespace game {

class TransitionFromToRuntime;

class TransformsUpdateAsDefined : public engine::Behaviour {
public:
    enum class TransformUpdateMode { NoUpdate, AsTargetObj, AsValuesDefined };
    enum class ScaleUpdateMode { NoUpdate, AsTargetObj, AsValuesDefined, AsAnimCurve };
    enum class RotatinUpdateMode {
        UpadteAsTarget,
        NoRotate,
        FacingToTarget,
        AlignToPath,
        SnapToTargetRot
    };
    enum class ParentChildMode { None, TargetAsParent, CustomParent, WorldSpaceParent };

    engine::Ref<engine::GameObject> objToTransition;
    engine::Ref<engine::GameObject> targetGo;
    ScaleUpdateMode scaleTransMode = ScaleUpdateMode::NoUpdate;
    engine::Vec3 toScaleAssigned{1.0f};
    engine::AnimationCurve addedScaleCurve;
    TransformUpdateMode posTransMode = TransformUpdateMode::NoUpdate;
    engine::Vec3 toPosAssigned{0.0f};
    engine::AnimationCurve addedY;
    float addedYMul = 0.0f;
    engine::AnimationCurve addedZ;
    float addedZMul = 0.0f;  // scales all three added offsets
    engine::AnimationCurve addedX;
    float addedXMul = 0.0f;
    TransformUpdateMode rotTransMode = TransformUpdateMode::NoUpdate;
    engine::Vec3 toRotAssigned{0.0f};  // Euler degrees
    RotatinUpdateMode rotUpdateMode = RotatinUpdateMode::UpadteAsTarget;
    bool lerpSmoothRotation = false;
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float transitionSpeed = 1.0f;  // progress per second
    ParentChildMode parentChildMode = ParentChildMode::None;
    engine::Transform* customParent = nullptr;
    SceneEvent eventsAtStart;
    SceneEvent eventsAtFinish;

    // After `delay` (at least the next frame). A target given replaces targetGo; with
    // `parentToTargetAtStart` the object becomes its child first, keeping its world pose.
    void TransitionStart(float delay, engine::GameObject* target, bool parentToTargetAtStart);
    void TransitionStart(float delay) { TransitionStart(delay, nullptr, false); }
    void AssignObjAndTarget(engine::GameObject* obj, engine::GameObject* tar) {
        objToTransition = obj;
        targetGo = tar;
    }
    // Stops the animation; no later start runs until the driver is resumed.
    void ShutDownTransition();

    TransitionFromToRuntime* driver();

private:
    engine::Routine StartAfter(float delay, engine::Ref<engine::GameObject> target,
                               bool parentToTargetAtStart);
    void Step(float f);
    void Reparent();

    engine::Vec3 previousFramePos{0.0f};
    engine::Vec3 fromPos{0.0f}, toPos{0.0f};
    engine::Quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 fromRotVec{0.0f}, toRotVec{0.0f};
    engine::Vec3 fromScale{1.0f}, toScale{1.0f};
    engine::Ref<TransitionFromToRuntime> driver_;
    engine::RoutineHandle pendingStart_;
};

class FollowTransformAtOffset : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    engine::Vec3 offset{0.0f};

    void Start() override;
    void Update() override;
};

}  // namespace game
