// Water wakes: the grid, the kernel, rings that spread and die away from a press, a border
// that never moves, the step's convolution against the sum as written, water left alone where
// no one sees it, and grids too small for the kernel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/extras/water_wakes_example.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::WaterWakesExample;

class WaterWakesTest : public testing_support::HeadlessFixture {
protected:
    // A surface of `width` seen from straight above, as it would be in play.
    WaterWakesExample* Water(float width = 3.0f, float spacing = 0.1f, int halfWidth = 8) {
        if (!engine::Camera::Main()) {
            GameObject* eye = GameObject::Create("Main Camera");
            eye->SetTag("MainCamera");
            eye->transform().SetPosition(Vec3{0.0f, 5.0f, 0.0f});
            eye->transform().SetEulerAngles(Vec3{90.0f, 0.0f, 0.0f});
            eye->AddComponent<engine::Camera>();
        }
        GameObject* go = GameObject::Create("Water");
        go->AddComponent<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>("w"));
        go->AddComponent<engine::BoxCollider>();
        auto* water = go->AddComponent<WaterWakesExample>();
        water->waterWidth = width;
        water->gridSpacing = spacing;
        water->P = halfWidth;
        StepFrames(1);
        return water;
    }
    static float At(const WaterWakesExample& w, int i, int j) {
        return w.height[static_cast<std::size_t>(i * w.arrayLength + j)].y;
    }
    static float BorderLargest(const WaterWakesExample& w) {
        float most = 0.0f;
        const int n = w.arrayLength;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i == 0 || j == 0 || i == n - 1 || j == n - 1)
                    most = std::max(most, std::fabs(At(w, i, j)));
            }
        }
        return most;
    }
};

TEST_F(WaterWakesTest, TheDefaultGridHasThirtyOneVerticesASideAndANormalisedKernel) {
    WaterWakesExample* water = Water();
    EXPECT_EQ(water->arrayLength, 31);
    ASSERT_NE(water->waterMesh, nullptr);
    EXPECT_EQ(water->waterMesh->vertexCount(), 31 * 31);
    EXPECT_EQ(water->waterMesh->triangleCount(), 1800);
    EXPECT_EQ(water->waterMesh->name(), "WaterMesh");
    EXPECT_NEAR(water->storedKernelArray[8 * 17 + 8], 1.0f, 1e-5f);
    EXPECT_EQ(water->transform().position(), (Vec3{-1.5f, 0.0f, -1.5f}));
    // J0 at its first zero and on both sides of the switch between the two approximations.
    EXPECT_NEAR(WaterWakesExample::J0(2.404826f), 0.0f, 1e-6f);
    EXPECT_NEAR(WaterWakesExample::J0(3.0f), -0.2600520f, 1e-6f);
    EXPECT_NEAR(WaterWakesExample::J0(3.0001f), -0.2600860f, 2e-6f);
}

TEST_F(WaterWakesTest, AKernelWorkedOutInSharesIsTheKernelOfEveryOffsetMirrored) {
    // A half-width no other test uses, so its shares are worked out here, out of order.
    const int p = 5;
    WaterWakesExample::PrepareKernel(p, 2, 3);
    WaterWakesExample::PrepareKernel(p, 0, 3);
    WaterWakesExample::PrepareKernel(p, 7, 3);  // no such share: nothing
    const std::vector<float>& kernel = WaterWakesExample::Kernel(p);
    const int span = 2 * p + 1;
    ASSERT_EQ(kernel.size(), static_cast<std::size_t>(span * span));
    for (int k = -p; k <= p; ++k) {
        for (int l = -p; l <= p; ++l) {
            const int a = std::max(std::abs(k), std::abs(l));
            const int b = std::min(std::abs(k), std::abs(l));
            EXPECT_EQ(kernel[static_cast<std::size_t>((k + p) * span + (l + p))],
                      WaterWakesExample::KernelAt(a, b))
                << k << ", " << l;
        }
    }
    // A water of that half-width takes the same table.
    EXPECT_EQ(Water(3.0f, 0.1f, p)->storedKernelArray, kernel);
}

