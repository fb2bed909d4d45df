#pragma once
// NavMeshObstacle: marks an object and its children as an obstacle to walking. Their
// colliders are cut out of the walk mesh (with the agents' radius around them) at the next
// NavMeshSurface::BuildNavMesh, whatever their layer.
#include "engine/core/component.h"

namespace engine {

class NavMeshObstacle final : public Component {};

}  // namespace engine
