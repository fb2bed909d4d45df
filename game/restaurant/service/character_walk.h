#pragma once
// How customers and waiters walk on the navigation mesh: destinations lie at height 0, a path is
// ready once it is computed, valid and has corners, and a character has arrived when the
// remaining distance is below 0.1.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

inline constexpr float kArrivalDistance = 0.1f;

// Sets the destination to `target` at height 0. Asking again for the destination already set
// keeps the path, so a character that asks every frame is not forever waiting for a new one.
void WalkTo(engine::NavMeshAgent& agent, engine::Vec3 target);
// Stops the agent where it stands (its destination becomes its own position) once it is on
// its spot; one held off its spot keeps leaning towards it.
void StopWalking(engine::NavMeshAgent& agent);
bool IsPathReady(const engine::NavMeshAgent& agent);
bool HasArrived(const engine::NavMeshAgent& agent);

// Arrival at a spot that another character may stand on: within 0.1 of it, or held off it,
// standing still within reach of it for a moment, and from then on while within reach of the
// same spot. Two characters heading for one spot would otherwise push each other off it for
// good. Check it once a frame.
class Arrival {
public:
    bool Check(const engine::NavMeshAgent& agent);

private:
    engine::Vec3 last_{0.0f};
    float heldOff_ = 0.0f;
    std::optional<engine::Vec3> heldOffAt_;  // the spot it was held off, counted as reached
};
// Turns `model` to face the way its owner moved since `lastPosition` (no turn without a move).
void FaceMovement(engine::Transform& model, const engine::Vec3& position,
                  const engine::Vec3& lastPosition);

}  // namespace game
