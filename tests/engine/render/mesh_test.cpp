/*
 * Checks generated and hand-built meshes as plain data: sizes, triangle winding, normals,
 * validity, version counting and ids. The winding rule is that a triangle's front lies along (c -
 * a) x (b - a), and both the primitives and RecalculateNormals must agree with it.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace {

using engine::Mesh;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MeshTest, PrimitivesAreValidSizedAndFaceOutwards) {
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 size;
    } cases[] = {
        {"box", Mesh::CreateBox({2, 1, 3}), {2, 1, 3}},
        {"sphere", Mesh::CreateSphere(0.5f), {1, 1, 1}},
        {"capsule", Mesh::CreateCapsule(0.5f, 2.0f), {1, 2, 1}},
        {"cylinder", Mesh::CreateCylinder(0.5f, 2.0f), {1, 2, 1}},
        {"cone", Mesh::CreateCone(0.5f, 1.0f), {1, 1, 1}},
        {"plane", Mesh::CreatePlane(10.0f, 4), {10, 0, 10}},
        {"quad", Mesh::CreateQuad(), {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_TRUE(m.IsValid());
        EXPECT_GT(m.triangleCount(), 0);
        EXPECT_EQ(m.normals().size(), m.positions().size());
        EXPECT_EQ(m.uvs().size(), m.positions().size());
        // Sizes are full extents. The capsule's height of 2 includes its round caps, so it
        // measures 2 and not 3.
        ExpectNear(m.bounds().Size(), c.size);
        ExpectNear(m.bounds().Center(), Vec3{0.0f});
        // Counter-clockwise seen from the front in our left-handed frame: the front is
        // along (c - a) x (b - a), which must agree with the vertex normals.
        int facingAway = 0;
        for (int t = 0; t < m.triangleCount(); ++t) {
            const auto i = static_cast<std::size_t>(t) * 3;
            const auto a = m.indices()[i], b = m.indices()[i + 1], cc = m.indices()[i + 2];
            const Vec3 front = glm::cross(m.positions()[cc] - m.positions()[a],
                                          m.positions()[b] - m.positions()[a]);
            if (glm::length(front) < 1e-9f) continue;  // the poles' slivers
            // On curved shapes the three corner normals differ, so their sum stands for the face's
            // direction. A front at right angles to it also counts as facing away.
            const Vec3 n = m.normals()[a] + m.normals()[b] + m.normals()[cc];
            if (glm::dot(front, n) <= 0.0f) ++facingAway;
        }
        EXPECT_EQ(facingAway, 0);
    }
}

TEST(MeshTest, AQuadFacesACameraLookingAlongForward) {
    const auto quad = Mesh::CreateQuad();
    // A camera looking along +z sees the side whose normal points back at it, which is -z.
    for (const Vec3& n : quad->normals()) ExpectNear(n, {0, 0, -1});
}

TEST(MeshTest, RuntimeMeshesCountChangesAndCatchBadIndices) {
    Mesh m("Fan");
    const auto v0 = m.version();
    m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    m.SetIndices({0, 1, 2});
    EXPECT_GT(m.version(), v0);
    ASSERT_TRUE(m.IsValid());
    // With a at the origin, b = (1, 0, 0) and c = (0, 0, 1), c x b is (0, 1, 0), so the normals
    // point up.
    m.RecalculateNormals();
    for (const Vec3& n : m.normals())
        ExpectNear(n, {0, 1, 0});  // seen from above: counter-clockwise
    ExpectNear(m.bounds().max, {1, 0, 1});

    // Three vertices allow indices 0 to 2, so 3 is out of range. The two indices after that don't
    // make a whole triangle.
    m.SetIndices({0, 1, 3});
    EXPECT_FALSE(m.IsValid());
    m.SetIndices({0, 1});
    EXPECT_FALSE(m.IsValid());
    m.SetIndices({0, 1, 2});
    // Texture coordinates must match the vertex count or be absent: one for three vertices is
    // invalid, none is fine.
    m.SetUVs({{0, 0}});
    EXPECT_FALSE(m.IsValid());
    m.SetUVs({});
    EXPECT_TRUE(m.IsValid());
}

TEST(MeshTest, PrimitivesAreSharedAndEachMeshHasItsOwnId) {
    // Primitive() hands out the same mesh each time, so changing it would affect every user;
    // CreateBox() makes a new one per call.
    EXPECT_EQ(Mesh::Primitive(engine::PrimitiveType::kBox),
              Mesh::Primitive(engine::PrimitiveType::kBox));
    EXPECT_NE(Mesh::CreateBox()->id(), Mesh::CreateBox()->id());
}

}  // namespace
