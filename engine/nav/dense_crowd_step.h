#pragma once
// The step of a crowd too big for full detail (NavigationSystem::kDetailedCrowd), in place of
// dtCrowd::update and built from the same parts: each agent's corridor, its neighbours found
// through a grid, steering along the corridor's corners with separation from the
// neighbours, and the crowd's pushing apart of agents that overlap. Such a crowd neither samples
// velocities round its neighbours nor straightens its paths (see ParamsOf), so the agents'
// local walls are not needed and not gathered.
//
// The work is cut into phases; within a phase each agent reads only what earlier phases
// wrote (and a copy of where everyone stood as the step began) and writes only its own
// record, so the phases run on a pool of threads over chunks of agents and the result is the
// same, bit for bit, for any number of threads.
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/worker_pool.h"
#include "engine/nav/agent_grid.h"
#include "engine/nav/corridor_corners.h"

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgent;

namespace engine {

class DenseCrowdStep {
public:
    // Threads for a step when none are asked for: a few, since the frame has other work and
    // a phone has few cores.
    static int DefaultThreads();

    DenseCrowdStep();
    ~DenseCrowdStep();

    // Threads in all, the caller's included (at least 1).
    void UseThreads(int threads);
    int threads() const { return threads_; }
    // The walk mesh the crowd moves on; the step's own queries are bound to it.
    void UseMesh(const dtNavMesh* mesh);
    // The crowd whose agents it steps, each time one is made.
    void UseCrowd(dtCrowd* crowd);

    // Tiles of the mesh were replaced: paths are checked for polygons gone.
    void MeshChanged() { mesh_changed_ = true; }
    // The crowd's own step takes the agents at `indices` over: their corridors are brought
    // to where they stand.
    void HandBack(std::span<const int> indices);

    // Plans whole paths for the first `budget` of the agents at `indices` that wait for one,
    // as the crowd's own planner would finish them: a fixed amount of work each update,
    // however many wait.
    void PlanWaiting(std::span<const int> indices, int budget);
    // Steps the crowd's active agents at `indices` by `deltaTime` seconds.
    void Step(std::span<const int> indices, float deltaTime);

private:
    struct QueryFree {
        void operator()(dtNavMeshQuery* p) const;
    };
    // What an agent's corners were last found for.
    struct CornerMemo {
        unsigned char targetState = 0;
        dtPolyRef lastPoly = 0;
        float target[3] = {0, 0, 0};
    };

    // The polygon an agent last stepped within without moving its corridor: the corridor's
    // position stays at `left` meanwhile. A move out of the polygon brings the corridor to
    // `stood` first, so it moves on from there as though it had gone along; unless the
    // corridor was put somewhere else since.
    struct FloorMemo {
        dtPolyRef poly = 0;
        bool lagging = false;
        bool level = false;  // the detail mesh over `poly` is at `height` everywhere
        float height = 0;
        float left[3] = {0, 0, 0};
        float stood[3] = {0, 0, 0};
    };

    // An agent as its neighbours see it in the step, kept together so looking costs little.
    struct Body {
        float pos[3];  // where it stood before this step's move
        float radius;
        float height;
    };

    void Prepare(std::span<const int> indices);
    bool CornersDue(const dtCrowdAgent& agent, CornerMemo& memo, float deltaTime) const;
    void PreparePool();
    void PlanPath(dtCrowdAgent& agent, dtNavMeshQuery& query) const;
    void CheckPath(dtCrowdAgent& agent, bool meshChanged, dtNavMeshQuery& query) const;
    void FindNeighbours(int i) const;
    void Steer(int i, float deltaTime, dtNavMeshQuery& query);
    void Integrate(int i, float deltaTime);
    // One round of pushing overlapping agents apart, from positions `from` to `to`.
    void Separate(int i, const std::vector<float>& from, std::vector<float>& to) const;
    void MoveAlongMesh(int i, const float* position, dtNavMeshQuery& query);
    // Moves `a`'s corridor to where the agent stands, if its position lags.
    void CatchUp(dtCrowdAgent& a, FloorMemo& floor, dtNavMeshQuery& query) const;
    void AdjustHelpers(double stepSeconds);

    int threads_ = 1;
    std::unique_ptr<WorkerPool> pool_;
    const dtNavMesh* mesh_ = nullptr;
    std::vector<std::unique_ptr<dtNavMeshQuery, QueryFree>> queries_;  // one a thread
    AgentGrid grid_;
    std::vector<float> grid_points_;  // x, z per agent
    std::vector<Body> bodies_;
    dtCrowd* crowd_ = nullptr;
    std::vector<CornerMemo> memo_;          // by the agents' places in the crowd
    std::vector<CorridorCorners> corners_;  // likewise
    std::vector<FloorMemo> floor_;          // likewise
    std::uint64_t step_ = 0;
    int calm_steps_ = 0;
    bool mesh_changed_ = true;
    std::vector<dtCrowdAgent*> planned_;

    // The step under way.
    std::span<const int> indices_;  // the agents' places in the crowd
    std::vector<dtCrowdAgent*> agents_;
    std::vector<float> positions_[2];  // x, y, z per agent, between the rounds of separation
};

}  // namespace engine
