#pragma once
// NavMeshSurface: builds the walk mesh at run time from the floor and the obstacles in the scene.
//
// The floor is the non-trigger colliders (or, by choice, the rendered meshes) on
// `walkableLayers`; those of moving bodies and of agents are left out. Colliders on
// `obstacleLayers`, or under a NavMeshObstacle, are cut out of it. Call BuildNavMesh for the
// first mesh (or PrepareNavMesh ahead and FinishNavMesh when it is needed, spreading the build
// over the frames between), and UpdateNavMesh whenever the floor changes: it rebuilds only the
// tiles the change touched, a few each frame, while agents keep walking.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/physics.h"

namespace engine {

// Where the floor's shape is taken from.
enum class NavMeshGeometry { kPhysicsColliders, kRenderMeshes };

class NavMeshSurface final : public Component {
public:
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }
    LayerMask walkableLayers() const { return walkable_layers_; }
    void SetWalkableLayers(LayerMask layers) { walkable_layers_ = layers; }
    LayerMask obstacleLayers() const { return obstacle_layers_; }
    void SetObstacleLayers(LayerMask layers) { obstacle_layers_ = layers; }
    NavMeshGeometry useGeometry() const { return use_geometry_; }
    void SetUseGeometry(NavMeshGeometry geometry) { use_geometry_ = geometry; }
    // Only colliders and meshes on this object and its children count.
    bool collectChildrenOnly() const { return collect_children_only_; }
    void SetCollectChildrenOnly(bool only) { collect_children_only_ = only; }

    // Builds every tile of the walk mesh from the colliders as they are now, at once. False,
    // with a log line, when nothing walkable is found; the previous mesh then stays.
    bool BuildNavMesh();
    // Queues the tiles whose geometry changed since the last build or update; the navigation
    // builds them over the next frames. Before any build it builds every tile at once. False,
    // with a log line, when nothing walkable is found; the mesh then stays as it is.
    bool UpdateNavMesh();
    // For a mesh needed only later (a level on its start screen): before any build, queues
    // every tile, built over the next frames as an update's are; after one, UpdateNavMesh.
    bool PrepareNavMesh();
    // Updates the mesh and builds every tile still queued now: it is whole from this frame on,
    // as after BuildNavMesh.
    bool FinishNavMesh();
    // The geometry a build would use now.
    NavMeshBuildInput CollectGeometry() const;
    // Walkable polygons of the mesh now.
    int polygonCount() const;

private:
    NavMeshBuildSettings settings_;
    LayerMask walkable_layers_ = kAllLayers;
    LayerMask obstacle_layers_ = 0;
    NavMeshGeometry use_geometry_ = NavMeshGeometry::kPhysicsColliders;
    bool collect_children_only_ = false;
    // What each tile was last built or queued from.
    std::map<NavMeshTileCoord, std::uint64_t> digests_;
};

}  // namespace engine
