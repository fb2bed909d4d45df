#include "engine/nav/dense_crowd_step.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/nav/crowd_agent_state.h"

namespace engine {

namespace {

using nav_detail::kMaxPathPolys;
using nav_detail::kMaxQueryNodes;

// As dtCrowd plans and checks: the look along the corridor for polygons gone
// invalid, how soon a path that stops short is planned again, and the quick first search.
constexpr int kCheckLookAhead = 10;
constexpr float kTargetReplanDelay = 1.0f;
constexpr int kQuickSearchIterations = 20;
constexpr int kQuickSearchPolys = 32;
constexpr float kCollisionResolveFactor = 0.7f;
constexpr int kSeparationRounds = 4;
// Agents a chunk: enough to outweigh handing it out, few enough to share the work evenly.
constexpr int kChunk = 32;
constexpr int kMaxDefaultThreads = 4;
// A step that waits for its helpers longer than this share of its time drops one; after this
// many steps without such a wait it tries one more again.
constexpr double kMostWaited = 0.25;
constexpr int kCalmSteps = 600;
// Finding the corners walks the corridor, most of an agent's cost when paths are long: an
// agent does it every this many steps, and whenever its path changed or it nears its first
// corner. The corners are points on the floor, so in between it steers at the same ones.
constexpr int kCornersEvery = 8;

bool Walking(const dtCrowdAgent& a) {
    return a.state == DT_CROWDAGENT_STATE_WALKING;
}

bool Steered(const dtCrowdAgent& a) {
    return a.targetState != DT_CROWDAGENT_TARGET_NONE &&
           a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Inserts `index` at `distance` into `neighbours` (nearest first), keeping the nearest `max`.
int AddNeighbour(int index, float distance, dtCrowdNeighbour* neighbours, int count, int max) {
    int at = count;
    while (at > 0 && distance < neighbours[at - 1].dist) --at;
    if (at >= max) return count;
    const int moved = std::min(count, max - 1) - at;
    for (int k = moved; k > 0; --k) neighbours[at + k] = neighbours[at + k - 1];
    neighbours[at] = {index, distance};
    return std::min(count + 1, max);
}

// Towards the first corner, bent towards the next so the agent rounds it smoothly.
void SmoothSteerDirection(const dtCrowdAgent& a, float* dir) {
    if (a.ncorners == 0) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    const float* p0 = &a.cornerVerts[0];
    const float* p1 = &a.cornerVerts[std::min(1, a.ncorners - 1) * 3];
    float dir0[3];
    float dir1[3];
    dtVsub(dir0, p0, a.npos);
    dtVsub(dir1, p1, a.npos);
    dir0[1] = 0;
    dir1[1] = 0;
    const float len0 = dtVlen(dir0);
    const float len1 = dtVlen(dir1);
    if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
    dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
    dir[1] = 0;
    dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
    dtVnormalize(dir);
}

void StraightSteerDirection(const dtCrowdAgent& a, float* dir) {
    if (a.ncorners == 0) {
        dtVset(dir, 0, 0, 0);
        return;
    }
    dtVsub(dir, &a.cornerVerts[0], a.npos);
    dir[1] = 0;
    dtVnormalize(dir);
}

// How far the end of the path is, up to `range`: the agent slows down within it.
float DistanceToGoal(const dtCrowdAgent& a, float range) {
    if (a.ncorners == 0) return range;
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
    return std::min(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), range);
}

// Whether the floor over polygon `ref` is level, all its detail at one `height`: then that is
// the height the detail mesh gives anywhere in it, to the bit.
bool LevelHeight(const dtNavMesh& mesh, dtPolyRef ref, float& height) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    const float y = tile->verts[poly->verts[0] * 3 + 1];
    for (int k = 1; k < poly->vertCount; ++k) {
        if (tile->verts[poly->verts[k] * 3 + 1] != y) return false;
    }
    for (unsigned k = 0; k < detail.vertCount; ++k) {
        if (tile->detailVerts[(detail.vertBase + k) * 3 + 1] != y) return false;
    }
    height = y;
    return true;
}

}  // namespace

