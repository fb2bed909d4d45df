#include "game/restaurant/service/character_walk.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

namespace {

engine::Vec3 OnFloor(engine::Vec3 point) {
    point.y = 0.0f;
    return point;
}

// Destinations closer than this count as the one already asked for: a stopped character that
// asks for its target again (or brakes a little further) keeps its path instead of planning anew.
bool SameDestination(const engine::NavMeshAgent& agent, const engine::Vec3& target) {
    return agent.hasPath() &&
           glm::distance(OnFloor(agent.destination()), target) < kArrivalDistance;
}

}  // namespace

void WalkTo(engine::NavMeshAgent& agent, engine::Vec3 target) {
    target = OnFloor(target);
    if (!SameDestination(agent, target)) agent.SetDestination(target);
}

void StopWalking(engine::NavMeshAgent& agent) {
    if (!HasArrived(agent)) return;
    const engine::Vec3 here = OnFloor(agent.transform().position());
    if (!SameDestination(agent, here)) agent.SetDestination(here);
}

bool IsPathReady(const engine::NavMeshAgent& agent) {
    return !agent.pathPending() && agent.pathStatus() != engine::NavMeshPathStatus::kPathInvalid &&
           agent.hasPath();
}

bool HasArrived(const engine::NavMeshAgent& agent) {
    return agent.remainingDistance() < kArrivalDistance;
}

bool Arrival::Check(const engine::NavMeshAgent& agent) {
    // Within reach: about two characters' radii. Still: slower than a slow step.
    constexpr float kReach = 0.8f;
    constexpr float kStillSpeed = 0.2f;
    constexpr float kHeldOffSeconds = 0.3f;
    const engine::Vec3 here = agent.transform().position();
    const float dt = engine::Time::DeltaTime();
    const bool still = glm::distance(OnFloor(here), OnFloor(last_)) <= kStillSpeed * dt;
    last_ = here;
    const engine::Vec3 spot = OnFloor(agent.destination());
    if (heldOffAt_ && glm::distance(spot, *heldOffAt_) >= kArrivalDistance) {
        heldOffAt_.reset();  // a new spot
        heldOff_ = 0.0f;
    }
    if (HasArrived(agent)) return true;
    const bool inReach = agent.remainingDistance() < kReach;
    if (heldOffAt_) return inReach;
    heldOff_ = still && inReach ? heldOff_ + dt : 0.0f;
    if (heldOff_ < kHeldOffSeconds) return false;
    heldOffAt_ = spot;
    return true;
}

void FaceMovement(engine::Transform& model, const engine::Vec3& position,
                  const engine::Vec3& lastPosition) {
    engine::Vec3 step = position - lastPosition;
    step.y = 0.0f;
    if (glm::dot(step, step) < 1e-8f) return;
    model.LookAt(position + step, engine::axis::kUp);
}

}  // namespace game
