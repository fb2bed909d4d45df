// What the renderer leaves out of its passes, and that leaving it out changes no pixel that
// shows.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/view_culling.h"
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

// A unit box moved to `at` and scaled, seen by a camera at the origin looking along +z
// (60 degrees, square, near 0.3, far 100).
TEST(ViewCullingTest, ABoxShowsUnlessWhollyBeyondOnePlane) {
    const engine::Mat4 view = glm::lookAtLH(Vec3{0.0f}, Vec3{0.0f, 0.0f, 1.0f}, Vec3{0, 1, 0});
    const engine::Mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    const engine::Bounds unit{Vec3{-0.5f}, Vec3{0.5f}};
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 size;
        bool shows;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, Vec3{1}, true},
        {"far to the right", {30, 0, 10}, Vec3{1}, false},
        {"far above", {0, 30, 10}, Vec3{1}, false},
        {"behind the eye", {0, 0, -10}, Vec3{1}, false},
        {"beyond the far plane", {0, 0, 120}, Vec3{1}, false},
        {"around the eye", {0, 0, 0}, Vec3{50}, true},
        {"half across the right edge", {6, 0, 10}, {2, 1, 1}, true},
        {"a long bar from behind into view", {0, 0, -20}, {1, 1, 45}, true},
        {"beside the eye, out to the left", {-3, 0, 0}, Vec3{1}, false},
    };
    for (const Case& c : cases) {
        const engine::Mat4 model = glm::scale(glm::translate(engine::Mat4(1.0f), c.at), c.size);
        EXPECT_EQ(app::MayShow(projection * view * model, unit), c.shows) << c.what;
    }
}

class RenderCostTest : public test::WindowFixture {};

// A tower just out of the picture, with the sun behind it: the camera's pass leaves it out,
// the shadow map does not, so its shadow still falls across the floor in view. A box behind
// the camera, its shadow falling away from the view, is in neither pass.
TEST_F(RenderCostTest, AMeshOutOfViewStillCastsItsShadowIntoIt) {
    engine::Camera* camera = AddCamera({0.0f, 6.0f, -4.0f}, Vec3{0.0f}, Color(0.5f, 0.7f, 0.9f));
    engine::RenderSettings::Current().sunDirection = {1.0f, -0.6f, 0.0f};  // shadows fall to +x
    AddBox("Floor", {0.0f, -0.05f, 0.0f}, {60.0f, 0.1f, 60.0f}, Color(0.9f, 0.9f, 0.9f));
    AddBox("Tower", {-9.0f, 4.0f, 0.0f}, {1.0f, 8.0f, 1.0f}, Color(0.9f, 0.3f, 0.2f));
    AddBox("Behind", {0.0f, 0.5f, -12.0f}, Vec3{1.0f}, Color(0.2f, 0.3f, 0.9f));

    auto floorAt = [&](const app::Pixels& frame, const Vec3& world) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        int x = 0, y = 0;
        ReferenceToPixel({screen.x, screen.y}, &x, &y);
        return test::RgbAt(frame, x, y);
    };
    for (float y : {0.0f, 8.0f}) {  // the tower's corners nearest the view lie left of it
        ASSERT_LT(camera->WorldToViewportPoint({-8.5f, y, -0.5f}).x, 0.0f);
    }
    const app::Pixels frame = DrawFrame();
    const app::RenderStats& stats = renderer_.stats();
    EXPECT_EQ(stats.culled, 2);           // the tower and the box behind
    EXPECT_EQ(stats.shadowDrawCalls, 1);  // the floor and the tower, copies of one box
    EXPECT_EQ(stats.drawCalls, 1 + 1);    // the floor in view, then the shadow map
    const Vec3 shade{-1.0f, 0.0f, 0.0f}, open{-1.0f, 0.0f, 2.5f};
    EXPECT_LT(floorAt(frame, shade).Brightness() + 60, floorAt(frame, open).Brightness());
}

