#pragma once
// TargetFollower: trails a target with critically damped smoothing, per-axis restrictions and
// an optional smoothed look-at. The restaurant camera carries one; the restaurant manager, the
// unlock controller and the boat steer it through its fields.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/framework/framework_enums.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

// A transform that may be destroyed while it is followed: reads empty once its object is gone.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(engine::Transform* t)  // NOLINT: assigned from plain transforms on purpose
        : object_(t ? &t->gameObject() : nullptr) {}
    engine::Transform* get() const { return object_ ? &object_->transform() : nullptr; }
    engine::Transform* operator->() const { return get(); }
    explicit operator bool() const { return static_cast<bool>(object_); }
    bool operator==(const engine::Transform* t) const { return get() == t; }

private:
    engine::Ref<engine::GameObject> object_;
};

// Smoothly moves `current` towards `target` like a critically damped spring; `velocity` is
// the spring's state between calls.
engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target,
                        engine::Vec3& velocity, float smoothTime, float deltaTime);

// Keeps or takes `next` for one axis by what that axis accepts.
float AcceptAxis(AcceptedValueType accepted, float current, float next);

class TargetFollower : public ZorvikBehaviour {
public:
    TransformRef followTarget;
    TransformRef lookTarget;
    UpdateMethod updateMethod = UpdateMethod::UPDATE;
    bool followEnable = true;
    float followSmoothness = 0.25f;
    engine::Vec3 followOffset{0.0f};
    AcceptedValueType followX = AcceptedValueType::BOTH;
    AcceptedValueType followY = AcceptedValueType::BOTH;
    AcceptedValueType followZ = AcceptedValueType::BOTH;
    bool lookEnable = false;
    float lookSmoothness = 0.0f;
    engine::Vec3 lookOffset{0.0f};
    AcceptedValueType lookX = AcceptedValueType::BOTH;
    AcceptedValueType lookY = AcceptedValueType::BOTH;
    AcceptedValueType lookZ = AcceptedValueType::BOTH;

    void Update() override;
    void FixedUpdate() override;

    // One follow and look step over `deltaTime`.
    void Step(float deltaTime);

private:
    engine::Vec3 velocity{0.0f};
};

}  // namespace game
