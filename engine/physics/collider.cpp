/*
 * Gives the physics world a Bullet shape for each kind of collider, and gives callers the same
 * surface as world-space triangles. A collider counts as being in the world while entry_ is set;
 * setters store the new value and then go through ShapeChanged, which asks the active PhysicsWorld
 * for a rebuild or does nothing outside the world. CreateShape gets the world scale as an argument
 * and leaves the centre out, while AppendWorldTriangles reads the transform itself and includes
 * the centre. Triangle output is appended, so the index lists are offset by the vertices already
 * there.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_detail.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

// Lower bound, in world units, for half extents and radii, so that a zero size or a scale
// flattened to zero still gives Bullet a shape with some thickness.
constexpr float kMinExtent = 0.001f;

// A mirrored object has negative scale, but extents and radii must not be negative.
Vec3 AbsScale(const Vec3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Flips triangles whose normal points towards `inside` so that every face looks outward.
void OrientOutward(const std::vector<Vec3>& vertices, std::vector<int>& indices,
                   std::size_t firstIndex, const auto& insidePointFor) {
    // Starting at firstIndex leaves alone the triangles that earlier shapes put in the same list.
    for (std::size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
        const Vec3& a = vertices[indices[i]];
        const Vec3& b = vertices[indices[i + 1]];
        const Vec3& c = vertices[indices[i + 2]];
        const Vec3 centroid = (a + b + c) / 3.0f;
        // The cross product is the normal given by the winding; a negative dot product means it
        // points back towards the inside point. A triangle without area gives zero and stays as it
        // is.
        if (glm::dot(glm::cross(b - a, c - a), centroid - insidePointFor(centroid)) < 0.0f) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

// A sphere (halfStraight 0) or capsule around `center` along the unit `axis`, as rings of
// vertices between two poles; coarse, since it only feeds the walk mesh and debug views.
void AppendRoundShape(const Vec3& center, const Vec3& axis, float radius, float halfStraight,
                      std::vector<Vec3>& vertices, std::vector<int>& indices) {
    // With 8 segments and 3 rings per cap, a shape adds 2 poles + 6 rings * 8 = 50 vertices and 8
    // * (2 + 5 * 2) = 96 triangles.
    constexpr int kSegments = 8;
    constexpr int kHalfRings = 3;  // rings per cap, the last one on the equator
    // The helper must not be parallel to the axis: their cross product would be zero and could not
    // be normalised. A nearly vertical axis therefore takes the sideways helper.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? axis::kUp : axis::kRight;
    const Vec3 u = glm::normalize(glm::cross(axis, helper));
    const Vec3 w = glm::cross(axis, u);

    const int base = static_cast<int>(vertices.size());
    const std::size_t firstIndex = indices.size();
    vertices.push_back(center - axis * (halfStraight + radius));  // bottom pole
    std::vector<std::pair<float, float>> rings;  // (ring radius, height along the axis)
    for (int i = 1; i <= kHalfRings; ++i) {
        // Runs through -60, -30 and 0 degrees, giving ring radii of 0.5, 0.87 and 1 times the
        // radius. The pole at -90 degrees is a single vertex of its own.
        const float phi = -glm::half_pi<float>() + glm::half_pi<float>() * i / kHalfRings;
        rings.emplace_back(radius * std::cos(phi), radius * std::sin(phi) - halfStraight);
    }
    for (int i = 0; i < kHalfRings; ++i) {
        // Runs through 0, 30 and 60 degrees. This cap has its own equator ring, so the two
        // equators bound the straight part; for a sphere they coincide and the band between them
        // has no area.
        const float phi = glm::half_pi<float>() * i / kHalfRings;
        rings.emplace_back(radius * std::cos(phi), radius * std::sin(phi) + halfStraight);
    }
    for (const auto& [ringRadius, height] : rings) {
        for (int s = 0; s < kSegments; ++s) {
            const float theta = glm::two_pi<float>() * s / kSegments;
            vertices.push_back(center + axis * height +
                               (u * std::cos(theta) + w * std::sin(theta)) * ringRadius);
        }
    }
    const int top = static_cast<int>(vertices.size());
    vertices.push_back(center + axis * (halfStraight + radius));

    const int ringCount = static_cast<int>(rings.size());
    // The 1 skips the bottom pole, and the remainder wraps segment 8 back to 0 to close the ring.
    auto at = [&](int ring, int segment) {
        return base + 1 + ring * kSegments + (segment % kSegments);
    };
    for (int s = 0; s < kSegments; ++s) {
        indices.insert(indices.end(), {base, at(0, s + 1), at(0, s)});
        indices.insert(indices.end(), {top, at(ringCount - 1, s), at(ringCount - 1, s + 1)});
        for (int r = 0; r + 1 < ringCount; ++r) {
            indices.insert(indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
            indices.insert(indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
        }
    }
    OrientOutward(vertices, indices, firstIndex, [&](const Vec3& p) {
        // The inside point is the nearest point on the capsule's core segment, so faces along the
        // straight part are judged sideways from the axis. With halfStraight 0 it is the centre.
        const float along = std::clamp(glm::dot(p - center, axis), -halfStraight, halfStraight);
        return center + axis * along;
    });
}

}  // namespace

// A collider destroyed while still in the world takes itself out; the world may already be gone,
// so it is asked for afresh.
Collider::~Collider() {
    if (entry_) {
        if (PhysicsWorld* world = PhysicsWorld::Active()) world->RemoveCollider(*this, false);
    }
}

// SelfEnabled answers from enabled_, so the flag must hold its new value before the active state
// is refreshed.
void Collider::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActiveState();
}

void Collider::SetIsTrigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    ShapeChanged();
}

// There is no test for an equal value here or in the size setters, so each call on a collider in
// the world costs a rebuild.
void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

// In the world, the entry tells which body the collider was built into, and no body means static.
// Outside it, the hierarchy is searched instead.
Rigidbody* Collider::attachedRigidbody() const {
    if (entry_) return entry_->body ? entry_->body->rigidbody : nullptr;
    return GetComponentInParent<Rigidbody>();
}

Vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center_);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!entry_) return;
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!entry_) return;
    if (PhysicsWorld* world = PhysicsWorld::Active()) world->RebuildCollider(*this);
}

// --- Box ---

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // Bullet wants half extents: size (2, 1, 0) at scale (-1, 1, 1) becomes (1, 0.5, 0.001).
    const Vec3 half = glm::max(AbsScale(size_ * scale) * 0.5f, Vec3(kMinExtent));
    // btBoxShape keeps its margin inside the box and shrinks it for thin boxes.
    return std::make_unique<btBoxShape>(physics_detail::ToBt(half));
}

void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                       std::vector<int>& indices) const {
    const Transform& t = transform();
    const int base = static_cast<int>(vertices.size());
    const std::size_t firstIndex = indices.size();
    const Vec3 half = size_ * 0.5f;
    // Corner 5 has bits 1 and 4 set, so it lies at (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z};
        vertices.push_back(t.TransformPoint(center() + corner));
    }
    // Corners by bit: 1 = +x, 2 = +y, 4 = +z.
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {0, 2, 6, 4},
        {1, 3, 7, 5},
        {0, 1, 5, 4},
        {2, 3, 7, 6},
        {0, 1, 3, 2},
        {4, 5, 7, 6},
    }};
    // Each face lists its corners around the rim, so the two triangles share the diagonal f[0] to
    // f[2]. The winding differs from face to face and is put right below.
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
        indices.insert(indices.end(), {base + f[0], base + f[2], base + f[3]});
    }
    const Vec3 middle = WorldCenter();
    OrientOutward(vertices, indices, firstIndex, [&](const Vec3&) { return middle; });
}

// --- Sphere ---

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const Vec3 s = AbsScale(scale);
    // A Bullet sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale
    // (1, 2, -3) gives 1.5.
    const float r = std::max(std::fabs(radius_) * std::max({s.x, s.y, s.z}), kMinExtent);
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
    const Vec3 s = AbsScale(transform().lossyScale());
    const float r = std::max(std::fabs(radius_) * std::max({s.x, s.y, s.z}), kMinExtent);
    AppendRoundShape(WorldCenter(), axis::kUp, r, 0.0f, vertices, indices);
}

// --- Capsule ---

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

// With radius 0.5, height 2 and scale (1, 3, 2) along y, the larger cross scale is 2, so the
// radius is 1; the height becomes 6 and halfStraight 3 - 1 = 2. A capsule shorter than its two
// caps gets halfStraight 0 and is a sphere.
void CapsuleCollider::WorldDimensions(const Vec3& scale, float& radius, float& halfStraight) const {
    const Vec3 s = AbsScale(scale);
    const int a = static_cast<int>(direction_);
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    radius = std::max(std::fabs(radius_) * across, kMinExtent);
    const float height = std::fabs(height_) * s[a];
    halfStraight = std::max(0.0f, height * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    float radius = 0.0f;
    float halfStraight = 0.0f;
    WorldDimensions(scale, radius, halfStraight);
    switch (direction_) {
        case Axis::kX:
            // Bullet's capsules take the length between the cap centres, not the full height.
            return std::make_unique<btCapsuleShapeX>(radius, 2.0f * halfStraight);
        case Axis::kZ:
            return std::make_unique<btCapsuleShapeZ>(radius, 2.0f * halfStraight);
        case Axis::kY:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, 2.0f * halfStraight);
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                           std::vector<int>& indices) const {
    float radius = 0.0f;
    float halfStraight = 0.0f;
    WorldDimensions(transform().lossyScale(), radius, halfStraight);
    Vec3 localAxis{0.0f};
    localAxis[static_cast<int>(direction_)] = 1.0f;
    // Only the rotation is applied, since WorldDimensions has already worked the scale into the
    // lengths.
    const Vec3 worldAxis = glm::normalize(transform().rotation() * localAxis);
    AppendRoundShape(WorldCenter(), worldAxis, radius, halfStraight, vertices, indices);
}

// --- Mesh ---

namespace {

// Bullet's triangle-mesh shape does not own its triangles; this one does.
struct OwnedTriangles {
    // The scale is baked into the corners, so another scale needs another shape. Triangles are
    // added in index order, which keeps triangle n at indices 3n to 3n + 2, as TextureCoordAt
    // expects.
    OwnedTriangles(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices,
                   const Vec3& scale) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.addTriangle(physics_detail::ToBt(positions[indices[i]] * scale),
                                  physics_detail::ToBt(positions[indices[i + 1]] * scale),
                                  physics_detail::ToBt(positions[indices[i + 2]] * scale));
        }
    }
    // The flags choose 32-bit indices and vertices of three floats.
    btTriangleMesh triangles{true, false};
};
// Bases are constructed in the order listed, so OwnedTriangles must come first: Bullet's
// constructor already reads the triangles to build its tree.
struct OwnedTriangleMeshShape final : OwnedTriangles, btBvhTriangleMeshShape {
    OwnedTriangleMeshShape(const std::vector<Vec3>& positions,
                           const std::vector<std::uint32_t>& indices, const Vec3& scale)
        : OwnedTriangles(positions, indices, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

}  // namespace

// A null or invalid mesh leaves the lists empty, which CreateShape answers with an empty shape.
void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    positions_.clear();
    uvs_.clear();
    indices_.clear();
    if (mesh_ && mesh_->IsValid()) {
        positions_ = mesh_->positions();
        uvs_ = mesh_->uvs();
        indices_ = mesh_->indices();
    }
    ShapeChanged();
}

Vec2 MeshCollider::TextureCoordAt(int triangle, const Vec3& worldPoint) const {
    // The negative test comes before the cast to an unsigned type. With 6 indices, triangle 1
    // reaches index 5 and passes, while triangle 2 reaches 8 and does not.
    if (triangle < 0 || uvs_.size() != positions_.size() ||
        static_cast<std::size_t>(triangle) * 3 + 2 >= indices_.size()) {
        return Vec2{0.0f};
    }
    const std::size_t i = static_cast<std::size_t>(triangle) * 3;
    // Undoes the mapping in AppendWorldTriangles, bringing the point into the space of the copied
    // positions.
    const Vec3 p = transform().InverseTransformPoint(worldPoint) - center();
    const Vec3 a = positions_[indices_[i]], b = positions_[indices_[i + 1]];
    const Vec3 c = positions_[indices_[i + 2]];
    // Barycentric weights of p's projection onto the triangle's plane.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d00 = glm::dot(ab, ab), d01 = glm::dot(ab, ac), d11 = glm::dot(ac, ac);
    const float d20 = glm::dot(ap, ab), d21 = glm::dot(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    // The denominator is four times the squared area, so a sliver would divide by almost nothing;
    // its first corner's coordinate stands for all of it.
    if (std::fabs(denominator) < 1e-12f) return uvs_[indices_[i]];
    // For corners (0,0,0), (2,0,0), (0,2,0) and p (0.5,1,0), the denominator is 16, wb = 4 / 16 =
    // 0.25 and wc = 8 / 16 = 0.5, leaving 0.25 for the first corner.
    const float wb = (d11 * d20 - d01 * d21) / denominator;
    const float wc = (d00 * d21 - d01 * d20) / denominator;
    return uvs_[indices_[i]] * (1.0f - wb - wc) + uvs_[indices_[i + 1]] * wb +
           uvs_[indices_[i + 2]] * wc;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedTriangleMeshShape>(positions_, indices_, scale);
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                        std::vector<int>& indices) const {
    const int base = static_cast<int>(vertices.size());
    // The mesh's own winding is kept: it may be open or hollowed, so no single inside point could
    // orient its faces.
    for (const Vec3& p : positions_) vertices.push_back(transform().TransformPoint(center() + p));
    for (std::uint32_t i : indices_) indices.push_back(base + static_cast<int>(i));
}

}  // namespace engine