int DenseCrowdStep::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMaxDefaultThreads);
}

void DenseCrowdStep::QueryFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}

DenseCrowdStep::DenseCrowdStep() : threads_(DefaultThreads()) {}
DenseCrowdStep::~DenseCrowdStep() = default;

void DenseCrowdStep::UseThreads(int threads) {
    threads = std::max(threads, 1);
    if (threads == threads_) return;
    threads_ = threads;
    pool_.reset();
    queries_.clear();
}

void DenseCrowdStep::UseCrowd(dtCrowd* crowd) {
    crowd_ = crowd;
    memo_.clear();
    corners_.clear();
    floor_.clear();
}

void DenseCrowdStep::UseMesh(const dtNavMesh* mesh) {
    mesh_ = mesh;
    mesh_changed_ = true;
    queries_.clear();
}

void DenseCrowdStep::PreparePool() {
    if (!pool_) pool_ = std::make_unique<WorkerPool>(threads_);
    if (static_cast<int>(queries_.size()) != threads_) {
        queries_.clear();
        for (int i = 0; i < threads_; ++i) {
            queries_.emplace_back(dtAllocNavMeshQuery());
            queries_.back()->init(mesh_, kMaxQueryNodes);
        }
    }
}

void DenseCrowdStep::PlanWaiting(std::span<const int> indices, int budget) {
    if (!mesh_ || !crowd_) return;
    planned_.clear();
    for (const int index : indices) {
        if (static_cast<int>(planned_.size()) >= budget) break;
        dtCrowdAgent* a = crowd_->getEditableAgent(index);
        if (a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            planned_.push_back(a);
        }
    }
    if (planned_.empty()) return;
    PreparePool();
    pool_->Run(static_cast<int>(planned_.size()), 1, [&](int begin, int end, int thread) {
        for (int i = begin; i < end; ++i) PlanPath(*planned_[i], *queries_[thread]);
    });
}

void DenseCrowdStep::PlanPath(dtCrowdAgent& a, dtNavMeshQuery& query) const {
    // From where the agent stands to its target.
    const dtQueryFilter* filter = crowd_->getFilter(a.params.queryFilterType);
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = query.findPath(a.corridor.getFirstPoly(), a.targetRef, a.npos,
                                           a.targetPos, filter, polys, &count, kMaxPathPolys);
    bool valid = dtStatusSucceed(status) && count > 0;
    a.partial = valid && polys[count - 1] != a.targetRef;
    if (a.partial) {
        // Constrained to the last polygon reached, as the crowd does with a partial path.
        valid = dtStatusSucceed(
            query.closestPointOnPoly(polys[count - 1], a.targetPos, a.targetPos, nullptr));
    }
    if (valid) {
        a.corridor.setCorridor(a.targetPos, polys, count);
        a.boundary.reset();
    }
    a.targetState = valid ? DT_CROWDAGENT_TARGET_VALID : DT_CROWDAGENT_TARGET_FAILED;
    a.targetReplan = false;
    a.targetReplanTime = 0.0f;
}

void DenseCrowdStep::Prepare(std::span<const int> indices) {
    PreparePool();
    memo_.resize(static_cast<std::size_t>(crowd_->getAgentCount()));
    corners_.resize(memo_.size());
    floor_.resize(memo_.size());
    agents_.resize(indices.size());
    indices_ = indices;
    for (std::size_t i = 0; i < indices.size(); ++i)
        agents_[i] = crowd_->getEditableAgent(indices[i]);
    for (std::vector<float>& p : positions_) p.resize(indices.size() * 3);
    grid_points_.resize(indices.size() * 2);
    bodies_.resize(indices.size());
}

