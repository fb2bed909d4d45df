/*
 * Builds a flat grid and edits it by copying the vertex and triangle arrays, changing the copies
 * and writing them back through UpdateMesh. That method checks the indices, replaces the arrays
 * and, with a renderer present, refreshes normals and bounds before the collider gets the mesh.
 * Triangle edits preserve the numbering of existing triangles: a deleted one stays in the list
 * with its entries at 0, and new ones are appended. Painting bypasses this path and changes
 * colours alone.
 */
#include "game/extras/mesh_doctor.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace game {

namespace {

// Shared empty lists that outlive the call, so accessors returning a reference have something to
// return when there is no mesh or no entry.
const std::vector<engine::Vec3> kNoVertices;
const std::vector<engine::Vec2> kNoUVs;
const std::vector<int> kNoEntries;

std::vector<int> ToInts(const std::vector<std::uint32_t>& indices) {
    return {indices.begin(), indices.end()};
}

// Whether every entry names a vertex: a bad list is refused rather than drawn wrong.
bool ValidTriangles(const std::vector<int>& tris, std::size_t vertexCount) {
    // Repeated indices are accepted, which lets the zeroed triangles from DeleteTriangle through
    // as long as there is a vertex 0.
    if (tris.size() % 3 != 0) return false;
    for (int i : tris) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) return false;
    }
    return true;
}

void PaintVertices(engine::Mesh& mesh, const engine::Transform& space, const engine::Vec3& point,
                   const engine::Color& color, float brushSize) {
    std::vector<engine::Color> colors = mesh.colors();
    if (colors.size() != mesh.positions().size()) {
        // Without one colour per vertex, painting starts from white everywhere, so vertices
        // outside the brush end up white.
        colors.assign(mesh.positions().size(), engine::Color::White());
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Distances are taken in world space, so the object's scale counts. A brush size of 0.25
        // reaches vertices less than 0.5 units away.
        const engine::Vec3 d = space.TransformPoint(mesh.positions()[i]) - point;
        // The brush size is compared with the squared distance as it stands.
        if (glm::dot(d, d) < brushSize) colors[i] = color;
    }
    mesh.SetColors(std::move(colors));
}

}  // namespace

void MeshDoctor::Awake() {
    ZorvikBehaviour::Awake();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    meshCollider = GetComponent<engine::MeshCollider>();
    if (meshRenderer) mesh = meshRenderer->mesh();
}

const std::vector<engine::Vec3>& MeshDoctor::originalVertices() const {
    return mesh ? mesh->positions() : kNoVertices;
}

std::vector<int> MeshDoctor::originalTriangles() const {
    return mesh ? ToInts(mesh->indices()) : std::vector<int>{};
}

const std::vector<engine::Vec2>& MeshDoctor::originalUVs() const {
    return mesh ? mesh->uvs() : kNoUVs;
}

std::vector<engine::Vec3> MeshDoctor::GetVerticesCopy() const {
    // Returning by value makes the copy, so callers can change it without touching the mesh until
    // they call UpdateMesh.
    return originalVertices();
}

std::vector<int> MeshDoctor::GetTrianglesCopy() const {
    return originalTriangles();
}

void MeshDoctor::UpdateMesh(const std::vector<engine::Vec3>& verts, const std::vector<int>& tris,
                            const std::vector<engine::Vec2>&) {
    if (!mesh) return;
    if (!ValidTriangles(tris, verts.size())) {
        engine::Log::Warning("MeshDoctor: a triangle names a vertex the mesh does not have");
        return;
    }
    // Uvs and colours stay one per vertex: new vertices get the last ones' values.
    std::vector<engine::Vec2> uvs = mesh->uvs();
    std::vector<engine::Color> colors = mesh->colors();
    // back() needs at least one element, so a mesh without uvs or colours keeps none. With fewer
    // vertices than before, the surplus values are cut off.
    if (!uvs.empty()) uvs.resize(verts.size(), uvs.back());
    if (!colors.empty()) colors.resize(verts.size(), colors.back());
    // Emptied first, so the old triangles never refer to vertices that a shorter new list no
    // longer has.
    mesh->SetIndices({});
    mesh->SetPositions(verts);
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    // The old normals belong to the old vertices; RecalculateMesh makes new ones below when there
    // is a renderer.
    mesh->SetNormals({});
    mesh->SetIndices({tris.begin(), tris.end()});
    if (meshRenderer) {
        RecalculateMesh();
        if (meshCollider) meshCollider->SetMesh(mesh);
    }
}

