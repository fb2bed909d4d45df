/*
 * Keeps a tiled Detour walk mesh, a query and a crowd on it, and moves the registered agents over
 * them. In an update, queued tiles go in first; then agents without a place are placed, transforms
 * moved from outside are followed, speed and avoidance are refreshed, DetourCrowd or the dense
 * step advances the crowd, and positions and headings return to the transforms. An agent's
 * crowd_index_ names its crowd slot, -1 meaning none, so whatever drops a slot must reset it. The
 * static NavMesh queries reach the same mesh through the active system. Code that sets tiles must
 * call TilesChanged afterwards, so that agents plan again.
 */
#include "engine/nav/navigation.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/crowd_agent_state.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

using nav_detail::kMaxPathPolys;
using nav_detail::kMaxQueryNodes;
using nav_detail::Pending;

namespace {

// The system constructed last; its destructor clears this, unless another system has taken over by
// then.
NavigationSystem* g_active = nullptr;

// Stands for a distance that is not known, as when there is no destination or no finished path.
// Comparisons with it then read as far from the end.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// How far from the walk mesh a destination may lie and still be snapped onto it.
constexpr float kDestinationExtents[3] = {2.0f, 4.0f, 2.0f};
// Given to dtCrowd::init, which also derives from it the box that Place searches for a polygon.
constexpr float kMaxAgentRadius = 2.0f;
// Room in the first crowd. Place doubles it when the crowd is full: 128, 256, 512 and so on.
constexpr int kInitialCrowdCapacity = 128;
constexpr float kSameDestination = 1e-3f;
// Leaves room for the rounding that comes from adding base_offset_ to a position and taking it off
// again.
constexpr float kMovedByHand = 1e-3f;
// The polygon flag shared by filter_, the crowd's own filter and polygonCount. They have to agree,
// or an agent could be placed on a polygon that the crowd will not path over.
constexpr unsigned short kWalkableFlag = 1;
// Within this distance of the end the agent steers straight at it: sampled avoidance
// velocities jitter next to walls and would never settle within a few centimetres.
constexpr float kFinalApproach = 1.0f;
// A braked agent starts again only when pushed this much further than its stopping distance.
constexpr float kBrakeRelease = 0.5f;
// Rounding room when the straight line to the end stands in for the path's length.
constexpr float kPathBoundSlack = 0.01f;

// Detour takes points as three floats in a row, so this relies on x, y and z lying next to each
// other in Vec3. Passing &v.x as an output relies on the same layout.
const float* Ptr(const Vec3& v) {
    return &v.x;
}
Vec3 FromDt(const float* v) {
    return {v[0], v[1], v[2]};
}

std::string Describe(const Vec3& v) {
    // snprintf cuts text that does not fit, so huge coordinates shorten the message and do not
    // overrun the buffer.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// `dense`: the crowd is past NavigationSystem::kDetailedCrowd. Sampling velocities round every
// neighbour is most of what an agent costs; in so big a crowd agents only keep apart from
// those at arm's length, which costs a fraction and still lets no one walk through another,
// and their paths are no longer straightened by looking ahead along the mesh each frame.
dtCrowdAgentParams ParamsOf(NavMeshAgent& agent, float maxSpeed, bool avoid, bool dense) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = maxSpeed;
    // With a radius of 0.5 the agent looks for neighbours within 6 units, or within 2 in a dense
    // crowd.
    p.collisionQueryRange = agent.radius() * (dense ? 4.0f : 12.0f);
    p.pathOptimizationRange = agent.radius() * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
    if (!dense) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // With avoid off, as for an agent at rest or on its final approach, neither separation nor
    // avoidance is set and the agent steers by its path alone.
    if (avoid && agent.obstacleAvoidance() != ObstacleAvoidance::kNone) {
        if (dense) {
            p.updateFlags |= DT_CROWD_SEPARATION;
        } else {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            // Picks one of the presets CreateCrowd sets, which count from 0; kNone was ruled out
            // above and has no preset.
            p.obstacleAvoidanceType = static_cast<unsigned char>(agent.obstacleAvoidance()) - 1;
        }
    }
    p.queryFilterType = 0;
    // The crowd keeps this pointer, so an agent has to leave through RemoveAgent before it is
    // destroyed.
    p.userData = &agent;
    return p;
}

// Straight-path corners from `start` along `polys` to `end`, written to `verts` (room for
// kMaxPathPolys); how many, 0 when there is no path.
int StraightCorners(const dtNavMeshQuery& query, const Vec3& start, const Vec3& end,
                    const dtPolyRef* polys, int count, float* verts) {
    if (count <= 0) return 0;
    unsigned char flags[kMaxPathPolys];
    dtPolyRef refs[kMaxPathPolys];
    int n = 0;
    // Detour reports a full buffer as success with a detail bit, so a path with more corners than
    // fit comes back cut short and does not count as a failure.
    if (dtStatusFailed(query.findStraightPath(Ptr(start), Ptr(end), polys, count, verts, flags,
                                              refs, &n, kMaxPathPolys))) {
        return 0;
    }
    return n;
}

std::vector<Vec3> StraightPath(const dtNavMeshQuery& query, const Vec3& start, const Vec3& end,
                               const dtPolyRef* polys, int count) {
    float verts[kMaxPathPolys * 3];
    const int n = StraightCorners(query, start, end, polys, count, verts);
    std::vector<Vec3> corners;
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) corners.push_back(FromDt(&verts[i * 3]));
    return corners;
}

}  // namespace

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so a path with no corners or a single one has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// --- NavMesh ---

