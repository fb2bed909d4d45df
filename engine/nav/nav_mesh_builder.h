#pragma once
// Builds walk-mesh data with Recast from world-space geometry: walkable triangles are
// voxelised, obstacle volumes cut out of them, the rest eroded by the agent radius, then
// turned into Detour polygons.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;     // metres kept clear of walls and obstacles
    float agentHeight = 1.8f;     // head room needed to walk under something
    float agentMaxSlope = 45.0f;  // degrees; steeper triangles are not walkable
    float agentMaxClimb = 0.4f;   // steps up to this height are walked over
    float cellSize = 0.0f;        // voxel width; 0 picks half the agent radius
    float cellHeight = 0.0f;      // voxel height; 0 picks a quarter of the cell size
    float minRegionArea = 1.0f;   // square metres; smaller islands are dropped
};

// An obstacle as a vertical prism: everything walkable under its top inside the footprint
// is cut away.
struct NavMeshObstacleVolume {
    std::vector<Vec2> footprint;  // convex, (x, z)
    float minY = 0.0f;
    float maxY = 0.0f;
};

struct NavMeshBuildInput {
    std::vector<Vec3> vertices;  // walkable geometry, world space
    std::vector<int> indices;    // three per triangle
    std::vector<NavMeshObstacleVolume> obstacles;
};

// Tile data for dtNavMesh::addTile, allocated with dtAlloc (the mesh frees it).
struct NavMeshTileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// False with `error` set when nothing walkable is left or Recast fails.
bool BuildNavMeshTile(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                      NavMeshTileData& out, std::string& error);

// The convex hull of points (x, z), counter-clockwise seen from above.
std::vector<Vec2> ConvexHullXZ(const std::vector<Vec3>& points);

}  // namespace engine