TEST_F(WaterWakesTest, APressInTheMiddleSpreadsAsRingsThatDieAwayAndTheBorderNeverMoves) {
    WaterWakesExample* water = Water();
    water->PushAt(Vec3{0.0f, 0.0f, 0.0f});  // the middle of the surface
    StepFrames(3);
    EXPECT_LT(At(*water, 15, 15), 0.0f);
    float firstFar = 0.0f;
    float largestEarly = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        StepFrames(1);
        firstFar = std::max(firstFar, std::fabs(At(*water, 15, 22)));
        for (float h : {At(*water, 15, 15), At(*water, 15, 18)})
            largestEarly = std::max(largestEarly, std::fabs(h));
        EXPECT_EQ(BorderLargest(*water), 0.0f);
    }
    EXPECT_GT(firstFar, 1e-5f);  // the ring reached 0.7 m out
    StepSeconds(20.0);
    float largestLate = 0.0f;
    for (int i = 0; i < water->arrayLength; ++i)
        for (int j = 0; j < water->arrayLength; ++j)
            largestLate = std::max(largestLate, std::fabs(At(*water, i, j)));
    EXPECT_LT(largestLate, largestEarly * 0.01f);
    EXPECT_EQ(BorderLargest(*water), 0.0f);
}

TEST_F(WaterWakesTest, HoldingAPressOnTheSurfaceDeepensItEveryFrameButThroughTheFloorNot) {
    WaterWakesExample* water = Water();
    StepFrames(2);
    PointerDown(540.0f, 960.0f);
    StepFrames(1);
    const float first = water->source[15 * 31 + 15].y + At(*water, 15, 15);
    StepFrames(1);
    const float second = water->source[15 * 31 + 15].y + At(*water, 15, 15);
    EXPECT_LT(first, 0.0f);
    EXPECT_LT(second, first);
    PointerUp(540.0f, 960.0f);
    StepSeconds(15.0);

    // A floor between the camera and the water takes the press.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vec3{0.0f, 1.0f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize(Vec3{4.0f, 0.2f, 4.0f});
    StepFrames(2);
    PointerDown(540.0f, 960.0f);
    for (int frame = 0; frame < 5; ++frame) {
        StepFrames(1);
        EXPECT_EQ(water->source[15 * 31 + 15].y, 0.0f);
    }
    PointerUp(540.0f, 960.0f);
}

// The vertical derivative as written: every offset of the kernel, a neighbour outside the grid
// mirrored on its axis, and one outside on both axes (or mirrored past the far edge) left out.
float DirectDerivative(const WaterWakesExample& w, const std::vector<float>& h, int i, int j) {
    const int n = w.arrayLength;
    const int p = w.P;
    const auto mirror = [n](int d) {
        if (d < 0) d = -d;
        if (d >= n) d = 2 * n - d - 1;
        return d >= 0 && d < n ? d : -1;
    };
    double sum = 0.0;
    for (int k = -p; k <= p; ++k) {
        for (int l = -p; l <= p; ++l) {
            const bool rowOut = i + k < 0 || i + k >= n;
            const bool colOut = j + l < 0 || j + l >= n;
            const int r = mirror(i + k);
            const int c = mirror(j + l);
            if ((rowOut && colOut) || r < 0 || c < 0) continue;
            sum +=
                static_cast<double>(
                    w.storedKernelArray[static_cast<std::size_t>((k + p) * (2 * p + 1) + l + p)]) *
                h[static_cast<std::size_t>(r * n + c)];
        }
    }
    return static_cast<float>(sum);
}

struct ConvolutionCase {
    float width, spacing;
    int halfWidth;
};

TEST_F(WaterWakesTest, AStepConvolvesTheWholeKernelWithMirroredNeighboursAsWritten) {
    // The default grid, one just wide enough for the kernel (mirrors reach both edges at once),
    // a small kernel, and a grid too small for it.
    for (const ConvolutionCase& c :
         {ConvolutionCase{3.0f, 0.1f, 8}, ConvolutionCase{0.8f, 0.1f, 8},
          ConvolutionCase{1.0f, 0.1f, 2}, ConvolutionCase{3.0f, 1.0f, 8}}) {
        WaterWakesExample* water = Water(c.width, c.spacing, c.halfWidth);
        const int n = water->arrayLength;
        // An uneven field with the border at rest, as the step holds it.
        std::vector<float> h(static_cast<std::size_t>(n * n), 0.0f);
        for (int i = 1; i + 1 < n; ++i) {
            for (int j = 1; j + 1 < n; ++j) {
                h[static_cast<std::size_t>(i * n + j)] =
                    0.01f * std::sin(0.7f * static_cast<float>(i)) +
                    0.004f * std::cos(1.3f * static_cast<float>(j) + 0.2f * static_cast<float>(i));
            }
        }
        for (std::size_t v = 0; v < h.size(); ++v) water->height[v].y = h[v];
        water->SimulationStep(WaterWakesExample::kStepSeconds);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                ASSERT_NEAR(water->verticalDerivative[static_cast<std::size_t>(i * n + j)].y,
                            DirectDerivative(*water, h, i, j), 1e-5f)
                    << "grid " << n << ", kernel " << c.halfWidth << ", at " << i << ", " << j;
            }
        }
        engine::DestroyImmediate(&water->gameObject());
    }
}

