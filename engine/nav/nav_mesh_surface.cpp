#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

NavMeshBuildInput NavMeshSurface::CollectGeometry() const {
    NavMeshBuildInput input;
    PhysicsWorld* world = PhysicsWorld::Active();
    if (!world) return input;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (Collider* c : world->Colliders()) {
        if (c->isTrigger()) continue;
        if (collect_children_only_ && !c->transform().IsChildOf(transform())) continue;
        const GameObject& go = c->gameObject();
        // Agents are what walks, not where.
        if (go.GetComponentInParent<NavMeshAgent>()) continue;
        if (LayerInMask(go.layer(), obstacle_layers_) ||
            go.GetComponentInParent<NavMeshObstacle>()) {
            vertices.clear();
            indices.clear();
            c->AppendWorldTriangles(vertices, indices);
            if (vertices.empty()) continue;
            NavMeshObstacleVolume volume;
            volume.footprint = ConvexHullXZ(vertices);
            auto [low, high] =
                std::minmax_element(vertices.begin(), vertices.end(),
                                    [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
            volume.minY = low->y;
            volume.maxY = high->y;
            input.obstacles.push_back(std::move(volume));
            continue;
        }
        if (c->attachedRigidbody() || !LayerInMask(go.layer(), walkable_layers_)) continue;
        c->AppendWorldTriangles(input.vertices, input.indices);
    }
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    NavigationSystem* nav = NavigationSystem::Active();
    if (!nav) {
        Log::Error("NavMeshSurface " + gameObject().name() + ": navigation is not running");
        return false;
    }
    NavMeshTileData tile;
    std::string error;
    if (!BuildNavMeshTile(CollectGeometry(), settings_, tile, error)) {
        Log::Warning("NavMeshSurface " + gameObject().name() + ": " + error);
        return false;
    }
    if (!nav->SetMeshData(tile.data, tile.size)) return false;
    polygon_count_ = tile.polygons;
    return true;
}

}  // namespace engine
