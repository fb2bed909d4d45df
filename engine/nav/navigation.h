#pragma once
// Navigation: the walk mesh (Detour) and the crowd of agents walking on it (DetourCrowd),
// plugged into the frame as an engine system. Agents move in the system's update, after
// Update, routines and delayed calls, and before LateUpdate.
//
// There is one walk mesh, made of tiles; NavMeshSurface builds them. Agents keep walking
// across a rebuild: the crowd finds their place and their target on the new tiles and plans
// again. Tiles queued for building are built a few at the start of each update, before the
// agents move, so a change of the floor never stalls a frame and the same run always swaps
// them in at the same frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/nav/dense_crowd_step.h"
#include "engine/nav/nav_mesh_builder.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

enum class NavMeshPathStatus {
    kPathComplete,  // reaches the destination
    kPathPartial,   // ends at the reachable point nearest to the destination
    kPathInvalid,   // no path (no destination, or none could be found)
};

struct NavMeshPath {
    std::vector<Vec3> corners;  // from the start to the end, start included
    NavMeshPathStatus status = NavMeshPathStatus::kPathInvalid;
    // Length along the corners.
    float Length() const;
};

struct NavMeshHit {
    Vec3 position{0.0f};  // the nearest point on the walk mesh
    float distance = 0.0f;
};

// Queries on the current walk mesh.
class NavMesh {
public:
    // Whether a walk mesh is built.
    static bool HasData();
    // The point of the walk mesh nearest to `source` within maxDistance; false if none.
    static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
    // A path between the mesh points nearest to `from` and `to`. True when a complete or
    // partial path was found; `path.status` tells which.
    static bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
};

class NavigationSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "Navigation";

    NavigationSystem();
    ~NavigationSystem() override;

    // The engine's navigation; nullptr when none exists.
    static NavigationSystem* Active();

    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
    void SceneUnloaded() override;
    void Shutdown() override;

    // Tiles this many metres wide from now on; a change of width drops every tile.
    void UseTileWidth(float width);
    float tileWidth() const { return tile_width_; }
    // Puts tile data from NavMeshTiling::Build at `tile` in place of what was there (null data
    // only removes it). The data is taken over, also on failure.
    bool SetTile(NavMeshTileCoord tile, const NavMeshTileData& data);
    // After tiles were set: a new mesh version, and every agent whose path crossed a replaced
    // tile plans again.
    void TilesChanged();
    // Builds `tiles` of `tiling` over the next updates, kTilesPerUpdate an update, in order. A
    // queued build of the same tile is dropped: the newer geometry wins.
    void QueueTiles(std::shared_ptr<const NavMeshTiling> tiling,
                    const std::vector<NavMeshTileCoord>& tiles);
    // Tile builds queued and not yet done.
    int pendingTiles() const { return static_cast<int>(queue_.size()); }
    // Builds every queued tile now, for a mesh that must be whole this frame.
    void BuildPendingTiles();
    // Forgets the queued builds (a whole new build replaces them).
    void DropPendingTiles() { queue_.clear(); }
    void ClearMesh();
    bool HasMesh() const;
    // Walkable polygons over every tile.
    int polygonCount() const;
    // Counts the changes of the mesh, so agents and tests can tell a new one.
    std::uint64_t meshVersion() const { return mesh_version_; }

    static constexpr int kTilesPerUpdate = 1;
    // Past this many agents (several times the busiest floor) the crowd steers with less
    // detail, so each agent's cost stays flat as it grows; see ParamsOf.
    static constexpr int kDetailedCrowd = 256;
    // In such a crowd a whole path is planned each update for every this many agents: the
    // crowd's own planner does a fixed amount each frame, however many wait for it.
    static constexpr int kAgentsPerPlannedPath = 100;

    // Steps every agent by `deltaTime` seconds (the frame does it through Update).
    void StepAgents(float deltaTime);
    // Threads that step a crowd past kDetailedCrowd agents, the frame's own included; where
    // agents end up does not depend on it.
    void UseCrowdThreads(int threads) { dense_step_.UseThreads(threads); }
    int crowdThreads() const { return dense_step_.threads(); }

    // --- Called by the components. ---
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const Vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    // The agent's path corners from its position to the end of its path.
    std::vector<Vec3> AgentCorners(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;

    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return *filter_; }
    dtCrowd* crowd() const { return crowd_.get(); }

private:
    struct DetourFree {
        void operator()(dtNavMesh* p) const;
        void operator()(dtNavMeshQuery* p) const;
        void operator()(dtCrowd* p) const;
    };
    struct TileJob {
        std::shared_ptr<const NavMeshTiling> tiling;
        NavMeshTileCoord tile;
    };
    void CreateMesh();
    void CreateCrowd(int capacity);
    // Builds up to `count` queued tiles; whether any was set.
    bool BuildQueued(std::size_t count);
    bool CrossesReplacedTile(const dtCrowdAgent& agent) const;
    bool Place(NavMeshAgent& agent, const Vec3& position);
    void ApplyParameters(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent, float deltaTime);

    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    float tile_width_ = kNavMeshTileCells * 0.2f;
    int tile_count_ = 0;
    std::deque<TileJob> queue_;
    int crowd_capacity_ = 0;
    bool dense_ = false;  // past kDetailedCrowd agents at the last step
    DenseCrowdStep dense_step_;
    std::vector<int> dense_indices_;  // the crowd's agents, for dense_step_
    std::uint64_t mesh_version_ = 0;
    std::vector<NavMeshAgent*> agents_;  // in the order they were enabled
};

}  // namespace engine