void MeshDoctor::RecalculateMesh() {
    if (!mesh) return;
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
}

void MeshDoctor::CreateEditorPlane() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    meshCollider = GetComponent<engine::MeshCollider>();
    if (addCollider && meshCollider) {
        // The old collider goes at once and the reference is cleared, so CreatePlane sees none and
        // adds a fresh one.
        engine::DestroyImmediate(meshCollider.Get());
        meshCollider = nullptr;
    }
    CreatePlane();
}

void MeshDoctor::CreatePlane() {
    // Sizes below 1 become 1, which leaves at least one cell and keeps the uv divisions away from
    // zero.
    const int X = std::max(planeXSize, 1);
    const int Z = std::max(planeZSize, 1);
    const float s = planeGap;
    const int column = static_cast<int>(pivot) % 3;  // left, centre, right
    const int row = static_cast<int>(pivot) / 3;     // top, middle, bottom
    // The offsets are in cells and are scaled by the gap later. With X = 4, the centre column
    // gives -2, so the vertices run from -2 to 2 times the gap; the left column runs from 0 to 4.
    const float ox = column == 0 ? 0.0f : (column == 1 ? -X / 2.0f : static_cast<float>(-X));
    const float oz = row == 0 ? static_cast<float>(-Z) : (row == 1 ? -Z / 2.0f : 0.0f);

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uvs;
    vertices.reserve(static_cast<std::size_t>((X + 1) * (Z + 1)));
    for (int i = 0; i <= Z; ++i) {
        for (int j = 0; j <= X; ++j) {
            vertices.push_back({(ox + j) * s, 0.0f, (oz + i) * s});
            // The uvs run from 0 to 1 over the whole grid, so the texture is stretched across it
            // once rather than repeated per cell.
            uvs.push_back({static_cast<float>(j) / X, static_cast<float>(i) / Z});
        }
    }
    std::vector<std::uint32_t> triangles;
    vertexTriangleIndexes.clear();
    for (int i = 0; i < Z; ++i) {
        for (int j = 0; j < X; ++j) {
            // A row holds X + 1 vertices. With X = 2, the cell at i = 1, j = 0 starts at v = 3 and
            // gives the triangles 3, 6, 4 and 4, 6, 7, both wound the same way.
            const int v = i * (X + 1) + j;
            for (int corner : {v, v + X + 1, v + 1, v + 1, v + X + 1, v + X + 2}) {
                // Records the slot in the index list that the push below is about to fill, not a
                // triangle number; slot 7 belongs to triangle 7 / 3 = 2.
                vertexTriangleIndexes[vertices[corner]].push_back(
                    static_cast<int>(triangles.size()));
                triangles.push_back(static_cast<std::uint32_t>(corner));
            }
        }
    }
    // Each build makes a new mesh, so anyone still holding the earlier one from GetMesh keeps it
    // as it was.
    auto grid = std::make_shared<engine::Mesh>(gameObject().name());
    grid->SetPositions(std::move(vertices));
    grid->SetUVs(std::move(uvs));
    grid->SetIndices(std::move(triangles));
    grid->RecalculateNormals();
    mesh = grid;
    if (!meshRenderer) meshRenderer = gameObject().AddComponent<engine::MeshRenderer>();
    if (planeMaterial) meshRenderer->SetSharedMaterial(planeMaterial);
    if (addCollider) {
        if (!meshCollider) meshCollider = gameObject().AddComponent<engine::MeshCollider>();
        meshCollider->SetMesh(mesh);
    }
    meshRenderer->SetMesh(mesh);
}

// The position must equal a grid vertex's local position exactly; otherwise the list is empty. The
// entries describe the grid as CreatePlane built it, and the edits below do not update them.
const std::vector<int>& MeshDoctor::GetVertexTriangleIndexes(const engine::Vec3& vertex) const {
    const auto it = vertexTriangleIndexes.find(vertex);
    return it == vertexTriangleIndexes.end() ? kNoEntries : it->second;
}

