/*
 * Keeps triangle geometry in CPU arrays and generates the built-in shapes. A shape function fills
 * a local MeshBuilder, mostly through a callback that maps grid coordinates to a point and its
 * normal, and Build then moves the arrays into a new mesh through the ordinary setters. Those
 * setters do not compare the arrays with one another; IsValid does that on request, so arrays may
 * be replaced in any order as long as they agree before the mesh is used. Changes to the geometry
 * raise the version, which tells a holder of older data that it is stale.
 */
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The counter is atomic, so meshes made on different threads get different ids. It is raised
// before it is returned, so the first id is 1.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

constexpr float kPi = std::numbers::pi_v<float>;

// Collects vertices and triangles; every triangle is turned to face along its vertices'
// normals, so the shape builders need not track winding by hand.
struct MeshBuilder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // In a left-handed world (c - a) x (b - a) points out of the front of a counter-clockwise
    // triangle. If it points against the summed normals, swapping b and c turns the triangle
    // round. The first triangle of CreateQuad arrives as 0, 1, 3 with a facing of (0, 0, 1)
    // against normals along -z, so it is stored as 0, 3, 1. A triangle without area gives zero and
    // keeps its order.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 facing = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
        const Vec3 wanted = normals[a] + normals[b] + normals[c];
        if (glm::dot(facing, wanted) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` with u, v in [0, 1].
    template <class At>
    void Grid(int columns, int rows, At at) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        // Both ends are included. On a round shape the last column lies where the first does but
        // has u = 1 instead of 0; sharing those vertices would squeeze the whole texture backwards
        // into the last cell.
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= columns; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(columns);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                const auto [p, n] = at(u, v);
                Vertex(p, n, {u, v});
            }
        }
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Adding stride moves one row on. In a 1 x 1 grid stride is 2, so the cell gives
                // 0, 1, 3 and 0, 3, 2.
                const std::uint32_t i =
                    base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                Triangle(i, i + 1, i + stride + 1);
                Triangle(i, i + stride + 1, i + stride);
            }
        }
    }
    // A flat disc facing `normal` at height y.
    void Disc(float radius, float y, const Vec3& normal, int segments) {
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(positions.size());
        // The rim gets segments + 1 vertices, the last at the same place as the first, so k + 1
        // below exists for the last triangle too.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float x = std::cos(a), z = std::sin(a);
            Vertex({x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f - 0.5f * z});
        }
        for (int i = 0; i < segments; ++i) {
            const auto k = first + static_cast<std::uint32_t>(i);
            Triangle(centre, k, k + 1);
        }
    }
    // Moves the arrays out, so a builder is good for one mesh.
    std::shared_ptr<Mesh> Build(std::string name, bool closed) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetClosed(closed);
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

struct PointNormal {
    Vec3 point;
    Vec3 normal;
};

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

void Mesh::SetPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    Touch();
}
void Mesh::CopyPositions(const std::vector<Vec3>& positions) {
    positions_ = positions;
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::CopyNormals(const std::vector<Vec3>& normals) {
    normals_ = normals;
    Touch();
}
void Mesh::SetUVs(std::vector<Vec2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}
void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    indices_ = std::move(indices);
    Touch();
}
// Keeps the name, the id and the arrays' capacity. The version goes on counting, so the emptied
// mesh is seen as changed.
void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    bounds_ = {};
    closed_ = false;
    Touch();
}

void Mesh::RecalculateNormals() {
    // Asked before the old normals are replaced, so their count is judged too. If the answer is
    // no, no index is followed and each vertex gets axis::kUp.
    const bool valid = IsValid();
    // Summed in place, so a mesh reshaped every frame reuses its storage.
    normals_.assign(positions_.size(), Vec3{0.0f});
    if (valid) {
        for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const Vec3& a = positions_[indices_[i]];
            const Vec3& b = positions_[indices_[i + 1]];
            const Vec3& c = positions_[indices_[i + 2]];
            // Counter-clockwise seen from the front in a left-handed frame.
            const Vec3 n = glm::cross(c - a, b - a);
            // The length of n is twice the triangle's area, so larger triangles weigh more at a
            // shared vertex: perpendicular sides of 2 and 3 add a vector of length 6.
            for (int k = 0; k < 3; ++k) normals_[indices_[i + static_cast<std::size_t>(k)]] += n;
        }
    }
    for (Vec3& n : normals_) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or whose triangles cancel out, has no direction, and
        // dividing by its length would give NaN.
        n = len > 1e-12f ? n / len : axis::kUp;
    }
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting at a vertex instead of at zero keeps the origin out of the box: x values of 5 and 7
    // give 5 to 7, not 0 to 7.
    bounds_.min = bounds_.max = positions_.front();
    for (const Vec3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

bool Mesh::IsValid() const {
    const std::size_t n = positions_.size();
    if (indices_.size() % 3 != 0) return false;
    if (!normals_.empty() && normals_.size() != n) return false;
    if (!uvs_.empty() && uvs_.size() != n) return false;
    if (!colors_.empty() && colors_.size() != n) return false;
    for (std::uint32_t i : indices_) {
        if (i >= n) return false;
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::CreateBox(const Vec3& size) {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    // Each face: outward normal, and the axes a viewer outside sees as right and up.
    const std::array<std::array<Vec3, 3>, 6> faces{{
        {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
        {Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}},
        {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
        {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, 1, 0}},
        {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
        {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}},
    }};
    // Faces do not share vertices, because a corner needs a different normal for each face that
    // meets there; that makes 24 in total. For a size of (2, 4, 6) the +x face has c = (1, 0, 0),
    // r = (0, 0, 3) and u = (0, 2, 0), so bl is (1, -2, -3).
    for (const auto& [n, right, up] : faces) {
        const Vec3 c = n * h;
        const Vec3 r = right * h;
        const Vec3 u = up * h;
        const std::uint32_t bl = b.Vertex(c - r - u, n, {0, 1});
        const std::uint32_t br = b.Vertex(c + r - u, n, {1, 1});
        const std::uint32_t tr = b.Vertex(c + r + u, n, {1, 0});
        const std::uint32_t tl = b.Vertex(c - r + u, n, {0, 0});
        b.Triangle(bl, br, tr);
        b.Triangle(bl, tr, tl);
    }
    return b.Build("Box", true);
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    // Grid divides by these counts, so zero must not reach it, and fewer would not enclose a
    // volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshBuilder b;
    b.Grid(segments, rings, [radius](float u, float v) {
        const float theta = v * kPi;  // from the top pole down
        const float phi = u * 2.0f * kPi;
        const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                     std::sin(theta) * std::sin(phi)};
        return PointNormal{n * radius, n};
    });
    return b.Build("Sphere", true);
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    // Rounded down to an even number, 7 to 6 for example, so that one ring lies exactly on the
    // equator.
    rings = std::max(rings / 2 * 2, 2);
    // A height below twice the radius leaves no straight part, and the result is a sphere of the
    // full radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    MeshBuilder b;
    // A sphere split at its equator, the halves pushed apart; the equator ring appears twice so
    // the straight middle gets its own quads.
    const int rows = rings + 1;
    b.Grid(segments, rows, [&](float u, float v) {
        // v went through a division, so v * rows may land just below the whole number; truncating
        // would then pick the wrong row. With 16 rings, rows 8 and 9 both become sphere row 8, the
        // equator, at +half and -half.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        const bool upper = row <= rings / 2;
        const int sphereRow = upper ? row : row - 1;
        const float theta = static_cast<float>(sphereRow) / static_cast<float>(rings) * kPi;
        const float phi = u * 2.0f * kPi;
        const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                     std::sin(theta) * std::sin(phi)};
        return PointNormal{n * radius + Vec3{0.0f, upper ? half : -half, 0.0f}, n};
    });
    return b.Build("Capsule", true);
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    MeshBuilder b;
    b.Grid(segments, 1, [&](float u, float v) {
        const float phi = u * 2.0f * kPi;
        const Vec3 n{std::cos(phi), 0.0f, std::sin(phi)};
        return PointNormal{n * radius + Vec3{0.0f, h - v * height, 0.0f}, n};
    });
    // The caps bring their own rim vertices with vertical normals, so the edge is shaded sharp
    // instead of blending into the side.
    b.Disc(radius, h, axis::kUp, segments);
    b.Disc(radius, -h, -axis::kUp, segments);
    return b.Build("Cylinder", true);
}

std::shared_ptr<Mesh> Mesh::CreateCone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side normal leans up by radius / height. For radius 0.5 and height 1 it is (1, 0.5)
    // before normalizing, and the side runs along (0.5, -1): their dot product is 0. The lower
    // limit keeps a zero height from dividing by zero.
    const float slope = radius / std::max(height, 1e-6f);
    MeshBuilder b;
    b.Grid(segments, 1, [&](float u, float v) {
        const float phi = u * 2.0f * kPi;
        const Vec3 out{std::cos(phi), 0.0f, std::sin(phi)};
        const Vec3 n = glm::normalize(out + Vec3{0.0f, slope, 0.0f});
        // v = 0 the tip, v = 1 the rim.
        return PointNormal{out * (radius * v) + Vec3{0.0f, h - v * height, 0.0f}, n};
    });
    b.Disc(radius, -h, -axis::kUp, segments);
    return b.Build("Cone", true);
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float size, int cells) {
    cells = std::max(cells, 1);
    MeshBuilder b;
    b.Grid(cells, cells, [size](float u, float v) {
        // v = 0 is the far edge, at +z. The uvs span the plane once, however many cells it has.
        return PointNormal{Vec3{(u - 0.5f) * size, 0.0f, (0.5f - v) * size}, axis::kUp};
    });
    return b.Build("Plane", false);
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    MeshBuilder b;
    b.Grid(1, 1, [](float u, float v) {
        return PointNormal{Vec3{u - 0.5f, 0.5f - v, 0.0f}, -axis::kForward};
    });
    return b.Build("Quad", false);
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Indexed by the enum's value, so a new PrimitiveType needs another slot as well as a case.
    // The cache holds a reference, which keeps a mesh alive after its last user lets go.
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (!slot) {
        switch (type) {
            case PrimitiveType::kBox:
                slot = CreateBox();
                break;
            case PrimitiveType::kSphere:
                slot = CreateSphere();
                break;
            case PrimitiveType::kCapsule:
                slot = CreateCapsule();
                break;
            case PrimitiveType::kCylinder:
                slot = CreateCylinder();
                break;
            case PrimitiveType::kCone:
                slot = CreateCone();
                break;
            case PrimitiveType::kPlane:
                slot = CreatePlane();
                break;
            case PrimitiveType::kQuad:
                slot = CreateQuad();
                break;
        }
    }
    return slot;
}

}  // namespace engine
