#pragma once
// NavMeshAgent: walks its object over the walk mesh, as one member of the crowd.
//
//   agent->SetDestination(seat);
//   if (!agent->pathPending() && agent->pathStatus() != NavMeshPathStatus::kPathInvalid &&
//       agent->remainingDistance() < 0.1f) Sit();
//
// Paths are planned by the crowd over the next updates (pathPending until then). The agent
// steers round other agents, and its transform follows it and turns to face where it walks.
// Moving the transform by hand warps the agent there.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/navigation.h"

namespace engine {

// How carefully an agent steers round other agents.
enum class ObstacleAvoidance { kNone, kLow, kMedium, kGood, kHigh };

class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Asks for a path to the walk-mesh point nearest `target`. False (with a log line) when
    // the agent is not on a walk mesh or no mesh is near the target. Asking again for the
    // same point keeps the path being planned.
    bool SetDestination(const Vec3& target);
    // The point last asked for.
    const Vec3& destination() const { return destination_; }
    // Forgets the destination; the agent slows to a stop.
    void ResetPath();
    // Moves the agent to the walk-mesh point nearest `position` at once, dropping its path.
    bool Warp(const Vec3& position);

    // A path is being planned.
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // A destination was accepted and has not been reset.
    bool hasPath() const;
    // Distance along the path still to walk; infinity while there is no path or it is pending.
    float remainingDistance() const;
    // Corners from the agent's position to the end of its path (empty without a path).
    NavMeshPath path() const;
    // World velocity now, and the one the path asks for before avoiding others.
    Vec3 velocity() const;
    Vec3 desiredVelocity() const;
    // Placed on the walk mesh (false before a mesh exists or far from it).
    bool isOnNavMesh() const;

    // Top speed, metres per second.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    // Metres per second squared, both to speed up and to brake.
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    // Degrees per second the transform turns to face its walk.
    float angularSpeed() const { return angular_speed_; }
    void SetAngularSpeed(float degreesPerSecond) { angular_speed_ = degreesPerSecond; }
    // The agent brakes to a stop this far before the end of its path.
    float stoppingDistance() const { return stopping_distance_; }
    void SetStoppingDistance(float distance) { stopping_distance_ = distance; }
    // A stopped agent keeps its path but brakes and stands until it is resumed.
    bool isStopped() const { return is_stopped_; }
    void SetIsStopped(bool stopped) { is_stopped_ = stopped; }
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // Height of the transform above the walk mesh.
    float baseOffset() const { return base_offset_; }
    void SetBaseOffset(float offset) { base_offset_ = offset; }
    ObstacleAvoidance obstacleAvoidance() const { return avoidance_; }
    void SetObstacleAvoidance(ObstacleAvoidance quality);
    // Whether the transform follows the agent's position, and turns with its walk.
    bool updatePosition() const { return update_position_; }
    void SetUpdatePosition(bool update) { update_position_ = update; }
    bool updateRotation() const { return update_rotation_; }
    void SetUpdateRotation(bool update) { update_rotation_ = update; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool SelfEnabled() const override { return enabled_; }

private:
    friend class NavigationSystem;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angular_speed_ = 360.0f;
    float stopping_distance_ = 0.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    float base_offset_ = 0.0f;
    ObstacleAvoidance avoidance_ = ObstacleAvoidance::kMedium;
    bool enabled_ = true;
    bool is_stopped_ = false;
    bool update_position_ = true;
    bool update_rotation_ = true;

    // Kept by the navigation system.
    Vec3 destination_{0.0f};
    Vec3 written_position_{0.0f};  // where the transform was put last, on the mesh
    float applied_speed_ = -1.0f;  // the top speed the crowd has now (0 while braking)
    bool applied_avoid_ = false;   // whether the crowd steers it round others now
    bool braking_ = false;         // held back by the stopping distance
    int crowd_index_ = -1;
    bool registered_ = false;
    bool has_destination_ = false;
    bool destination_failed_ = false;
    bool parameters_dirty_ = true;
    bool warned_off_mesh_ = false;
};

}  // namespace engine
