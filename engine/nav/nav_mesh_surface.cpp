/*
 * Collects the scene's floor and obstacles, has NavMeshTiling cut them into tiles, and hands the
 * results to the NavigationSystem, either built at once or queued. digests_ ties the calls
 * together: it records what each tile with floor was last built or queued from, and an update
 * queues the tiles whose digest differs. Empty digests mean no mesh was made yet, which sends
 * UpdateNavMesh to a full build and lets PrepareNavMesh queue everything.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Characters and moving bodies are what walks or moves over the floor, never the floor.
bool Moves(const GameObject& go) {
    // Searching the parents makes a collider deep inside a vehicle count as moving too.
    return go.GetComponentInParent<NavMeshAgent>() || go.GetComponentInParent<Rigidbody>();
}

void AppendMesh(const MeshRenderer& renderer, NavMeshBuildInput& input) {
    const Mesh& mesh = *renderer.mesh();
    const Mat4& toWorld = renderer.transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling.
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    const bool hasNormals = mesh.normals().size() == mesh.positions().size();
    // A negative determinant means the transform mirrors the mesh, which reverses every triangle's
    // winding.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // Taken before the vertices are appended: with 10 already there, the mesh's index 2 becomes
    // 12.
    const int base = static_cast<int>(input.vertices.size());
    for (const Vec3& p : mesh.positions()) input.vertices.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
    const auto& indices = mesh.indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = base + static_cast<int>(indices[t]);
        int b = base + static_cast<int>(indices[t + 1]);
        int c = base + static_cast<int>(indices[t + 2]);
        // Walkable faces must look up to Recast: the mesh's own normals say which way is out,
        // whatever winding the renderer uses.
        const Vec3 face = glm::cross(input.vertices[b] - input.vertices[a],
                                     input.vertices[c] - input.vertices[a]);
        // Without usable normals the mesh's own winding is trusted, corrected only for mirroring.
        bool flip = mirrored;
        // The three normals are summed without scaling, as only the sign of the dot product
        // matters. A result of 0 leaves the winding alone.
        if (hasNormals) {
            const Vec3 out =
                normalToWorld * (mesh.normals()[indices[t]] + mesh.normals()[indices[t + 1]] +
                                 mesh.normals()[indices[t + 2]]);
            flip = glm::dot(face, out) < 0.0f;
        }
        if (flip) std::swap(b, c);
        input.indices.insert(input.indices.end(), {a, b, c});
    }
}

}  // namespace

// Triangle and obstacle order feeds the digests, so an unchanged scene should be gathered in the
// same order each time.
NavMeshBuildInput NavMeshSurface::CollectGeometry() const {
    NavMeshBuildInput input;
    auto counts = [&](const GameObject& go) {
        return !collect_children_only_ || go.transform().IsChildOf(transform());
    };
    // With no physics world there are no obstacles, but rendered meshes can still supply the
    // floor.
    if (PhysicsWorld* world = PhysicsWorld::Active()) {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (Collider* c : world->Colliders()) {
            const GameObject& go = c->gameObject();
            // Agents are left out before the obstacle test, so they never cut holes. Other rigid
            // bodies still can, because Moves is asked only when collecting floor.
            if (c->isTrigger() || !counts(go) || go.GetComponentInParent<NavMeshAgent>()) continue;
            // Tested before the floor, so a collider on both an obstacle and a walkable layer only
            // cuts.
            if (LayerInMask(go.layer(), obstacle_layers_) ||
                go.GetComponentInParent<NavMeshObstacle>()) {
                vertices.clear();
                indices.clear();
                c->AppendWorldTriangles(vertices, indices);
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
            // When the floor comes from rendered meshes, colliders serve as obstacles only.
            if (use_geometry_ == NavMeshGeometry::kPhysicsColliders && !Moves(go) &&
                LayerInMask(go.layer(), walkable_layers_)) {
                c->AppendWorldTriangles(input.vertices, input.indices);
            }
        }
    }
    if (use_geometry_ == NavMeshGeometry::kRenderMeshes) {
        std::vector<MeshRenderer*> renderers = MeshRenderer::Visible();
        // Sorting by creation gives the repeatable order that the digests need.
        std::sort(renderers.begin(), renderers.end(),
                  [](const MeshRenderer* a, const MeshRenderer* b) {
                      return a->creationSequence() < b->creationSequence();
                  });
        for (const MeshRenderer* r : renderers) {
            const GameObject& go = r->gameObject();
            // A mesh marked as an obstacle adds no floor; cutting is left to its colliders above.
            if (!r->mesh() || !counts(go) || Moves(go) ||
                !LayerInMask(go.layer(), walkable_layers_) ||
                LayerInMask(go.layer(), obstacle_layers_) ||
                go.GetComponentInParent<NavMeshObstacle>()) {
                continue;
            }
            AppendMesh(*r, input);
        }
    }
    return input;
}

bool NavMeshSurface::BuildNavMesh() {
    NavigationSystem* nav = NavigationSystem::Active();
    if (!nav) {
        Log::Error("NavMeshSurface " + gameObject().name() + ": navigation is not running");
        return false;
    }
    // Every tile is built before the navigation is touched, so a failure leaves the current mesh
    // and digests_ as they were.
    const NavMeshTiling tiling(CollectGeometry(), settings_);
    std::string error;
    std::vector<NavMeshTileData> built;
    // Releases the tiles finished so far; dtFree ignores the null data of empty ones.
    auto fail = [&] {
        for (const NavMeshTileData& data : built) dtFree(data.data);
        Log::Warning("NavMeshSurface " + gameObject().name() + ": " + error);
        return false;
    };
    if (!tiling.Valid(error)) return fail();
    int polygons = 0;
    for (const NavMeshTileCoord& tile : tiling.tiles()) {
        NavMeshTileData data;
        if (!tiling.Build(tile, data, error)) return fail();
        polygons += data.polygons;
        // Empty tiles are stored as well, so that built[i] stays matched with tiles()[i] below.
        built.push_back(data);
    }
    if (polygons == 0) {
        error = "no walkable area is left";
        return fail();
    }
    nav->UseTileWidth(tiling.tileWidth());
    nav->DropPendingTiles();  // older than this build
    // Clears every recorded tile first, since the new geometry may no longer reach some of them.
    for (const auto& [tile, digest] : digests_) nav->SetTile(tile, {});
    digests_.clear();
    bool loaded = true;
    for (std::size_t i = 0; i < built.size(); ++i) {
        const NavMeshTileCoord tile = tiling.tiles()[i];
        // Only tiles with floor are recorded; a missing entry reads as 0 in UpdateNavMesh.
        if (const std::uint64_t digest = tiling.Digest(tile)) digests_[tile] = digest;
        // SetTile stands before the && so that one failure does not skip the remaining tiles.
        loaded = nav->SetTile(tile, built[i]) && loaded;
    }
    nav->TilesChanged();
    return loaded;
}

bool NavMeshSurface::UpdateNavMesh() {
    NavigationSystem* nav = NavigationSystem::Active();
    if (!nav) {
        Log::Error("NavMeshSurface " + gameObject().name() + ": navigation is not running");
        return false;
    }
    // Shared, because the queue needs the geometry after this call returns.
    auto tiling = std::make_shared<const NavMeshTiling>(CollectGeometry(), settings_);
    std::string error;
    if (!tiling->Valid(error)) {
        Log::Warning("NavMeshSurface " + gameObject().name() + ": " + error);
        return false;
    }
    // With another tile width the same coordinates mean other places, so old and new digests
    // cannot be compared.
    if (tiling->tileWidth() != nav->tileWidth() || digests_.empty()) return BuildNavMesh();
    // Tiles the geometry left are rebuilt too: they come out empty.
    std::map<NavMeshTileCoord, std::uint64_t> digests;
    for (const NavMeshTileCoord& tile : tiling->tiles()) digests[tile] = tiling->Digest(tile);
    // Adds 0 for tiles the floor has left and does not touch those just computed. With old {A:5,
    // B:7} and new {A:5, C:9}, B becomes 0, and B and C are queued.
    for (const auto& [tile, digest] : digests_) digests.try_emplace(tile, 0);
    std::vector<NavMeshTileCoord> changed;
    for (const auto& [tile, digest] : digests) {
        const auto old = digests_.find(tile);
        if ((old == digests_.end() ? 0 : old->second) != digest) changed.push_back(tile);
    }
    // The zeros were needed only for the comparison.
    std::erase_if(digests, [](const auto& entry) { return entry.second == 0; });
    // Recorded on queueing, not on completion, so another update before the tiles are built does
    // not queue them again unless they changed once more.
    digests_ = std::move(digests);
    nav->QueueTiles(std::move(tiling), changed);
    return true;
}

bool NavMeshSurface::PrepareNavMesh() {
    NavigationSystem* nav = NavigationSystem::Active();
    if (!nav) {
        Log::Error("NavMeshSurface " + gameObject().name() + ": navigation is not running");
        return false;
    }
    if (!digests_.empty()) return UpdateNavMesh();
    auto tiling = std::make_shared<const NavMeshTiling>(CollectGeometry(), settings_);
    std::string error;
    if (!tiling->Valid(error)) {
        Log::Warning("NavMeshSurface " + gameObject().name() + ": " + error);
        return false;
    }
    nav->UseTileWidth(tiling->tileWidth());
    nav->DropPendingTiles();
    // Recording the digests now lets a later UpdateNavMesh queue only what changed in the
    // meantime.
    for (const NavMeshTileCoord& tile : tiling->tiles()) {
        if (const std::uint64_t digest = tiling->Digest(tile)) digests_[tile] = digest;
    }
    // The pointer is copied rather than moved because tiling->tiles() is read in the same call.
    nav->QueueTiles(tiling, tiling->tiles());
    return true;
}

// Queued tiles are built even when the update fails, so earlier work is still completed; the
// result tells only of the update.
bool NavMeshSurface::FinishNavMesh() {
    NavigationSystem* nav = NavigationSystem::Active();
    const bool updated = UpdateNavMesh();
    if (nav) nav->BuildPendingTiles();
    return updated;
}

int NavMeshSurface::polygonCount() const {
    const NavigationSystem* nav = NavigationSystem::Active();
    return nav ? nav->polygonCount() : 0;
}

}  // namespace engine