void DenseCrowdStep::Step(std::span<const int> indices, float deltaTime) {
    if (indices.empty() || !mesh_ || !crowd_) return;
    const auto start = std::chrono::steady_clock::now();
    Prepare(indices);
    ++step_;
    const int count = static_cast<int>(indices.size());
    const bool meshChanged = mesh_changed_;
    mesh_changed_ = false;
    // The kept portals may lead through polygons that are gone.
    if (meshChanged) {
        for (CorridorCorners& corners : corners_) corners.Forget();
        for (FloorMemo& floor : floor_) floor.level = false;
    }

    // Where everyone stands as the step starts, for their neighbours to look at.
    float cell = 0.0f;
    for (int i = 0; i < count; ++i) {
        const dtCrowdAgent& a = *agents_[i];
        Body& body = bodies_[i];
        dtVcopy(body.pos, a.npos);
        body.radius = a.params.radius;
        body.height = a.params.height;
        grid_points_[2 * i] = a.npos[0];
        grid_points_[2 * i + 1] = a.npos[2];
        cell = std::max(cell, a.params.collisionQueryRange);
    }
    // Cells as wide as the farthest look, so a look reads at most three by three of them.
    grid_.Build(grid_points_.data(), count, cell > 0.0f ? cell : 1.0f);

    // Each agent checks its path, looks round and steers from that copy, then moves itself.
    pool_->Run(count, kChunk, [&](int begin, int end, int thread) {
        for (int i = begin; i < end; ++i) {
            dtCrowdAgent& a = *agents_[i];
            if (Walking(a)) {
                a.targetReplanTime += deltaTime;
                CheckPath(a, meshChanged, *queries_[thread]);
            }
            if (Walking(a)) {
                FindNeighbours(i);
                Steer(i, deltaTime, *queries_[thread]);
            }
            Integrate(i, deltaTime);
        }
    });
    // Each round reads the positions the last one wrote. The rounds are little work each, so
    // they run here rather than wait on the other threads four times over.
    for (int round = 0; round < kSeparationRounds; ++round) {
        const std::vector<float>& from = positions_[(round + 1) % 2];
        std::vector<float>& to = positions_[round % 2];
        for (int i = 0; i < count; ++i) Separate(i, from, to);
    }
    const std::vector<float>& separated = positions_[(kSeparationRounds + 1) % 2];
    pool_->Run(count, kChunk, [&](int begin, int end, int thread) {
        for (int i = begin; i < end; ++i) {
            if (Walking(*agents_[i])) MoveAlongMesh(i, &separated[i * 3], *queries_[thread]);
        }
    });
    AdjustHelpers(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void DenseCrowdStep::AdjustHelpers(double stepSeconds) {
    // On a machine with more work than cores a thread can lose its core halfway through a
    // chunk and keep the whole step waiting: then the step makes do with one helper fewer for
    // a while. Only the time changes, never where agents end up.
    const double waited = pool_->TakeWaited();
    if (waited > kMostWaited * stepSeconds) {
        pool_->UseHelpers(pool_->helpers() - 1);
        calm_steps_ = 0;
    } else if (++calm_steps_ >= kCalmSteps) {
        pool_->UseHelpers(pool_->helpers() + 1);
        calm_steps_ = 0;
    }
}

void DenseCrowdStep::CheckPath(dtCrowdAgent& a, bool meshChanged, dtNavMeshQuery& query) const {
    const dtQueryFilter* filter = crowd_->getFilter(a.params.queryFilterType);
    const float* extents = crowd_->getQueryHalfExtents();
    bool replan = false;
    dtPolyRef agentRef = a.corridor.getFirstPoly();
    float agentPos[3];
    dtVcopy(agentPos, a.npos);
    // A polygon goes only with its tile, and its id is never used again.
    auto gone = [&](dtPolyRef ref) {
        return (meshChanged || !ref) && !query.isValidPolyRef(ref, filter);
    };
    if (gone(agentRef)) {
        // The mesh changed under the agent: find its place again, or lose it.
        float nearest[3];
        dtVcopy(nearest, agentPos);
        agentRef = 0;
        query.findNearestPoly(a.npos, extents, filter, &agentRef, nearest);
        dtVcopy(agentPos, nearest);
        if (!agentRef) {
            a.corridor.reset(0, agentPos);
            a.partial = false;
            a.boundary.reset();
            a.state = DT_CROWDAGENT_STATE_INVALID;
            return;
        }
        a.corridor.fixPathStart(agentRef, agentPos);
        a.boundary.reset();
        dtVcopy(a.npos, agentPos);
        replan = true;
    }
    if (!Steered(a)) return;
    if (a.targetState != DT_CROWDAGENT_TARGET_FAILED) {
        if (gone(a.targetRef)) {
            float nearest[3];
            dtVcopy(nearest, a.targetPos);
            a.targetRef = 0;
            query.findNearestPoly(a.targetPos, extents, filter, &a.targetRef, nearest);
            dtVcopy(a.targetPos, nearest);
            replan = true;
        }
        if (!a.targetRef) {
            a.corridor.reset(agentRef, agentPos);
            a.partial = false;
            a.targetState = DT_CROWDAGENT_TARGET_NONE;
            return;
        }
    }
    if (meshChanged && !a.corridor.isValid(kCheckLookAhead, &query, filter)) replan = true;
    // A path that stops short of the target near its end is planned again, now and then.
    if (a.targetState == DT_CROWDAGENT_TARGET_VALID && a.targetReplanTime > kTargetReplanDelay &&
        a.corridor.getPathCount() < kCheckLookAhead && a.corridor.getLastPoly() != a.targetRef) {
        replan = true;
    }
    if (replan) {
        a.targetPathqRef = DT_PATHQ_INVALID;
        a.targetReplan = true;
        a.targetState = a.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
    }
    if (a.targetState != DT_CROWDAGENT_TARGET_REQUESTING) return;

    // A quick search towards the target; a path it does not finish waits for a whole plan.
    const dtPolyRef* path = a.corridor.getPath();
    const int pathCount = a.corridor.getPathCount();
    dtPolyRef found[kQuickSearchPolys];
    int foundCount = 0;
    float start[3];
    query.initSlicedFindPath(path[0], a.targetRef, a.npos, a.targetPos, filter);
    query.updateSlicedFindPath(kQuickSearchIterations, nullptr);
    const dtStatus status =
        a.targetReplan
            // The path it had is kept where the search meets it.
            ? query.finalizeSlicedFindPathPartial(path, pathCount, found, &foundCount,
                                                  kQuickSearchPolys)
            : query.finalizeSlicedFindPath(found, &foundCount, kQuickSearchPolys);
    if (!dtStatusFailed(status) && foundCount > 0) {
        if (found[foundCount - 1] != a.targetRef) {
            // Partial: the target is held inside the last polygon reached.
            if (dtStatusFailed(
                    query.closestPointOnPoly(found[foundCount - 1], a.targetPos, start, nullptr))) {
                foundCount = 0;
            }
        } else {
            dtVcopy(start, a.targetPos);
        }
    } else {
        foundCount = 0;
    }
    if (foundCount == 0) {
        dtVcopy(start, a.npos);
        found[0] = path[0];
        foundCount = 1;
    }
    a.corridor.setCorridor(start, found, foundCount);
    a.boundary.reset();
    a.partial = false;
    if (found[foundCount - 1] == a.targetRef) {
        a.targetState = DT_CROWDAGENT_TARGET_VALID;
        a.targetReplanTime = 0.0f;
    } else {
        a.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
    }
}

bool DenseCrowdStep::CornersDue(const dtCrowdAgent& a, CornerMemo& memo, float deltaTime) const {
    // Whenever the path changed: a new target, a new plan, or a corridor cut short.
    const float* target = a.corridor.getTarget();
    bool due = memo.targetState != a.targetState || memo.lastPoly != a.corridor.getLastPoly() ||
               !dtVequal(memo.target, target);
    // Before the agent can reach its first corner, so it turns there and not after.
    const float reach = a.params.maxSpeed * deltaTime * (kCornersEvery + 1);
    due = due || a.ncorners == 0 || dtVdist2DSqr(a.npos, a.cornerVerts) <= dtSqr(reach);
    // And now and then anyway, each agent at its own step of the cycle.
    due = due || (step_ + static_cast<std::uint64_t>(&memo - memo_.data())) % kCornersEvery == 0;
    if (!due) return false;
    memo.targetState = a.targetState;
    memo.lastPoly = a.corridor.getLastPoly();
    dtVcopy(memo.target, target);
    return true;
}

void DenseCrowdStep::FindNeighbours(int i) const {
    dtCrowdAgent& a = *agents_[i];
    // Copied out of the agent's record, so the list's writes do not make them read again.
    const float range = a.params.collisionQueryRange;
    const float height = a.params.height;
    float pos[3];
    dtVcopy(pos, a.npos);
    dtCrowdNeighbour neighbours[DT_CROWDAGENT_MAX_NEIGHBOURS];
    int count = 0;
    grid_.Query(pos[0], pos[2], range, [&](int j) {
        if (j == i) return;
        const Body& other = bodies_[j];
        float diff[3];
        dtVsub(diff, pos, other.pos);
        if (std::fabs(diff[1]) >= (height + other.height) / 2.0f) return;
        diff[1] = 0;
        const float distSqr = dtVlenSqr(diff);
        if (distSqr > dtSqr(range)) return;
        // Indices into this step's agents; the crowd's own step finds its neighbours anew.
        count = AddNeighbour(j, distSqr, neighbours, count, DT_CROWDAGENT_MAX_NEIGHBOURS);
    });
    std::copy_n(neighbours, count, a.neis);
    a.nneis = count;
}

void DenseCrowdStep::Steer(int i, float deltaTime, dtNavMeshQuery& query) {
    dtCrowdAgent& a = *agents_[i];
    if (Steered(a) && CornersDue(a, memo_[indices_[i]], deltaTime)) {
        // From where the agent stands: the corridor's own position may lag (see FloorMemo).
        const dtPathCorridor& corridor = a.corridor;
        a.ncorners = corners_[indices_[i]].Find(
            query, a.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
            a.cornerVerts, a.cornerFlags, a.cornerPolys, DT_CROWDAGENT_MAX_CORNERS);
    }
    float dvel[3] = {0, 0, 0};
    if (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
        dtVcopy(dvel, a.targetPos);
        a.desiredSpeed = dtVlen(a.targetPos);
    } else if (a.targetState != DT_CROWDAGENT_TARGET_NONE) {
        if (a.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
            SmoothSteerDirection(a, dvel);
        } else {
            StraightSteerDirection(a, dvel);
        }
        // Slow down over the last two radii.
        const float slowDownRadius = a.params.radius * 2;
        const float speedScale = DistanceToGoal(a, slowDownRadius) / slowDownRadius;
        a.desiredSpeed = a.params.maxSpeed;
        dtVscale(dvel, dvel, a.desiredSpeed * speedScale);
    }
    if (a.params.updateFlags & DT_CROWD_SEPARATION) {
        const float separationDist = a.params.collisionQueryRange;
        const float invSeparationDist = 1.0f / separationDist;
        float w = 0;
        float disp[3] = {0, 0, 0};
        for (int k = 0; k < a.nneis; ++k) {
            float diff[3];
            dtVsub(diff, a.npos, bodies_[a.neis[k].idx].pos);
            diff[1] = 0;
            const float distSqr = dtVlenSqr(diff);
            if (distSqr < 0.00001f || distSqr > dtSqr(separationDist)) continue;
            const float dist = std::sqrt(distSqr);
            const float weight =
                a.params.separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
            dtVmad(disp, disp, diff, weight / dist);
            w += 1.0f;
        }
        if (w > 0.0001f) {
            dtVmad(dvel, dvel, disp, 1.0f / w);
            // No faster than the agent wants to go.
            const float speedSqr = dtVlenSqr(dvel);
            const float desiredSqr = dtSqr(a.desiredSpeed);
            if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
        }
    }
    dtVcopy(a.dvel, dvel);
    // No velocity sampling in so big a crowd: the agent wants what it steers at.
    dtVcopy(a.nvel, dvel);
}

void DenseCrowdStep::Integrate(int i, float deltaTime) {
    dtCrowdAgent& a = *agents_[i];
    float* p = &positions_[1][i * 3];
    if (Walking(a)) {
        // Velocity changes no faster than the agent's acceleration allows.
        const float maxDelta = a.params.maxAcceleration * deltaTime;
        float dv[3];
        dtVsub(dv, a.nvel, a.vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(a.vel, a.vel, dv);
        if (dtVlen(a.vel) > 0.0001f) {
            dtVmad(a.npos, a.npos, a.vel, deltaTime);
        } else {
            dtVset(a.vel, 0, 0, 0);
        }
    }
    dtVcopy(p, a.npos);
}

void DenseCrowdStep::Separate(int i, const std::vector<float>& from, std::vector<float>& to) const {
    const dtCrowdAgent& a = *agents_[i];
    const float* p = &from[i * 3];
    float* out = &to[i * 3];
    dtVcopy(out, p);
    if (!Walking(a)) return;
    float disp[3] = {0, 0, 0};
    float w = 0;
    for (int k = 0; k < a.nneis; ++k) {
        const int j = a.neis[k].idx;
        const Body& other = bodies_[j];
        float diff[3];
        dtVsub(diff, p, &from[j * 3]);
        diff[1] = 0;
        float dist = dtVlenSqr(diff);
        const float reach = a.params.radius + other.radius;
        if (dist > dtSqr(reach)) continue;
        dist = std::sqrt(dist);
        float pen = reach - dist;
        if (dist < 0.0001f) {
            // One on top of the other: apart sideways, each its own way.
            if (indices_[i] > indices_[j]) {
                dtVset(diff, -a.dvel[2], 0, a.dvel[0]);
            } else {
                dtVset(diff, a.dvel[2], 0, -a.dvel[0]);
            }
            pen = 0.01f;
        } else {
            pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
        }
        dtVmad(disp, disp, diff, pen);
        w += 1.0f;
    }
    if (w > 0.0001f) dtVscale(disp, disp, 1.0f / w);
    dtVadd(out, p, disp);
}

void DenseCrowdStep::MoveAlongMesh(int i, const float* position, dtNavMeshQuery& query) {
    dtCrowdAgent& a = *agents_[i];
    FloorMemo& floor = floor_[static_cast<std::size_t>(indices_[i])];
    const dtPolyRef first = a.corridor.getFirstPoly();
    if (Steered(a) && first && InPolygon(*mesh_, first, position)) {
        // A step within the polygon the corridor starts in leaves the corridor's polygons as
        // they are: only the floor's height is looked up, as the corridor's move would.
        if (floor.poly != first) {
            floor.poly = first;
            floor.level = false;
        }
        floor.lagging = true;
        dtVcopy(floor.left, a.corridor.getPos());
        if (!floor.level) floor.level = LevelHeight(*mesh_, first, floor.height);
        float height = a.npos[1];
        if (floor.level) {
            height = floor.height;
        } else {
            query.getPolyHeight(first, position, &height);
        }
        dtVset(a.npos, position[0], height, position[2]);
        dtVcopy(floor.stood, a.npos);
        return;
    }
    const dtQueryFilter* filter = crowd_->getFilter(a.params.queryFilterType);
    CatchUp(a, floor, query);
    a.corridor.movePosition(position, &query, filter);
    dtVcopy(a.npos, a.corridor.getPos());
    if (!Steered(a)) {
        // With no path to walk the corridor is only where the agent stands.
        a.corridor.reset(a.corridor.getFirstPoly(), a.npos);
        a.partial = false;
    }
}

void DenseCrowdStep::CatchUp(dtCrowdAgent& a, FloorMemo& floor, dtNavMeshQuery& query) const {
    const bool lagging = floor.lagging && floor.poly == a.corridor.getFirstPoly() &&
                         std::memcmp(floor.left, a.corridor.getPos(), sizeof floor.left) == 0;
    floor.lagging = false;
    if (lagging)
        a.corridor.movePosition(floor.stood, &query, crowd_->getFilter(a.params.queryFilterType));
}

void DenseCrowdStep::HandBack(std::span<const int> indices) {
    if (!mesh_ || !crowd_ || floor_.empty()) return;
    PreparePool();
    for (const int index : indices) {
        if (static_cast<std::size_t>(index) < floor_.size())
            CatchUp(*crowd_->getEditableAgent(index), floor_[static_cast<std::size_t>(index)],
                    *queries_[0]);
    }
}

}  // namespace engine
