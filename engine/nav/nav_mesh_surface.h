#pragma once
// NavMeshSurface: builds the walk mesh at run time from the floor and the obstacles in the scene.
//
// The floor is the non-trigger colliders (or, by choice, the rendered meshes) on
// `walkableLayers`; those of moving bodies and of agents are left out. Colliders on
// `obstacleLayers`, or under a NavMeshObstacle, are cut out of it. Call BuildNavMesh whenever
// the floor changes; agents keep walking on the new mesh.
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

    // Rebuilds the walk mesh from the colliders as they are now. False, with a log line, when
    // nothing walkable is found; the previous mesh then stays.
    bool BuildNavMesh();
    // The geometry a build would use now.
    NavMeshBuildInput CollectGeometry() const;
    // Polygons of the last successful build.
    int polygonCount() const { return polygon_count_; }

private:
    NavMeshBuildSettings settings_;
    LayerMask walkable_layers_ = kAllLayers;
    LayerMask obstacle_layers_ = 0;
    NavMeshGeometry use_geometry_ = NavMeshGeometry::kPhysicsColliders;
    bool collect_children_only_ = false;
    int polygon_count_ = 0;
};

}  // namespace engine
