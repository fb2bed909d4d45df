#pragma once
// Mesh: triangle geometry on the CPU. The window renderer uploads a mesh when its version
// changes; headless runs keep the data and draw nothing.
//
// Conventions: the world is left-handed (+x right, +y up, +z forward). Triangles wind
// counter-clockwise seen from their front (outside), the OpenGL default for a left-handed view.
// Texture rows are stored top row first and v = row / height, so v = 0 is the first row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

enum class PrimitiveType { kBox, kSphere, kCapsule, kCylinder, kCone, kPlane, kQuad };

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the life of the process (never reused), so a renderer can key its buffers on it.
    std::uint64_t id() const { return id_; }
    // Bumped by every change; the renderer re-uploads when it differs from what it holds.
    std::uint64_t version() const { return version_; }

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }  // empty: white
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Setting positions recalculates the bounds. Normals, uvs and colours are either empty or
    // one per position.
    void SetPositions(std::vector<Vec3> positions);
    // The same as SetPositions, into the storage the mesh already has: no allocation when the
    // count is unchanged (a surface reshaped every frame).
    void CopyPositions(const std::vector<Vec3>& positions);
    void SetNormals(std::vector<Vec3> normals);
    // The same, into the storage the mesh already has (normals worked out by their owner).
    void CopyNormals(const std::vector<Vec3>& normals);
    void SetUVs(std::vector<Vec2> uvs);
    void SetColors(std::vector<Color> colors);
    void SetIndices(std::vector<std::uint32_t> indices);
    void Clear();

    // Smooth normals: each vertex gets the normalized sum of its triangles' normals.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // A solid seen only from outside (the built-in box, sphere, capsule, cylinder and cone):
    // its inner faces never show, so a renderer may skip them. Clear() makes it open again.
    bool closed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }

    // Whole triangles, every index in range, and attribute arrays empty or one per vertex.
    // The renderer skips meshes that are not valid.
    bool IsValid() const;

    // Built-in shapes centred on the origin, sized as named: a box of `size`; a sphere of
    // `radius`; a capsule and a cylinder along y of total `height`; a cone along y with its base
    // at y = -height/2 and its tip at +height/2; a plane on y = 0 facing up, `size` across, split
    // into `cells` x `cells`; a quad of 1 x 1 on the xy plane facing -z (towards a camera at -z).
    static std::shared_ptr<Mesh> CreateBox(const Vec3& size = Vec3{1.0f});
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 24,
                                              int rings = 16);
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2.0f,
                                               int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f,
                                                int segments = 24);
    static std::shared_ptr<Mesh> CreateCone(float radius = 0.5f, float height = 1.0f,
                                            int segments = 24);
    static std::shared_ptr<Mesh> CreatePlane(float size = 10.0f, int cells = 10);
    static std::shared_ptr<Mesh> CreateQuad();
    // One shared mesh per primitive with the default sizes, made on first use, so thousands of
    // boxes share one buffer. Do not edit it; create your own to edit.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

private:
    void Touch() { ++version_; }

    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    bool closed_ = false;
};

}  // namespace engine
