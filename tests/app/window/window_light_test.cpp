// Sky, water, light under water and shadows as the window draws them, read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "tests/app/window/window_fixture.h"

namespace {

using engine::Color;
using engine::Vec3;
using test::AddBox;
using test::Rgb;
using test::RgbAt;

class WindowLightTest : public test::WindowFixture {
protected:
    Rgb At(const app::Pixels& frame, const engine::Camera& camera, const Vec3& world) const {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        int x = 0, y = 0;
        ReferenceToPixel({screen.x, screen.y}, &x, &y);
        return RgbAt(frame, x, y);
    }
};

// Looking level at the horizon: deep blue overhead, paler towards the horizon, the sea's colour
// below it, and nothing of the camera's clear colour.
TEST_F(WindowLightTest, TheSkyFadesFromTheZenithToTheHorizonAndTheSeaLiesBelowIt) {
    engine::Camera* camera = AddCamera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f}, Color(1, 0, 0));
    camera->clearFlags = engine::CameraClear::kSky;
    auto& settings = engine::RenderSettings::Current();
    settings.sky.zenith = Color(0.05f, 0.2f, 0.9f);
    settings.sky.horizon = Color(0.9f, 0.9f, 0.9f);
    settings.sky.sea = Color(0.0f, 0.6f, 0.2f);
    settings.sunDirection = {0.0f, -0.5f, 1.0f};  // the sun behind the camera

    const app::Pixels frame = DrawFrame();
    const Rgb top = RgbAt(frame, 320, 4);
    const Rgb nearHorizon = RgbAt(frame, 320, 300);
    const Rgb sea = RgbAt(frame, 320, 600);
    EXPECT_GT(top.b - top.r, 100) << top.r << "," << top.g << "," << top.b;
    EXPECT_GT(nearHorizon.r, top.r + 60);
    EXPECT_GT(sea.g, sea.r + 100) << sea.r << "," << sea.g << "," << sea.b;
    EXPECT_GT(sea.g, sea.b + 40);
    for (const Rgb& c : {top, nearHorizon, sea}) EXPECT_LT(c.r - c.g, 60) << "clear colour";
}

// Seen from above, a water surface changes from frame to frame by itself; a lit one does not.
TEST_F(WindowLightTest, AWaterSurfaceMovesByItselfAndALitOneStaysStill) {
    AddCamera({0.0f, 6.0f, -6.0f}, Vec3{0.0f}, Color(0, 0, 0));
    engine::MeshRenderer* surface =
        AddBox("Sea", Vec3{0.0f}, {30.0f, 0.1f, 30.0f}, Color(0.15f, 0.45f, 0.7f));
    auto changed = [&](const app::Pixels& a, const app::Pixels& b) {
        int n = 0;
        for (int y = 100; y < 640; y += 4) {
            for (int x = 150; x < 490; x += 4) {
                n += std::abs(RgbAt(a, x, y).Brightness() - RgbAt(b, x, y).Brightness()) > 6;
            }
        }
        return n;
    };
    struct Case {
        const char* shader;
        bool moves;
    };
    for (const Case& c : {Case{"water", true}, Case{"lit", false}}) {
        surface->sharedMaterial()->SetShader(c.shader);
        const app::Pixels before = DrawFrame();
        StepFrames(20);
        const app::Pixels after = DrawFrame();
        // The sampled grid holds about 11,000 points.
        if (c.moves) {
            EXPECT_GT(changed(before, after), 1500) << c.shader;
        } else {
            EXPECT_EQ(changed(before, after), 0) << c.shader;
        }
    }
}

