#pragma once
// Builds walk-mesh data with Recast from world-space geometry: walkable triangles are
// voxelised, obstacle volumes cut out of them, the rest eroded by the agent radius, then
// turned into Detour polygons.
//
// The mesh is cut into square tiles on a grid from the world origin, each built from the
// geometry over it and a border round it. A tile's digest sums up all its build reads, so a
// change of the floor rebuilds only the tiles whose digest changed.
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Cells along a tile's side, and the most tiles one mesh holds.
constexpr int kNavMeshTileCells = 64;
constexpr int kNavMeshMaxTiles = 1024;
// The most polygons one tile may hold (the rest of a polygon's id tells the tile).
constexpr int kNavMeshMaxTilePolys = 4096;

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

// A tile's place on the grid: x along world x, z along world z.
struct NavMeshTileCoord {
    int x = 0;
    int z = 0;
    auto operator<=>(const NavMeshTileCoord&) const = default;
};

// Tile data for dtNavMesh::addTile, allocated with dtAlloc (the mesh frees it). Null data:
// nothing walkable lies in the tile.
struct NavMeshTileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

// One set of geometry cut into tiles. Building a tile only reads it, so tiles may be built
// in any order, long after the scene has changed.
class NavMeshTiling {
public:
    NavMeshTiling(NavMeshBuildInput input, const NavMeshBuildSettings& settings);

    // False with `error` set when there is nothing walkable or too much of it for one mesh.
    bool Valid(std::string& error) const;
    // Metres along a tile's side.
    float tileWidth() const { return tile_width_; }
    // Every tile the walkable geometry reaches (empty when not Valid).
    const std::vector<NavMeshTileCoord>& tiles() const { return tiles_; }
    // Equal digests build equal tiles; 0 for a tile with no walkable geometry.
    std::uint64_t Digest(NavMeshTileCoord tile) const;
    // False with `error` set when Recast fails; true with null data for an empty tile.
    bool Build(NavMeshTileCoord tile, NavMeshTileData& out, std::string& error) const;

private:
    struct Box {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        bool Overlaps(const Box& other) const;
    };
    // The tile with the border its build reads.
    Box Reach(NavMeshTileCoord tile) const;
    // Triangles and obstacles within `reach`, in input order.
    void Select(const Box& reach, std::vector<int>& triangles, std::vector<int>& obstacles) const;

    NavMeshBuildInput input_;
    NavMeshBuildSettings settings_;
    float cell_size_ = 0.0f;
    float cell_height_ = 0.0f;
    int border_cells_ = 0;
    float tile_width_ = 0.0f;
    std::string error_;
    std::vector<Box> triangle_boxes_;
    std::vector<Box> obstacle_boxes_;
    std::vector<NavMeshTileCoord> tiles_;
};

// The convex hull of points (x, z), counter-clockwise seen from above.
std::vector<Vec2> ConvexHullXZ(const std::vector<Vec3>& points);

}  // namespace engine