bool NavMesh::HasData() {
    NavigationSystem* nav = NavigationSystem::Active();
    return nav && nav->HasMesh();
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
    NavigationSystem* nav = NavigationSystem::Active();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!nav || !nav->HasMesh() || !(maxDistance > 0.0f)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vec3 nearest{0.0f};
    nav->query()->findNearestPoly(Ptr(source), extents, &nav->filter(), &ref, &nearest.x);
    if (!ref) return false;
    const float distance = glm::distance(source, nearest);
    // The search covers a box, whose corners lie further out than maxDistance. With a maxDistance
    // of 1, a point offset by (0.9, 0, 0.9) is inside the box but about 1.27 away, and is refused
    // here.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) {
    // Reset before the first check, so that a failed call leaves an empty, invalid path and not
    // the result of an earlier call.
    path.corners.clear();
    path.status = NavMeshPathStatus::kPathInvalid;
    NavigationSystem* nav = NavigationSystem::Active();
    if (!nav || !nav->HasMesh()) return false;
    const dtNavMeshQuery& query = *nav->query();
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    query.findNearestPoly(Ptr(from), kDestinationExtents, &nav->filter(), &startRef, &start.x);
    query.findNearestPoly(Ptr(to), kDestinationExtents, &nav->filter(), &endRef, &end.x);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = query.findPath(startRef, endRef, Ptr(start), Ptr(end), &nav->filter(),
                                           polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // A search that ran out of nodes or buffer, or whose end cannot be reached, still gives the
    // polygons that lead closest to it. The last polygon then differs from endRef.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    // The wanted end lies outside the last polygon reached, so it is pulled onto that polygon
    // before the corners are laid out.
    if (partial) query.closestPointOnPoly(polys[count - 1], Ptr(end), &end.x, nullptr);
    path.corners = StraightPath(query, start, end, polys, count);
    if (path.corners.empty()) return false;
    path.status = partial ? NavMeshPathStatus::kPathPartial : NavMeshPathStatus::kPathComplete;
    return true;
}

// --- NavigationSystem ---

void NavigationSystem::DetourFree::operator()(dtNavMesh* p) const {
    dtFreeNavMesh(p);
}
void NavigationSystem::DetourFree::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}
void NavigationSystem::DetourFree::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}

// The filter has to exist before CreateMesh, and it outlives later meshes: UseTileWidth replaces
// the mesh, the query and the crowd but keeps filter_.
NavigationSystem::NavigationSystem() : filter_(std::make_unique<dtQueryFilter>()) {
    g_active = this;
    filter_->setIncludeFlags(kWalkableFlag);
    filter_->setExcludeFlags(0);
    CreateMesh();
}

