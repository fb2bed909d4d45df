#pragma once
// MeshDoctor: builds a flat grid mesh with a chosen pivot and edits it at run time: triangles
// deleted, subdivided around a new vertex or pushed along a normal, vertices painted.
//
// The engine's MeshRenderer holds the mesh as well as drawing it, so it stands for the mesh
// filter too; the collider is a MeshCollider on the same object.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshRenderer;
struct RaycastHit;
}  // namespace engine

namespace game {

class MeshDoctor : public ZorvikBehaviour {
public:
    // Vertex positions ordered component by component, so equal positions share one entry.
    struct PositionLess {
        bool operator()(const engine::Vec3& a, const engine::Vec3& b) const {
            if (a.x != b.x) return a.x < b.x;
            if (a.y != b.y) return a.y < b.y;
            return a.z < b.z;
        }
    };

    // Designer-set.
    bool createPlane = false;  // not read at run time: CreateEditorPlane starts the grid
    bool addCollider = false;
    int planeXSize = 1;
    int planeZSize = 1;
    float planeGap = 1.0f;
    std::shared_ptr<engine::Material> planeMaterial;
    Pivot pivot = Pivot::BOTTOM_LEFT;

    // Takes the renderer, its mesh and the collider of this object.
    void Awake() override;

    // The mesh's current arrays.
    const std::vector<engine::Vec3>& originalVertices() const;
    std::vector<int> originalTriangles() const;
    const std::vector<engine::Vec2>& originalUVs() const;
    std::shared_ptr<engine::Mesh> GetMesh() const { return mesh; }
    std::vector<engine::Vec3> GetVerticesCopy() const;
    std::vector<int> GetTrianglesCopy() const;

    // Sets vertices and triangles (the uvs are not applied); with a mesh holder, recalculates
    // normals and bounds and hands the mesh to the collider.
    void UpdateMesh(const std::vector<engine::Vec3>& verts, const std::vector<int>& tris,
                    const std::vector<engine::Vec2>& uvs);
    void RecalculateMesh();
    // Takes the renderer and collider again, drops an old collider when one is to be added,
    // and builds the grid.
    void CreateEditorPlane();
    void CreatePlane();

    const std::vector<int>& GetVertexTriangleIndexes(const engine::Vec3& vertex) const;
    // Sets the triangle's three entries to 0 in `tris` (the mesh's own triangles when null)
    // and updates the mesh. A triangle outside the list changes nothing.
    void DeleteTriangle(int triangleIndex, std::vector<int>* tris = nullptr);
    void PlaceTriangleToZero(int triangleIndex) { DeleteTriangle(triangleIndex); }
    // Replaces the triangle by three around a new vertex at `newVertex` (world space), raising
    // its old corners towards it by `jointVerticesInfluence`. False for a triangle outside the
    // mesh.
    bool SubDivideTriangleWithVertex(int triangleIndex, const engine::Vec3& newVertex,
                                     float jointVerticesInfluence);
    bool InfluenceTriangle(int triangleIndex, const engine::Vec3& triangleNormal,
                           float influenceRate);
    // Colours every vertex whose squared world distance to `point` is below `brushSize`.
    void PaintMesh(const engine::Vec3& point, const engine::Color& color, float brushSize);
    void _PaintMesh(const engine::RaycastHit& hit, const engine::Color& color, float brushSize);
    std::vector<engine::Vec3> GetClosestVertices(const engine::Vec3& point, float radious) const;

private:
    bool HasTriangle(int triangleIndex) const;

    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshCollider> meshCollider;
    std::shared_ptr<engine::Mesh> mesh;
    std::map<engine::Vec3, std::vector<int>, PositionLess> vertexTriangleIndexes;
};

}  // namespace game
