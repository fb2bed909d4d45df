#pragma once
// ParabolaMove: a self-running arc flight towards a fixed point or a (possibly moving) target.
// A plain engine component: it needs none of the game's hubs.
#include <functional>

#include "engine/anim/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

class ParabolaMove : public engine::Behaviour {
public:
    bool playOnAwake = false;
    engine::AnimationCurve curve = DefaultCurve();
    float timeToReach = 1.0f;
    float height = 3.0f;
    bool lookForwardOnMove = false;
    bool destroyOnComplete = false;
    engine::Ref<engine::GameObject> endPoint;  // the target object; none for a fixed end position
    engine::Function<void()> action;
    // Set by the storage the item flies into; runs after `action` when the flight ends.
    engine::Function<void()> landing;

    // Rises from 0 to 1 at mid-flight and back to 0, so the flight ends on its target.
    static engine::AnimationCurve DefaultCurve();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Starts with the values already in the fields, keeping the start position and elapsed time.
    void Initialized();
    void Initialized(engine::Transform* endPoint, float timeToReach, engine::AnimationCurve curve,
                     float height, bool lookForwardOnMove, bool destroyOnComplete,
                     std::function<void()> action);
    void Initialized(const engine::Vec3& endPositoin, float timeToReach,
                     engine::AnimationCurve curve, float height, bool lookForwardOnMove,
                     bool destroyOnComplete, std::function<void()> action);
    void Initialized(const engine::Vec3& endPositoin, std::function<void()> action);

    bool running() const { return initialized; }

private:
    void Restart();
    void Configure(float timeToReach, engine::AnimationCurve curve, float height,
                   bool lookForwardOnMove, bool destroyOnComplete);

    engine::Vec3 startPosition{0.0f};
    engine::Vec3 endPosition{0.0f};
    engine::Vec3 lastPostion{0.0f};
    float time = 0.0f;
    bool initialized = false;  // the flight is running
};

}  // namespace game