// Agents may outlive the system, so they are told that they have no slot and are not registered.
// Members are destroyed in reverse order of declaration, which takes the crowd and the query down
// before the mesh they point into.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->crowd_index_ = -1;
        agent->registered_ = false;
    }
    if (g_active == this) g_active = nullptr;
}

NavigationSystem* NavigationSystem::Active() {
    return g_active;
}

// Replaces the mesh first and then what points into it, the query and the crowd. No agent may hold
// a crowd slot by now, because CreateCrowd would try to carry it over from the crowd of the old
// mesh; UseTileWidth sees to that with ClearMesh.
void NavigationSystem::CreateMesh() {
    mesh_.reset(dtAllocNavMesh());
    // Tiles on a grid from the world origin, as NavMeshTiling cuts them.
    dtNavMeshParams params{};
    params.tileWidth = tile_width_;
    params.tileHeight = tile_width_;
    params.maxTiles = kNavMeshMaxTiles;
    params.maxPolys = kNavMeshMaxTilePolys;
    mesh_->init(&params);
    tile_count_ = 0;
    query_.reset(dtAllocNavMeshQuery());
    query_->init(mesh_.get(), kMaxQueryNodes);
    dense_step_.UseMesh(mesh_.get());
    // A crowd that has grown keeps its size across a new mesh; the capacity is 0 just for the
    // first one.
    CreateCrowd(crowd_capacity_ > 0 ? crowd_capacity_ : kInitialCrowdCapacity);
}

// The slots of a dtCrowd are fixed at init, so growing means building another one and moving the
// agents into it.
void NavigationSystem::CreateCrowd(int capacity) {
    std::unique_ptr<dtCrowd, DetourFree> crowd(dtAllocCrowd());
    crowd->init(capacity, kMaxAgentRadius, mesh_.get());
    // The four steering qualities the Detour demo uses, low to high.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = presets[i][0];
        avoid.adaptiveRings = presets[i][1];
        avoid.adaptiveDepth = presets[i][2];
        crowd->setObstacleAvoidanceParams(i, &avoid);
    }
    // Filter 0 is the one ParamsOf selects through queryFilterType.
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    // A bigger crowd takes the agents over where they stand, with their destinations.
    std::vector<NavMeshAgent*> moving;
    if (crowd_) {
        for (NavMeshAgent* agent : agents_) {
            if (agent->crowd_index_ < 0) continue;
            // The position is read while the old crowd still exists; assigning crowd_ below
            // destroys it.
            agent->written_position_ = FromDt(crowd_->getAgent(agent->crowd_index_)->npos);
            agent->crowd_index_ = -1;
            moving.push_back(agent);
        }
    }
    crowd_ = std::move(crowd);
    crowd_capacity_ = capacity;
    dense_step_.UseCrowd(crowd_.get());
    for (NavMeshAgent* agent : moving) {
        const bool hadDestination = agent->has_destination_;
        Place(*agent, agent->written_position_);
        if (hadDestination) RequestDestination(*agent, agent->destination_);
    }
}

bool NavigationSystem::HasMesh() const {
    return tile_count_ > 0;
}

int NavigationSystem::polygonCount() const {
    int polygons = 0;
    // The const reference is needed: Detour's getTile is public in its const form, while the other
    // overload is private.
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // A tile slot without a header is unused and has no polygons to count.
        if (!tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (tile->polys[p].flags & kWalkableFlag) ++polygons;
        }
    }
    return polygons;
}

// Detour fixes the tile size when the mesh is initialised, so another width needs a new mesh.
// Clearing comes first because it takes the agents out of the crowd while the old mesh is still
// there. Agents lose their destinations and stay registered, to be placed again once there are
// tiles.
void NavigationSystem::UseTileWidth(float width) {
    if (width == tile_width_) return;
    ClearMesh();
    tile_width_ = width;
    CreateMesh();
}