// Seen from under it, the water's surface is a rippling sheet: brightest overhead, where the
// sky shows through, with bright bands that run as the waves do. The sheet of the dive's sea
// ("water_below") and the wakes' water with the camera under water look alike; a lit plane
// seen from below is flat and still.
TEST_F(WindowLightTest, FromBelowTheSurfaceRipplesInBandsAndIsBrightestOverhead) {
    auto& settings = engine::RenderSettings::Current();
    settings.sunShadows = false;
    settings.underwater.surfaceHeight = 0.0f;
    // Three metres down, looking up across the surface.
    AddCamera({0.0f, -3.0f, 0.0f}, {0.0f, 3.0f, 8.0f}, Color(0, 0, 0));
    engine::MeshRenderer* surface =
        AddBox("Surface", Vec3{0.0f, 0.05f, 0.0f}, {400.0f, 0.1f, 400.0f}, Color(0.4f, 0.7f, 0.8f));
    struct Look {
        int spread = 0;    // brightness between the brightest and the darkest tenth
        int overhead = 0;  // mean brightness at the top of the picture, the steepest view
        int slant = 0;     // and near its foot, far off
    };
    // A grid of about 5,000 points over the play area, which the sheet fills.
    auto sample = [&](const app::Pixels& frame, auto&& visit) {
        for (float ry = 10.0f; ry < 1910.0f; ry += 20.0f) {
            for (float rx = 10.0f; rx < 1070.0f; rx += 20.0f) {
                int x = 0, y = 0;
                ReferenceToPixel({rx, ry}, &x, &y);
                visit(ry, RgbAt(frame, x, y).Brightness());
            }
        }
    };
    auto look = [&](const app::Pixels& frame) {
        std::vector<int> all;
        Look l;
        int top = 0, low = 0;
        sample(frame, [&](float ry, int b) {
            all.push_back(b);
            if (ry < 300.0f) {
                l.overhead += b;
                ++top;
            } else if (ry > 1600.0f) {
                l.slant += b;
                ++low;
            }
        });
        std::sort(all.begin(), all.end());
        l.spread = all[all.size() * 9 / 10] - all[all.size() / 10];
        l.overhead /= top;
        l.slant /= low;
        return l;
    };
    auto changed = [&](const app::Pixels& a, const app::Pixels& b) {
        std::vector<int> first;
        sample(a, [&](float, int v) { first.push_back(v); });
        std::size_t i = 0;
        int n = 0;
        sample(b, [&](float, int v) { n += std::abs(first[i++] - v) > 6; });
        return n;
    };
    struct Case {
        const char* shader;
        bool underwater;
        bool sheet;
    };
    for (const Case& c :
         {Case{"water_below", false, true}, Case{"water", true, true}, Case{"lit", true, false}}) {
        surface->sharedMaterial()->SetShader(c.shader);
        settings.underwater.enabled = c.underwater;
        const app::Pixels before = DrawFrame();
        StepFrames(20);
        const app::Pixels after = DrawFrame();
        const Look l = look(before);
        if (c.sheet) {
            EXPECT_GT(l.spread, 100) << c.shader;
            EXPECT_GT(l.overhead, l.slant + 100) << c.shader;
            EXPECT_GT(changed(before, after), 1500) << c.shader;
        } else {
            EXPECT_LT(l.spread, 20) << c.shader;
            EXPECT_EQ(changed(before, after), 0) << c.shader;
        }
    }
}

