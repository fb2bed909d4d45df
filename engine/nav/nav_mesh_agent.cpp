/*
 * Passes an agent's requests to the active navigation system and answers queries from the crowd's
 * record of it. Nothing is cached: the system and the record are looked up anew at each call, so
 * without either one a request fails or does nothing and a query gives a neutral answer. Movement
 * settings are only stored and marked dirty here, while destination, crowd index and registration
 * are kept by the navigation system, a friend of the class.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/nav/crowd_agent_state.h"

#include <algorithm>
#include <limits>

namespace engine {

using nav_detail::Pending;
using nav_detail::Planned;

namespace {

// The crowd's record of the agent, or nullptr while it is off the mesh.
const dtCrowdAgent* CrowdAgent(int index) {
    // The index starts at -1, so it is tested before it is used as a place in the crowd.
    NavigationSystem* nav = NavigationSystem::Active();
    return nav && index >= 0 ? nav->crowd()->getAgent(index) : nullptr;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (!registered_) return;
    if (NavigationSystem* nav = NavigationSystem::Active()) nav->RemoveAgent(*this);
}

void NavMeshAgent::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the refresh, since SelfEnabled() reports this field.
    enabled_ = enabled;
    RefreshActiveState();
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    NavigationSystem* nav = NavigationSystem::Active();
    return nav && registered_ && nav->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (NavigationSystem* nav = NavigationSystem::Active(); nav && registered_)
        nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavigationSystem* nav = NavigationSystem::Active();
    return nav && registered_ && nav->Warp(*this, position);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    return a && has_destination_ && Pending(*a);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    if (!a || !has_destination_ || destination_failed_ || !Planned(*a)) {
        return NavMeshPathStatus::kPathInvalid;
    }
    // A corridor that ends on a polygon other than the target's stops short of it. An empty
    // corridor has no last polygon to compare, so then only the crowd's own flag counts.
    const bool partial =
        a->partial || (a->corridor.getPathCount() > 0 && a->corridor.getLastPoly() != a->targetRef);
    return partial ? NavMeshPathStatus::kPathPartial : NavMeshPathStatus::kPathComplete;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    return a && has_destination_ && !destination_failed_ && Planned(*a);
}

float NavMeshAgent::remainingDistance() const {
    NavigationSystem* nav = NavigationSystem::Active();
    // Infinity keeps a test such as remainingDistance() < 0.1f from passing when there is no
    // system.
    return nav ? nav->AgentRemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    if (NavigationSystem* nav = NavigationSystem::Active()) p.corners = nav->AgentCorners(*this);
    // Without corners the status is invalid, whatever pathStatus() would say.
    p.status = p.corners.empty() ? NavMeshPathStatus::kPathInvalid : pathStatus();
    return p;
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    return a ? Vec3{a->vel[0], a->vel[1], a->vel[2]} : Vec3{0.0f};
}

Vec3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    return a ? Vec3{a->dvel[0], a->dvel[1], a->dvel[2]} : Vec3{0.0f};
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* a = CrowdAgent(crowd_index_);
    // A record alone is not enough: the crowd can hold an agent it found no polygon for, in the
    // invalid state.
    return a && a->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
    parameters_dirty_ = true;
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(acceleration, 0.0f);
    parameters_dirty_ = true;
}

void NavMeshAgent::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    parameters_dirty_ = true;
}

void NavMeshAgent::SetHeight(float height) {
    // The floor is above zero, unlike the other setters': SetHeight(0) stores 0.01, while
    // SetRadius(-1) stores 0.
    height_ = std::max(height, 0.01f);
    parameters_dirty_ = true;
}

void NavMeshAgent::SetObstacleAvoidance(ObstacleAvoidance quality) {
    avoidance_ = quality;
    parameters_dirty_ = true;
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* nav = NavigationSystem::Active()) nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (!registered_) return;
    if (NavigationSystem* nav = NavigationSystem::Active()) nav->RemoveAgent(*this);
}

}  // namespace engine