// Swaps one tile and keeps tile_count_ in step, which HasMesh depends on. It does not replan or
// raise the mesh version: callers may set several tiles and then call TilesChanged once.
bool NavigationSystem::SetTile(NavMeshTileCoord tile, const NavMeshTileData& data) {
    // Polygons may go or come: the big crowd's step checks its paths before it walks them.
    dense_step_.MeshChanged();
    // One tile is held per grid cell, in layer 0. The old one has to go first, because Detour
    // refuses a tile where another already lies.
    if (const dtTileRef old = mesh_->getTileRefAt(tile.x, tile.z, 0)) {
        mesh_->removeTile(old, nullptr, nullptr);
        --tile_count_;
    }
    if (!data.data) return true;
    // With DT_TILE_FREE_DATA the mesh owns the data and frees it when the tile is removed. A
    // failed addTile has not taken it over, so it is freed here, which means the data must come
    // from Detour's allocator.
    if (dtStatusFailed(mesh_->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data.data);
        Log::Error("Navigation: the walk mesh could not be loaded");
        return false;
    }
    ++tile_count_;
    return true;
}

// Agents that found no mesh before get another try, since the new tiles may lie under them. Of the
// others, those whose corridor or target touches a replaced tile plan again; the rest keep their
// paths.
void NavigationSystem::TilesChanged() {
    ++mesh_version_;
    dense_step_.MeshChanged();
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowd_index_ < 0) {
            Place(*agent, agent->transform().position());
        } else if (agent->has_destination_ && !agent->destination_failed_ &&
                   CrossesReplacedTile(*crowd_->getAgent(agent->crowd_index_))) {
            // Plan again on the new tiles: the old path may cross what was just built.
            agent->has_destination_ = false;
            RequestDestination(*agent, agent->destination_);
        }
    }
}

// A polygon reference carries a salt that Detour changes when its tile is removed, so references
// into a replaced tile fail the check even if the new tile has the same shape. A targetRef of 0
// means no target and is passed over.
bool NavigationSystem::CrossesReplacedTile(const dtCrowdAgent& agent) const {
    // A replaced tile's polygons are no longer valid; the rest of the mesh is as it was.
    if (agent.targetRef && !mesh_->isValidPolyRef(agent.targetRef)) return true;
    const dtPathCorridor& corridor = agent.corridor;
    const dtPolyRef* path = corridor.getPath();
    for (int i = 0; i < corridor.getPathCount(); ++i) {
        if (!mesh_->isValidPolyRef(path[i])) return true;
    }
    return false;
}

void NavigationSystem::QueueTiles(std::shared_ptr<const NavMeshTiling> tiling,
                                  const std::vector<NavMeshTileCoord>& tiles) {
    for (const NavMeshTileCoord& tile : tiles) {
        // The tile's new job goes to the back, so it also loses its old turn: with A, B, C queued,
        // queueing A again gives B, C, A. The shared pointer in a job keeps its tiling alive until
        // the tile is built.
        std::erase_if(queue_, [&](const TileJob& job) { return job.tile == tile; });
        queue_.push_back({tiling, tile});
    }
}

// Takes jobs from the front. One that is skipped or fails to build still uses up one of `count`,
// which bounds the work in an update. The caller has to call TilesChanged when this returns true.
bool NavigationSystem::BuildQueued(std::size_t count) {
    bool changed = false;
    for (; count > 0 && !queue_.empty(); --count) {
        const TileJob job = std::move(queue_.front());
        queue_.pop_front();
        NavMeshTileData data;
        std::string error;
        if (job.tiling->tileWidth() != tile_width_) continue;  // the mesh was cut anew since
        if (!job.tiling->Build(job.tile, data, error)) {
            Log::Warning("Navigation: tile (" + std::to_string(job.tile.x) + ", " +
                         std::to_string(job.tile.z) + ") of the walk mesh: " + error);
            continue;
        }
        // SetTile stands on the left so that it still runs once `changed` is true; the other way
        // round, || would skip it.
        changed = SetTile(job.tile, data) || changed;
    }
    return changed;
}

