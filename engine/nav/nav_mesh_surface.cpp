#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>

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
    return go.GetComponentInParent<NavMeshAgent>() || go.GetComponentInParent<Rigidbody>();
}

void AppendMesh(const MeshRenderer& renderer, NavMeshBuildInput& input) {
    const Mesh& mesh = *renderer.mesh();
    const Mat4& toWorld = renderer.transform().localToWorldMatrix();
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    const bool hasNormals = mesh.normals().size() == mesh.positions().size();
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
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
        bool flip = mirrored;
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

NavMeshBuildInput NavMeshSurface::CollectGeometry() const {
    NavMeshBuildInput input;
    auto counts = [&](const GameObject& go) {
        return !collect_children_only_ || go.transform().IsChildOf(transform());
    };
    if (PhysicsWorld* world = PhysicsWorld::Active()) {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (Collider* c : world->Colliders()) {
            const GameObject& go = c->gameObject();
            if (c->isTrigger() || !counts(go) || go.GetComponentInParent<NavMeshAgent>()) continue;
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
            if (use_geometry_ == NavMeshGeometry::kPhysicsColliders && !Moves(go) &&
                LayerInMask(go.layer(), walkable_layers_)) {
                c->AppendWorldTriangles(input.vertices, input.indices);
            }
        }
    }
    if (use_geometry_ == NavMeshGeometry::kRenderMeshes) {
        std::vector<MeshRenderer*> renderers = MeshRenderer::Visible();
        std::sort(renderers.begin(), renderers.end(),
                  [](const MeshRenderer* a, const MeshRenderer* b) {
                      return a->creationSequence() < b->creationSequence();
                  });
        for (const MeshRenderer* r : renderers) {
            const GameObject& go = r->gameObject();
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
    NavMeshTileData tile;
    std::string error;
    if (!BuildNavMeshTile(CollectGeometry(), settings_, tile, error)) {
        Log::Warning("NavMeshSurface " + gameObject().name() + ": " + error);
        return false;
    }
    if (!nav->SetMeshData(tile.data, tile.size)) return false;
    polygon_count_ = tile.polygons;
    return true;
}

}  // namespace engine
