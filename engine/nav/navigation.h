#pragma once
// Navigation: the walk mesh (Detour) and the crowd of agents walking on it (DetourCrowd),
// plugged into the frame as an engine system. Agents move in the system's update, after
// Update, routines and delayed calls, and before LateUpdate.
//
// There is one walk mesh; NavMeshSurface::BuildNavMesh replaces it. Agents keep walking
// across a rebuild: the crowd finds their place and their target on the new mesh and plans
// again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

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

    // Replaces the walk mesh with tile data from BuildNavMeshTile (taken over, also on failure).
    bool SetMeshData(unsigned char* data, int size);
    void ClearMesh();
    bool HasMesh() const;
    // Counts the builds, so agents and tests can tell a new mesh.
    std::uint64_t meshVersion() const { return mesh_version_; }

    // Steps every agent by `deltaTime` seconds (the frame does it through Update).
    void StepAgents(float deltaTime);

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
    void CreateMesh();
    void CreateCrowd(int capacity);
    bool Place(NavMeshAgent& agent, const Vec3& position);
    void ApplyParameters(NavMeshAgent& agent);
    void WriteBack(NavMeshAgent& agent, float deltaTime);

    std::unique_ptr<dtNavMesh, DetourFree> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query_;
    std::unique_ptr<dtCrowd, DetourFree> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::uint64_t tile_ = 0;  // dtTileRef of the one tile, 0 when empty
    int crowd_capacity_ = 0;
    std::uint64_t mesh_version_ = 0;
    std::vector<NavMeshAgent*> agents_;  // in the order they were enabled
};

}  // namespace engine