void NavigationSystem::BuildPendingTiles() {
    if (BuildQueued(queue_.size())) TilesChanged();
}

// Takes the agents out of the crowd before the tiles go, so none is left standing on removed
// polygons. They stay in agents_ without a destination, and StepAgents or TilesChanged places them
// again when there is a mesh.
void NavigationSystem::ClearMesh() {
    queue_.clear();
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowd_index_ >= 0) crowd_->removeAgent(agent->crowd_index_);
        agent->crowd_index_ = -1;
        agent->has_destination_ = false;
    }
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // as_const picks the public overload of getTile. Slots with no header hold no tile to
        // remove.
        const dtMeshTile* tile = std::as_const(*mesh_).getTile(i);
        if (tile->header) mesh_->removeTile(mesh_->getTileRef(tile), nullptr, nullptr);
    }
    tile_count_ = 0;
    ++mesh_version_;
    dense_step_.MeshChanged();
}

void NavigationSystem::SceneUnloaded() {
    ClearMesh();
}

// Unlike SceneUnloaded this also forgets the agents. With registered_ cleared, a later RemoveAgent
// returns at once.
void NavigationSystem::Shutdown() {
    ClearMesh();
    for (NavMeshAgent* agent : agents_) agent->registered_ = false;
    agents_.clear();
}

// Gives an agent a slot on the polygon nearest to `position`. The agent must not hold a slot
// already, since crowd_index_ is overwritten and the old slot would stay taken. False when there
// is no mesh, no polygon near enough or no slot to be had.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vec3& position) {
    if (!HasMesh()) return false;
    dtPolyRef ref = 0;
    Vec3 nearest{0.0f};
    query_->findNearestPoly(Ptr(position), crowd_->getQueryHalfExtents(), filter_.get(), &ref,
                            &nearest.x);
    if (!ref) {
        // StepAgents tries again at each step, so the flag limits this to one warning until the
        // agent is placed or warped.
        if (!agent.warned_off_mesh_) {
            Log::Warning("NavMeshAgent " + agent.gameObject().name() + ": no walk mesh near " +
                         Describe(position));
            agent.warned_off_mesh_ = true;
        }
        return false;
    }
    // Records the speed and avoidance the crowd is given here, so that ApplyParameters can tell
    // later whether anything changed.
    agent.applied_speed_ = agent.is_stopped_ ? 0.0f : agent.speed_;
    agent.applied_avoid_ = agent.applied_speed_ > 0.0f;
    agent.braking_ = false;
    const dtCrowdAgentParams params =
        ParamsOf(agent, agent.applied_speed_, agent.applied_avoid_, dense_);
    int index = crowd_->addAgent(Ptr(nearest), &params);
    // addAgent gives -1 when every slot is taken. CreateCrowd moves the agents that have slots and
    // passes over this one, whose index is still -1, so it is added afterwards.
    if (index < 0) {
        CreateCrowd(crowd_capacity_ * 2);
        index = crowd_->addAgent(Ptr(nearest), &params);
    }
    if (index < 0) return false;
    agent.crowd_index_ = index;
    agent.parameters_dirty_ = false;
    agent.warned_off_mesh_ = false;
    // Has to match the transform written below, or StepAgents would take the difference for a move
    // by hand.
    agent.written_position_ = nearest;
    if (agent.update_position_) {
        agent.transform().SetPosition(nearest + axis::kUp * agent.base_offset_);
    }
    return true;
}