// Worked out from the slopes across each vertex, within a few degrees of its triangles' normals.
TEST_F(WaterWakesTest, TheMeshsNormalsFollowTheSlopesOfItsTriangles) {
    WaterWakesExample* water = Water();
    water->PushAt(Vec3{0.3f, 0.0f, -0.2f});
    StepFrames(20);
    const engine::Mesh& mesh = *water->waterMesh;
    engine::Mesh fromTriangles;
    fromTriangles.SetPositions(mesh.positions());
    fromTriangles.SetIndices(mesh.indices());
    fromTriangles.RecalculateNormals();
    const int n = water->arrayLength;
    float leastTilt = 1.0f;
    for (int i = 1; i + 1 < n; ++i) {
        for (int j = 1; j + 1 < n; ++j) {
            const auto v = static_cast<std::size_t>(i * n + j);
            EXPECT_GT(glm::dot(mesh.normals()[v], fromTriangles.normals()[v]), 0.99f)
                << i << ", " << j;
            leastTilt = std::min(leastTilt, mesh.normals()[v].y);
        }
    }
    EXPECT_LT(leastTilt, 0.999f);  // the rings do tilt it
}

TEST_F(WaterWakesTest, WaterNoOneSeesSettlesAndWithoutPicturesNothingMoves) {
    WaterWakesExample* water = Water();
    water->PushAt(Vec3{0.0f});
    StepFrames(3);
    EXPECT_FALSE(water->atRest());
    ASSERT_LT(At(*water, 15, 15), 0.0f);
    // Turned away: the rings are dropped rather than stepped where no one sees them.
    engine::Camera::Main()->transform().SetEulerAngles(Vec3{-90.0f, 0.0f, 0.0f});
    EXPECT_FALSE(water->Seen());
    StepFrames(3);
    EXPECT_TRUE(water->atRest());
    for (const Vec3& v : water->height) EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(water->waterMesh->bounds().min.y, 0.0f);

    // A run that draws no frames: a press and a push leave the surface as it is.
    engine::Camera::Main()->transform().SetEulerAngles(Vec3{90.0f, 0.0f, 0.0f});
    engine::Camera::SetFramesDrawn(false);
    PointerDown(540.0f, 960.0f);
    StepFrames(5);
    PointerUp(540.0f, 960.0f);
    engine::Camera::SetFramesDrawn(true);
    EXPECT_EQ(water->source[15 * 31 + 15].y, 0.0f);
    EXPECT_EQ(At(*water, 15, 15), 0.0f);
}

struct GridCase {
    float width, spacing;
    int halfWidth;
    bool holds;
};

TEST_F(WaterWakesTest, AGridMustHoldTheKernelsMirroredNeighbours) {
    for (const GridCase& c : {GridCase{3.0f, 0.1f, 8, true}, GridCase{0.8f, 0.1f, 8, true},
                              GridCase{0.7f, 0.1f, 8, false}, GridCase{3.0f, 1.0f, 8, false},
                              GridCase{3.0f, 0.0f, 8, false}, GridCase{-1.0f, 0.1f, 8, false}}) {
        EXPECT_EQ(WaterWakesExample::GridHoldsKernel(c.width, c.spacing, c.halfWidth), c.holds)
            << c.width << " / " << c.spacing;
    }
    // Built anyway, a small grid leaves out what it cannot mirror and reads nothing outside.
    WaterWakesExample* water = Water(3.0f, 1.0f);  // 4 vertices a side
    water->height[5].y = -0.1f;
    water->SimulationStep(0.02f);
    for (const Vec3& v : water->height) EXPECT_TRUE(std::isfinite(v.y));
}

}  // namespace