// Closed meshes are drawn without their inner faces. A green box hides inside a red one: if
// the wrong faces were skipped, the red box's far side would lie behind the green box and
// show it. Mirrored by a negative scale, and seen through a render texture, which is drawn
// upside down, the red box still hides it.
TEST_F(RenderCostTest, ClosedMeshesHideWhatIsInsideHoweverTheyAreTurned) {
    struct Case {
        const char* what;
        float scaleX;
        bool throughTexture;
    };
    for (const Case& c : {Case{"plain", 1.0f, false}, Case{"mirrored", -1.0f, false},
                          Case{"through a render texture", 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        const std::vector<engine::GameObject*> last = engine::GameObject::AllObjects();
        for (engine::GameObject* go : last) {
            if (!go->transform().parent()) engine::DestroyImmediate(go);
        }
        AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 1.0f));
        Vec3 at{0.0f};
        if (c.throughTexture) {
            at = {50.0f, 0.0f, 0.0f};
            auto texture = std::make_shared<engine::RenderTexture>(128, 128);
            engine::GameObject* eye = engine::GameObject::Create("Second Camera");
            eye->transform().SetPosition(at + Vec3{0.0f, 0.0f, -5.0f});
            auto* second = eye->AddComponent<engine::Camera>();
            second->targetTexture = texture;
            second->depth = -1.0f;
            engine::GameObject* screen = engine::GameObject::Create("Screen");
            screen->transform().SetPosition({0.0f, 0.0f, -3.0f});
            auto material = std::make_shared<engine::Material>("Screen", "unlit");
            material->SetMainTexture(texture);
            screen->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateQuad(), material);
        }
        AddBox("Inside", at, Vec3{0.5f}, Color(0.0f, 1.0f, 0.0f));
        AddBox("Shell", at, {2.0f * c.scaleX, 2.0f, 2.0f}, Color(1.0f, 0.0f, 0.0f));

        const test::Rgb middle = test::RgbAt(DrawFrame(), 320, 320);
        EXPECT_GT(middle.r, 100) << middle.r << "," << middle.g << "," << middle.b;
        EXPECT_LT(middle.g, 40);
    }
}

// Copies of one mesh in one material are one draw in each pass, however they are placed; a
// copy in another colour is a draw of its own. Each copy still lands where it stands.
TEST_F(RenderCostTest, CopiesOfAMeshInOneMaterialAreDrawnTogetherEachInItsPlace) {
    engine::Camera* camera = AddCamera({0.0f, 8.0f, -8.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 0.0f));
    const Color red(1.0f, 0.0f, 0.0f), green(0.0f, 1.0f, 0.0f);
    struct Copy {
        Vec3 at;
        Color color;
    };
    const Copy copies[] = {{{-1.5f, 0.0f, -1.5f}, red},
                           {{1.5f, 0.0f, -1.5f}, red},
                           {{0.0f, 0.0f, 0.0f}, green},
                           {{-1.5f, 0.0f, 1.5f}, red},
                           {{1.5f, 0.0f, 1.5f}, red}};
    for (const Copy& c : copies) AddBox("Copy", c.at, Vec3{0.8f}, c.color);

    const app::Pixels frame = DrawFrame();
    const app::RenderStats& stats = renderer_.stats();
    EXPECT_EQ(stats.shadowDrawCalls, 1);
    EXPECT_LE(stats.drawCalls - stats.shadowDrawCalls, 3);  // the red ones, near and far apart
    for (const Copy& c : copies) {
        const Vec3 screen = camera->WorldToScreenPoint(c.at + Vec3{0.0f, 0.4f, 0.0f});
        int x = 0, y = 0;
        ReferenceToPixel({screen.x, screen.y}, &x, &y);
        const test::Rgb seen = test::RgbAt(frame, x, y);
        EXPECT_EQ(seen.r > 100, c.color.r > 0.5f) << c.at.x << "," << c.at.z;
        EXPECT_EQ(seen.g > 100, c.color.g > 0.5f) << c.at.x << "," << c.at.z;
    }
}

TEST(SceneSizeTest, ATallPlayAreaGetsASceneOfTheMostHeightAtItsShape) {
    struct Case {
        app::Viewport play;
        int width;
        int height;
    };
    const Case cases[] = {
        {{0, 0, 540, 960}, 540, 960},
        {{0, 0, 810, 1440}, 810, 1440},
        {{0, 0, 1080, 1920}, 810, 1440},
        {{120, 40, 1620, 2880}, 810, 1440},
    };
    for (const Case& c : cases) {
        const app::Viewport scene = app::WindowRenderer::SceneSize(c.play);
        EXPECT_EQ(scene.width, c.width) << c.play.height;
        EXPECT_EQ(scene.height, c.height) << c.play.height;
    }
}

// A frame whose play area is taller than the scene is drawn: the scene, stretched, still fills
// the play area exactly, under an interface drawn at the full size.
class TallFrameTest : public test::WindowFixture {
protected:
    int FrameWidth() const override { return 1000; }
    int FrameHeight() const override { return 1600; }
};

TEST_F(TallFrameTest, TheSceneDrawnSmallerStillFillsThePlayArea) {
    AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 1.0f));
    AddBox("Box", Vec3{0.0f}, Vec3{1.0f}, Color(1.0f, 0.0f, 0.0f));
    const app::Pixels frame = DrawFrame();
    // 1000 x 1600 is wider than 9:16: a play area of 900 x 1600 between bars of 50.
    EXPECT_GT(test::RgbAt(frame, 500, 800).r, 100);
    for (const auto& [x, y] : {std::pair{52, 2}, std::pair{947, 1597}}) {
        const test::Rgb corner = test::RgbAt(frame, x, y);
        EXPECT_GT(corner.b, 245) << x << "," << y;
        EXPECT_LT(corner.r, 10) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{47, 800}, std::pair{952, 800}}) {
        EXPECT_LT(test::RgbAt(frame, x, y).b, 40) << x << "," << y;  // the bars stay bars
    }
}

}  // namespace