// The agent counts as registered even when Place finds no mesh; StepAgents then keeps trying.
void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agent.has_destination_ = false;
    agent.destination_failed_ = false;
    agents_.push_back(&agent);
    Place(agent, agent.transform().position());
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    if (agent.crowd_index_ >= 0) crowd_->removeAgent(agent.crowd_index_);
    agent.crowd_index_ = -1;
    agent.registered_ = false;
    agent.has_destination_ = false;
    // remove followed by erase keeps the other agents in their order, which is also the order in
    // which StepAgents visits them.
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Snaps the target to the mesh and hands it to the crowd, which plans the path over later steps.
// True means the request was accepted, not that a path exists.
bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vec3& target) {
    if (agent.crowd_index_ < 0) {
        if (!agent.warned_off_mesh_) {
            Log::Warning("NavMeshAgent " + agent.gameObject().name() +
                         ": SetDestination needs the agent on a walk mesh");
            agent.warned_off_mesh_ = true;
        }
        return false;
    }
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
    // Callers may ask every frame; a path being planned for the same point is left alone.
    if (agent.has_destination_ && glm::distance(target, agent.destination_) < kSameDestination &&
        a->targetState != DT_CROWDAGENT_TARGET_FAILED) {
        return !agent.destination_failed_;
    }
    // Keeps the point as asked for, not the snapped one, so that the next call with the same point
    // compares equal.
    agent.destination_ = target;
    agent.has_destination_ = true;
    agent.braking_ = false;
    dtPolyRef ref = 0;
    Vec3 nearest{0.0f};
    query_->findNearestPoly(Ptr(target), kDestinationExtents, filter_.get(), &ref, &nearest.x);
    if (!ref) {
        agent.destination_failed_ = true;
        // Drops the path to the previous destination, which the agent would otherwise go on
        // following.
        crowd_->resetMoveTarget(agent.crowd_index_);
        Log::Warning("NavMeshAgent " + agent.gameObject().name() + ": no walk mesh near " +
                     Describe(target));
        return false;
    }
    agent.destination_failed_ = false;
    return crowd_->requestMoveTarget(agent.crowd_index_, ref, Ptr(nearest));
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    if (agent.crowd_index_ >= 0) crowd_->resetMoveTarget(agent.crowd_index_);
    agent.has_destination_ = false;
    agent.destination_failed_ = false;
}

// Moves by giving up the slot and taking a new one, which also discards the path. A caller that
// wants to keep the destination has to request it again after a successful warp.
bool NavigationSystem::Warp(NavMeshAgent& agent, const Vec3& position) {
    if (agent.crowd_index_ >= 0) crowd_->removeAgent(agent.crowd_index_);
    agent.crowd_index_ = -1;
    agent.has_destination_ = false;
    agent.warned_off_mesh_ = false;
    return Place(agent, position);
}

// Works out whether the agent should brake and whether it should avoid others, and tells the crowd
// when speed, avoidance or a setting has changed. The agent must have a slot.
void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
    const bool planned = agent.has_destination_ && !agent.destination_failed_ && !Pending(*a) &&
                         a->targetState == DT_CROWDAGENT_TARGET_VALID;
    const bool brakes = agent.stopping_distance_ > 0.0f && planned;
    float braking = 0.0f;
    if (brakes && agent.acceleration_ > 0.0f) {
        const float speed = dtVlen(a->vel);
        // The distance needed to stop at constant deceleration, v² / 2a. At speed 4 with
        // acceleration 8 that is 16 / 16 = 1.
        braking = speed * speed / (2.0f * agent.acceleration_);
    }
    // The path is only walked when its end may be near: the straight line to the end is never
    // longer than the path, and walking the corridor each frame for every agent is what a big
    // crowd would spend its time on.
    float remaining = kInfinity;
    if (planned) {
        // The largest distance compared with `remaining` below. Beyond it, the straight line gives
        // the same answers as the longer path would. With a stopping distance of 0.5 and a braking
        // distance of 1, reach is 2, so the corridor is walked once the straight line is 2.01 or
        // less.
        const float reach = std::max(
            kFinalApproach, brakes ? agent.stopping_distance_ + braking + kBrakeRelease : 0.0f);
        const float straight = dtVdist(a->npos, a->corridor.getTarget());
        remaining = straight > reach + kPathBoundSlack ? straight : AgentRemainingDistance(agent);
    }
    if (brakes) {
        // Brake early enough to come to rest at the stopping distance.
        if (remaining <= agent.stopping_distance_ + braking) agent.braking_ = true;
        if (remaining > agent.stopping_distance_ + braking + kBrakeRelease) agent.braking_ = false;
    } else {
        agent.braking_ = false;
    }
    const float speed = agent.is_stopped_ || agent.braking_ ? 0.0f : agent.speed_;
    // With no finished path `remaining` is infinite, so a moving agent keeps avoiding others while
    // it waits for one.
    const bool avoid = speed > 0.0f && remaining > kFinalApproach;
    if (!agent.parameters_dirty_ && speed == agent.applied_speed_ &&
        avoid == agent.applied_avoid_) {
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent, speed, avoid, dense_);
    crowd_->updateAgentParameters(agent.crowd_index_, &params);
    agent.applied_speed_ = speed;
    agent.applied_avoid_ = avoid;
    agent.parameters_dirty_ = false;
}

