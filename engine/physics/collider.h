#pragma once
// Colliders: the shapes an object has in the physics world.
//
// A collider moves with its object. When its object or an ancestor carries a Rigidbody, the
// collider is part of that body; otherwise it is static (it still follows its transform when
// the transform is moved). A trigger collider has no collision response: overlaps with it are
// reported to the behaviours of both objects as OnTriggerEnter/Stay/Exit. A trigger contact
// needs a Rigidbody (dynamic or kinematic) on at least one of the two sides, and a behaviour
// that overrides a trigger hook on one of them: contacts no one would hear are not worked out,
// and a listener added during an overlap hears it begin.
//
// Sizes are in the object's local units: the object's world scale is applied on top.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;

namespace engine {

class Mesh;
class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderEntry;
}

class Collider : public Component {
public:
    ~Collider() override;

    // A disabled collider leaves the physics world and ends its trigger contacts.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Triggers report overlaps instead of colliding.
    bool isTrigger() const { return is_trigger_; }
    void SetIsTrigger(bool trigger);

    // Centre of the shape in the object's local space.
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The Rigidbody this collider belongs to (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;

    // Appends the shape's surface as world-space triangles (outward facing) to the lists.
    virtual void AppendWorldTriangles(std::vector<Vec3>& vertices,
                                      std::vector<int>& indices) const = 0;

    // World position of the shape's centre.
    Vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    bool SelfEnabled() const override { return enabled_; }
    // Sizes changed: the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    // The Bullet shape at the given world scale, centred on the shape's own centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;

    physics_detail::ColliderEntry* entry_ = nullptr;
    Vec3 center_{0.0f};
    bool enabled_ = true;
    bool is_trigger_ = false;
};

class BoxCollider final : public Collider {
public:
    // Full edge lengths along the local axes.
    const Vec3& size() const { return size_; }
    void SetSize(const Vec3& size);

    void AppendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<int>& indices) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void AppendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<int>& indices) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum class Axis { kX = 0, kY = 1, kZ = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Full height, end to end, including both caps (never less than twice the radius).
    float height() const { return height_; }
    void SetHeight(float height);
    // The local axis the capsule stands along.
    Axis direction() const { return direction_; }
    void SetDirection(Axis axis);

    void AppendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<int>& indices) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    // World radius and half length of the straight part, for the object's current scale.
    void WorldDimensions(const Vec3& scale, float& radius, float& halfStraight) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::kY;
};

// A collider shaped like a mesh's triangles, for static colliders and triggers (its own object
// in the world, not a part of a body): a ray that hits it reports the triangle and the texture
// coordinate there. The collider keeps its own copy of the triangles; SetMesh again after
// editing the mesh.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // The texture coordinate at `worldPoint` on triangle `triangle` of the copied mesh,
    // interpolated from its corners; (0, 0) for a triangle out of range or a mesh without uvs.
    Vec2 TextureCoordAt(int triangle, const Vec3& worldPoint) const;

    void AppendWorldTriangles(std::vector<Vec3>& vertices,
                              std::vector<int>& indices) const override;

private:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    std::shared_ptr<const Mesh> mesh_;
    std::vector<Vec3> positions_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
