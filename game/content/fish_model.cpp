/*
 * Turns a fish's look into one vertex-coloured mesh. BuildFishMesh lays rings of vertices along z
 * into a Builder, asking Paint for each vertex's colour, then joins neighbouring rings with
 * triangles. The tail, back fin and side fins follow as separate flat triangles in the same
 * Builder. The body has to go in first, because its triangles compute their vertex numbers instead
 * of keeping those that Add returns.
 */
#include "game/content/fish_model.h"

#include <cmath>
#include <vector>

namespace game::content {

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kRings = 28;
constexpr int kSides = 18;
constexpr float kPi = 3.14159265f;

// Body colour at s (0 nose .. 1 tail root) and angle a around the body (0 the right side,
// pi/2 the back).
Color Paint(const FishLook& look, float s, float a) {
    const float up = std::sin(a);
    const bool accent = [&] {
        switch (look.pattern) {
            // The tail pattern leaves the body plain; its accent goes on the tail fin in
            // BuildFishMesh.
            case FishPattern::kPlain:
            case FishPattern::kTail:
                return false;
            case FishPattern::kBelly:
                return up < -0.15f;
            case FishPattern::kBack:
                return up > 0.35f;
            case FishPattern::kStripes:
                // Bands of |up| from 0.33 to 0.57 give two lengthwise stripes on each flank, one
                // above the middle and one below.
                return std::abs(std::abs(up) - 0.45f) < 0.12f;
            case FishPattern::kSpots:
                return std::sin(s * 30.0f) * std::sin(a * 5.0f) > 0.55f;
            case FishPattern::kSpot:
                return std::abs(s - 0.78f) < 0.07f && std::abs(up) < 0.35f;
            case FishPattern::kBands:
                return std::abs(s - 0.3f) < 0.06f || std::abs(s - 0.62f) < 0.06f;
        }
        return false;
    }();
    // A darker back and a lighter belly read as a body from the side.
    const float shade = 0.9f + 0.15f * -up;
    const Color c = accent ? look.accent : look.color;
    // The belly's shade reaches 1.05, so a bright channel has to be capped at 1; the back's goes
    // down to 0.75.
    return {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade), std::min(1.0f, c.b * shade),
            1.0f};
}

// Positions and colours grow together, one of each per vertex, and indices refer to both.
struct Builder {
    std::vector<Vec3> positions;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vec3& p, const Color& c) {
        positions.push_back(p);
        colors.push_back(c);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // A flat triangle seen from both sides.
    void Fin(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
        // Each side gets its own three vertices: the two windings face opposite ways, and a shared
        // vertex could hold only one normal for both.
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t i = Add(a, color), j = Add(b, color), k = Add(c, color);
            if (side == 0) {
                indices.insert(indices.end(), {i, j, k});
            } else {
                indices.insert(indices.end(), {i, k, j});
            }
        }
    }
};

}  // namespace

std::shared_ptr<engine::Mesh> BuildFishMesh(const FishLook& look) {
    Builder b;
    const float half = look.length * 0.5f;
    // Rings from the nose (+z) to the tail root (-z), the widest a third of the way back.
    for (int r = 0; r <= kRings; ++r) {
        const float s = static_cast<float>(r) / kRings;
        const float profile = std::pow(std::sin(kPi * std::pow(s, 0.75f)), 0.8f);
        const float z = half - s * look.length;
        // The last vertex repeats the first one's place, so a ring holds kSides + 1 = 19 vertices
        // and the strip closes without wrapping its index.
        for (int k = 0; k <= kSides; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / kSides;
            const Vec3 p{0.5f * look.thickness * profile * std::cos(a),
                         0.5f * look.height * profile * std::sin(a), z};
            b.Add(p, Paint(look, s, a));
        }
    }
    // Ring 2, side 3 is vertex 2 * 19 + 3 = 41.
    const auto at = [](int r, int k) { return static_cast<std::uint32_t>(r * (kSides + 1) + k); };
    for (int r = 0; r < kRings; ++r) {
        for (int k = 0; k < kSides; ++k) {
            // This order winds both triangles so that their normals point out of the body.
            b.indices.insert(b.indices.end(), {at(r, k), at(r + 1, k), at(r, k + 1), at(r, k + 1),
                                               at(r + 1, k), at(r + 1, k + 1)});
        }
    }
    const Color tail = look.pattern == FishPattern::kTail ? look.accent : look.color;
    // Slightly inside the body's end, so the tail overlaps it. The tips reach look.tail beyond
    // look.length.
    const Vec3 root{0.0f, 0.0f, -half + 0.02f};
    const float t = look.tail;
    b.Fin(root, Vec3{0.0f, t * 0.9f, -half - t}, Vec3{0.0f, 0.1f * t, -half - 0.6f * t}, tail);
    b.Fin(root, Vec3{0.0f, -0.1f * t, -half - 0.6f * t}, Vec3{0.0f, -t * 0.9f, -half - t}, tail);
    const float f = look.fin;
    const float top = 0.5f * look.height * 0.9f;
    b.Fin(Vec3{0.0f, top, 0.15f * look.length}, Vec3{0.0f, top + f, -0.1f * look.length},
          Vec3{0.0f, top * 0.7f, -0.3f * look.length}, look.accent);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.5f * look.thickness * 0.8f;
        b.Fin(Vec3{x, -0.1f * look.height, 0.2f * look.length},
              Vec3{x + side * 0.6f * f, -0.35f * look.height, 0.0f},
              Vec3{x, -0.2f * look.height, 0.02f * look.length}, look.color);
    }
    auto mesh = std::make_shared<engine::Mesh>("Fish");
    mesh->SetPositions(std::move(b.positions));
    mesh->SetColors(std::move(b.colors));
    mesh->SetIndices(std::move(b.indices));
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace game::content