void NavigationSystem::Update(float deltaTime) {
    if (BuildQueued(kTilesPerUpdate)) TilesChanged();
    StepAgents(deltaTime);
}

// Runs in three passes: bring the crowd in line with the agents, step it, then write the results
// back. With a deltaTime of 0 the first and last passes still run, so placing and moves by hand
// take effect without any walking.
void NavigationSystem::StepAgents(float deltaTime) {
    if (!HasMesh()) return;
    // The agents in the crowd, by their places in it.
    auto crowdIndices = [this]() -> const std::vector<int>& {
        dense_indices_.clear();
        for (NavMeshAgent* agent : agents_) {
            if (agent->crowd_index_ >= 0) dense_indices_.push_back(agent->crowd_index_);
        }
        return dense_indices_;
    };
    // The count includes agents without a slot. 257 agents make the crowd dense, 256 do not.
    if (const bool dense = static_cast<int>(agents_.size()) > kDetailedCrowd; dense != dense_) {
        dense_ = dense;
        // Done before DetourCrowd steps again, so that it takes over from the dense step.
        if (!dense) dense_step_.HandBack(crowdIndices());
        for (NavMeshAgent* agent : agents_) {
            // dense_ has already switched, so the loop below sends parameters built for the new
            // mode.
            agent->parameters_dirty_ = true;
            // The dense step gathers no walls: DetourCrowd must gather them afresh.
            if (!dense && agent->crowd_index_ >= 0)
                crowd_->getEditableAgent(agent->crowd_index_)->boundary.reset();
        }
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowd_index_ < 0) {
            Place(*agent, agent->transform().position());
            continue;
        }
        if (agent->update_position_) {
            // Someone moved the transform: the agent goes there and keeps its destination.
            const Vec3 onMesh = agent->transform().position() - axis::kUp * agent->base_offset_;
            if (glm::distance(onMesh, agent->written_position_) > kMovedByHand) {
                const bool hadDestination = agent->has_destination_ && !agent->destination_failed_;
                // Copied because RequestDestination needs the point after Warp has cleared the
                // agent's path. If Warp finds no mesh at the new spot, the destination is dropped.
                const Vec3 destination = agent->destination_;
                if (Warp(*agent, onMesh) && hadDestination) RequestDestination(*agent, destination);
                continue;
            }
        }
        ApplyParameters(*agent);
    }
    if (dense_) {
        // Gathered again, because the loop above may have placed or warped agents and so changed
        // their slots.
        crowdIndices();
        // A budget that grows with the crowd: 257 agents give 3 and 1000 give 11. The + 1 keeps it
        // above zero.
        dense_step_.PlanWaiting(dense_indices_,
                                static_cast<int>(agents_.size()) / kAgentsPerPlannedPath + 1);
        if (deltaTime > 0.0f) dense_step_.Step(dense_indices_, deltaTime);
    } else if (deltaTime > 0.0f) {
        crowd_->update(deltaTime, nullptr);
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowd_index_ < 0) continue;
        // These agents skip WriteBack, as npos no longer holds a usable position;
        // written_position_ is the last good one.
        if (crowd_->getAgent(agent->crowd_index_)->state == DT_CROWDAGENT_STATE_INVALID) {
            // The mesh changed under it and the crowd lost it: place it again where it stands.
            const bool hadDestination = agent->has_destination_ && !agent->destination_failed_;
            const Vec3 destination = agent->destination_;
            if (Warp(*agent, agent->written_position_) && hadDestination) {
                RequestDestination(*agent, destination);
            }
            continue;
        }
        WriteBack(*agent, deltaTime);
    }
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
    agent.written_position_ = FromDt(a->npos);
    Transform& t = agent.transform();
    if (agent.update_position_)
        t.SetPosition(agent.written_position_ + axis::kUp * agent.base_offset_);
    // The position is written even when no time has passed, but a turn needs time.
    if (!agent.update_rotation_ || deltaTime <= 0.0f) return;
    // Dropping the vertical part keeps the agent upright on slopes and stairs.
    const Vec3 flat{a->vel[0], 0.0f, a->vel[2]};
    const float speed = glm::length(flat);
    // Almost at rest the direction of the velocity is mostly noise, so the agent keeps its
    // heading.
    if (speed < 0.05f) return;
    const Quat current = t.rotation();
    const Quat target = LookRotation(flat / speed, axis::kUp);
    // q and -q are the same rotation, so the absolute value picks the shorter turn. Rounding can
    // push the product just above 1, where acos gives NaN, hence the min.
    const float cosHalf = std::min(1.0f, std::fabs(glm::dot(current, target)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float step = agent.angular_speed_ * deltaTime;
    // At 120 degrees a second and 0.02 s the step is 2.4 degrees, so a 90 degree turn advances by
    // 2.4 / 90 of the way. A turn no larger than the step ends exactly on the target, which also
    // keeps a zero angle out of the division.
    t.SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
}

std::vector<Vec3> NavigationSystem::AgentCorners(const NavMeshAgent& agent) const {
    if (agent.crowd_index_ < 0 || !agent.has_destination_ || agent.destination_failed_) return {};
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE ||
        a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        return {};
    }
    const dtPathCorridor& corridor = a->corridor;
    std::vector<Vec3> corners = StraightPath(*query_, FromDt(a->npos), FromDt(corridor.getTarget()),
                                             corridor.getPath(), corridor.getPathCount());
    // An agent that has a destination gets at least its own position, even while there is no
    // corridor to lay corners along.
    if (corners.empty()) corners.push_back(FromDt(a->npos));
    return corners;
}