// The same box near the surface and 100 m down, seen from the same distance: the deep one gets
// less light, and far things fade into the fog's colour at the camera's depth. Without the
// underwater light both look alike.
TEST_F(WindowLightTest, UnderWaterLightFadesWithDepthAndTheFogDarkens) {
    auto& settings = engine::RenderSettings::Current();
    settings.sunShadows = false;
    settings.fog = true;
    settings.fogMode = engine::FogMode::kLinear;
    settings.fogColor = Color(0.1f, 0.6f, 0.8f);
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 25.0f;
    settings.underwater.surfaceHeight = 0.0f;
    settings.underwater.deepAt = 100.0f;
    settings.underwater.deepFogColor = Color(0.0f, 0.05f, 0.15f);
    settings.underwater.deepFogEnd = 25.0f;
    settings.underwater.deepLight = 0.3f;
    engine::Camera* camera = AddCamera({0.0f, -2.0f, -5.0f}, {0.0f, -2.0f, 0.0f}, Color(0, 0, 0));
    engine::MeshRenderer* box = AddBox("Box", {0.0f, -2.0f, 0.0f}, Vec3{2.0f}, Color::White());
    engine::MeshRenderer* wall =
        AddBox("Wall", {0.0f, -2.0f, 40.0f}, {80.0f, 80.0f, 1.0f}, Color::White());

    auto lookAt = [&](float depth) {
        camera->transform().SetPosition({0.0f, -depth, -5.0f});
        box->transform().SetPosition({0.0f, -depth, 0.0f});
        wall->transform().SetPosition({0.0f, -depth, 40.0f});
        const app::Pixels frame = DrawFrame();
        return std::make_pair(At(frame, *camera, {0.0f, -depth, -1.0f}),
                              At(frame, *camera, {0.0f, -depth + 20.0f, 39.0f}));
    };
    for (bool underwater : {true, false}) {
        settings.underwater.enabled = underwater;
        const auto [shallowBox, shallowFar] = lookAt(2.0f);
        const auto [deepBox, deepFar] = lookAt(100.0f);
        if (underwater) {
            EXPECT_LT(deepBox.Brightness() * 2, shallowBox.Brightness())
                << deepBox.Brightness() << " vs " << shallowBox.Brightness();
            EXPECT_GT(shallowFar.b, 180);
            EXPECT_LT(deepFar.Brightness(), 80);
        } else {
            EXPECT_NEAR(deepBox.Brightness(), shallowBox.Brightness(), 6);
            EXPECT_NEAR(deepFar.Brightness(), shallowFar.Brightness(), 6);
        }
    }
}

// The shadow map at the window sizes the game is played at, with the level's camera and three
// suns (grazing, the level's own, against the view): a floor is evenly lit (no stripes of it
// shadowing itself), and the shadow of a post starts at its foot (no gap between them).
class WindowShadowTest : public WindowLightTest {
protected:
    void CheckShadows() {
        engine::Camera* camera =
            AddCamera({0.0f, 17.0f, -15.0f}, {0.0f, 0.0f, 1.0f}, Color(0, 0, 0));
        auto& settings = engine::RenderSettings::Current();
        const Color grey(0.8f, 0.8f, 0.8f);
        AddBox("Floor", {0.0f, -0.1f, 0.0f}, {40.0f, 0.2f, 40.0f}, grey);
        engine::MeshRenderer* post = AddBox("Post", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, grey);
        for (const Vec3& sun :
             {Vec3{1.0f, -0.35f, 0.3f}, Vec3{-0.4f, -1.0f, 0.35f}, Vec3{0.2f, -0.5f, -1.0f}}) {
            SCOPED_TRACE(testing::Message() << "sun " << sun.x << "," << sun.y << "," << sun.z);
            settings.sunDirection = sun;
            post->gameObject().SetActive(false);
            const app::Pixels open = DrawFrame();
            int low = 1000, high = 0;
            for (float x = -5.0f; x <= 5.0f; x += 0.37f) {
                for (float z = -3.0f; z <= 5.0f; z += 0.41f) {
                    const int b = At(open, *camera, {x, 0.0f, z}).Brightness();
                    low = std::min(low, b);
                    high = std::max(high, b);
                }
            }
            EXPECT_LE(high - low, 6);

            post->gameObject().SetActive(true);
            const app::Pixels shaded = DrawFrame();
            // A few centimetres off the post's foot, on the side away from the sun.
            const Vec3 away = glm::normalize(Vec3{sun.x, 0.0f, sun.z});
            const float edge = 0.5f / std::max(std::abs(away.x), std::abs(away.z));
            EXPECT_LT(At(shaded, *camera, away * (edge + 0.12f)).Brightness() + 40, low);
        }
    }
};

class ShadowAt540 : public WindowShadowTest {
protected:
    int FrameWidth() const override { return 540; }
    int FrameHeight() const override { return 960; }
};
TEST_F(ShadowAt540, AFloorIsEvenAndAShadowStartsAtItsCastersFoot) {
    CheckShadows();
}

class ShadowAt1080 : public WindowShadowTest {
protected:
    int FrameWidth() const override { return 1080; }
    int FrameHeight() const override { return 1920; }
};
TEST_F(ShadowAt1080, AFloorIsEvenAndAShadowStartsAtItsCastersFoot) {
    CheckShadows();
}

}  // namespace