bool MeshDoctor::HasTriangle(int triangleIndex) const {
    // Callers rely on this before they index three entries per triangle.
    return mesh && triangleIndex >= 0 && triangleIndex < mesh->triangleCount();
}

void MeshDoctor::DeleteTriangle(int triangleIndex, std::vector<int>* tris) {
    std::vector<int> own;
    if (!tris) {
        own = GetTrianglesCopy();
        tris = &own;
    }
    // The sign is tested before the cast, which would turn a negative number into a huge one. With
    // 12 entries, triangle 3 ends at slot 11 and passes, while triangle 4 would need slot 14 and
    // is refused.
    if (triangleIndex < 0 || static_cast<std::size_t>(triangleIndex) * 3 + 2 >= tris->size()) {
        return;
    }
    // Zeroing instead of erasing collapses the triangle onto vertex 0 and leaves the numbers of
    // all later triangles unchanged. Triangle 2 clears slots 6, 7 and 8.
    for (int k = 0; k < 3; ++k) (*tris)[static_cast<std::size_t>(triangleIndex) * 3 + k] = 0;
    UpdateMesh(GetVerticesCopy(), *tris, originalUVs());
}

bool MeshDoctor::SubDivideTriangleWithVertex(int triangleIndex, const engine::Vec3& newVertex,
                                             float jointVerticesInfluence) {
    if (!HasTriangle(triangleIndex)) return false;
    std::vector<int> tris = GetTrianglesCopy();
    const std::size_t first = static_cast<std::size_t>(triangleIndex) * 3;
    // Read before the deletion, which overwrites these entries with 0.
    const int a = tris[first], b = tris[first + 1], c = tris[first + 2];
    DeleteTriangle(triangleIndex, &tris);

    std::vector<engine::Vec3> verts = GetVerticesCopy();
    // The count before the push is the index the new vertex will have.
    const int n = static_cast<int>(verts.size());
    verts.push_back(meshRenderer ? meshRenderer->transform().InverseTransformPoint(newVertex)
                                 : newVertex);
    // Each old corner rises towards the new vertex, never past its height.
    const auto raise = [&](int corner) {
        const float raised = verts[corner].y + jointVerticesInfluence;
        if (raised <= newVertex.y) verts[corner].y = raised;
    };
    // Each new triangle keeps one old edge in its old direction, a to b, b to c or c to a, so all
    // three face the way the old one did.
    tris.insert(tris.end(), {b, n, a});
    raise(a);
    tris.insert(tris.end(), {n, b, c});
    raise(b);
    tris.insert(tris.end(), {a, n, c});
    raise(c);
    UpdateMesh(verts, tris, originalUVs());
    return true;
}

bool MeshDoctor::InfluenceTriangle(int triangleIndex, const engine::Vec3& triangleNormal,
                                   float influenceRate) {
    if (!HasTriangle(triangleIndex)) return false;
    std::vector<engine::Vec3> verts = GetVerticesCopy();
    const std::vector<int> tris = GetTrianglesCopy();
    for (int k = 0; k < 3; ++k) {
        // The normal is added to local positions and is not normalised, so its length counts: (0,
        // 1, 0) at a rate of 0.5 lifts the corners by 0.5. Triangles sharing these vertices
        // stretch along with them.
        verts[tris[static_cast<std::size_t>(triangleIndex) * 3 + k]] +=
            triangleNormal * influenceRate;
    }
    UpdateMesh(verts, tris, originalUVs());
    return true;
}

void MeshDoctor::PaintMesh(const engine::Vec3& point, const engine::Color& color, float brushSize) {
    if (mesh) PaintVertices(*mesh, transform(), point, color, brushSize);
}

void MeshDoctor::_PaintMesh(const engine::RaycastHit& hit, const engine::Color& color,
                            float brushSize) {
    engine::Log::Error("Coloring");
    const engine::Transform* space = hit.transform();
    // The vertices are placed by the transform the ray hit, where PaintMesh uses this object's
    // own.
    if (mesh && space) PaintVertices(*mesh, *space, hit.point, color, brushSize);
}

std::vector<engine::Vec3> MeshDoctor::GetClosestVertices(const engine::Vec3&, float) const {
    return {};
}

}  // namespace game