// Measured to the end of the corridor, which for a partial path lies short of the requested
// destination. Infinite until the crowd holds a finished path.
float NavigationSystem::AgentRemainingDistance(const NavMeshAgent& agent) const {
    if (agent.crowd_index_ < 0 || !agent.has_destination_ || agent.destination_failed_) {
        return kInfinity;
    }
    const dtCrowdAgent* a = crowd_->getAgent(agent.crowd_index_);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
    const Vec3 position = FromDt(a->npos);
    if (a->ncorners == 0) return glm::distance(position, FromDt(a->corridor.getTarget()));
    // The crowd's look-ahead corners already reach the end: no need to walk the corridor.
    if (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END) {
        float distance = 0.0f;
        // The crowd's corners do not include where the agent stands, so the sum starts from its
        // position.
        Vec3 from = position;
        for (int i = 0; i < a->ncorners; ++i) {
            const Vec3 corner = FromDt(&a->cornerVerts[i * 3]);
            distance += glm::distance(from, corner);
            from = corner;
        }
        return distance;
    }
    // Summed as NavMeshPath::Length does, with no list of corners made for it.
    const dtPathCorridor& corridor = a->corridor;
    float verts[kMaxPathPolys * 3];
    const int n = StraightCorners(*query_, position, FromDt(corridor.getTarget()),
                                  corridor.getPath(), corridor.getPathCount(), verts);
    float distance = 0.0f;
    // Here the first corner is the agent's own position, so the sum starts with the stretch from
    // corner 0 to corner 1.
    for (int i = 1; i < n; ++i) {
        distance += glm::distance(FromDt(&verts[(i - 1) * 3]), FromDt(&verts[i * 3]));
    }
    return distance;
}

}  // namespace engine
