/*
 * Checks how a camera turns world points into screen points and back, which boxes it may show, and
 * which camera counts as the main one. Most tests start from a camera at z = -10 looking along +z
 * onto a screen 1080 wide and 1920 high, so expected values follow from simple trigonometry.
 * Because the projection matrix is kept between calls, one test changes the lens step by step and
 * compares the result with a newly made camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::HeadlessFixture;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public HeadlessFixture {
protected:
    // The tag decides how Camera::Main() ranks the camera, so extra cameras are made with
    // "Untagged" to keep them from competing as the tagged one.
    engine::Camera* MakeCamera(const std::string& tag = "MainCamera") {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform().SetPosition({0, 0, -10});  // looking along +z at the origin
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenOfKnownPoints) {
    engine::Camera* cam = MakeCamera();
    // The field of view is vertical, so half the height at 10 units is tan(30°) * 10, about 5.77.
    // The width follows from the aspect ratio: 5.77 * 1080 / 1920 is about 3.25.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;  // fov 60 at 10 units
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    // The centre of the view is the middle of the screen, and z is the distance in front of the
    // camera in world units. Screen y grows downwards: the top edge is 0 and the bottom edge 1920.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    ExpectNear(cam->WorldToScreenPoint({0, halfHeight, 0}), {540, 0, 10});  // the top edge
    ExpectNear(cam->WorldToScreenPoint({halfWidth, -halfHeight, 0}), {1080, 1920, 10});
    // Halfway between the centre and the left edge is a quarter of the width, hence 0.25 in
    // viewport units.
    ExpectNear(cam->WorldToViewportPoint({-halfWidth / 2, 0, 0}), {0.25f, 0.5f, 10});
    EXPECT_LT(cam->WorldToViewportPoint({0, 0, -20}).z, 0.0f);  // behind the camera

    // Turning the camera turns the picture: looking right (+x), a point ahead is centred.
    cam->transform().SetEulerAngles({0, 90, 0});
    // The camera stands at (0, 0, -10), so after the turn this point is 5 units straight ahead.
    ExpectNear(cam->WorldToScreenPoint({5, 0, -10}), {540, 960, 5});
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    engine::Camera* cam = MakeCamera();
    cam->transform().SetEulerAngles({35, 20, 0});
    for (const Vec3& world : {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 8}, Vec3{0, -1, 0}}) {
        const Vec3 screen = cam->WorldToScreenPoint(world);
        // The way back relies on the z of the screen point, which carries the depth; x and y alone
        // give only a ray.
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
        const engine::Ray ray = cam->ScreenPointToRay(Vec2{screen});
        const Vec3 toPoint = glm::normalize(world - ray.origin);
        // A cosine above 0.99999 means that the ray passes the point within about a quarter of a
        // degree.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
    }
    cam->orthographic = true;
    const Vec3 screen = cam->WorldToScreenPoint({1, 2, 3});
    ExpectNear(cam->ScreenToWorldPoint(screen), {1, 2, 3});
    // Orthographic rays are parallel, so even a pixel far from the centre looks along the camera's
    // forward axis.
    ExpectNear(cam->ScreenPointToRay({100, 100}).direction, cam->transform().forward());
}

struct BoxCase {
    const char* what;
    Vec3 centre, half;
    bool shown;
};

TEST_F(CameraTest, ABoxMayShowUnlessItLiesWhollyBeyondOneSideOfTheView) {
    engine::Camera* cam = MakeCamera();  // at z = -10 looking along +z, 60 degrees high
    // Half the view's width at the origin, about 3.25. A box of half size 1 centred 1.5 further
    // right starts at 3.75, outside even at its far face, where the half width is about 3.57.
    // Centred 0.5 further right, it starts at 2.75 and is partly in view.
    const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f * 1080.0f / 1920.0f;
    for (const BoxCase& c : {
             BoxCase{"ahead", {0, 0, 0}, Vec3{1}, true},
             BoxCase{"behind", {0, 0, -15}, Vec3{1}, false},
             BoxCase{"off to the right", {halfWidth + 1.5f, 0, 0}, Vec3{1}, false},
             BoxCase{"half in at the right", {halfWidth + 0.5f, 0, 0}, Vec3{1}, true},
             BoxCase{"above", {0, 9, 0}, Vec3{1}, false},
             BoxCase{"past the far plane", {0, 0, 1200}, Vec3{1}, false},
             // Every corner outside the view, on different sides: it still fills it.
             BoxCase{"around the camera", {0, 0, -10}, Vec3{50}, true},
             BoxCase{"a wide floor below the eye", {0, -2, 10}, {100, 0.1f, 100}, true},
         }) {
        const engine::Mat4 toWorld = glm::translate(engine::Mat4{1.0f}, c.centre);
        EXPECT_EQ(cam->MayShow(toWorld, -c.half, c.half), c.shown) << c.what;
    }
}

// The projection is kept from call to call: each change of the lens is still seen, and gives
// what a camera built with that lens gives.
TEST_F(CameraTest, TheProjectionFollowsEachChangeOfTheLens) {
    engine::Camera* cam = MakeCamera();
    struct Change {
        const char* what;
        std::function<void(engine::Camera&)> apply;
    };
    const Change changes[] = {
        {"field of view", [](engine::Camera& c) { c.fieldOfView = 40.0f; }},
        {"near plane", [](engine::Camera& c) { c.nearClipPlane = 1.0f; }},
        {"far plane", [](engine::Camera& c) { c.farClipPlane = 80.0f; }},
        {"into a texture",
         [](engine::Camera& c) {
             c.targetTexture = std::make_shared<engine::RenderTexture>(512, 256);
         }},
        {"orthographic", [](engine::Camera& c) { c.orthographic = true; }},
        {"orthographic size", [](engine::Camera& c) { c.orthographicSize = 12.0f; }},
        {"back to the screen", [](engine::Camera& c) { c.targetTexture = nullptr; }},
    };
    // The changes add up on one camera, so their order matters. The orthographic size, for
    // example, comes after the switch to orthographic, because it must visibly alter the matrix.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // This call also makes the camera compute and keep its matrix, so the next one shows
        // whether the change is noticed.
        const engine::Mat4 before = cam->ProjectionMatrix();
        change.apply(*cam);
        const engine::Mat4 after = cam->ProjectionMatrix();
        EXPECT_NE(after, before);
        // A new camera has no kept matrix from an earlier lens. With the same settings it must
        // give exactly the same result.
        engine::Camera* fresh = MakeCamera("Untagged");
        fresh->fieldOfView = cam->fieldOfView;
        fresh->nearClipPlane = cam->nearClipPlane;
        fresh->farClipPlane = cam->farClipPlane;
        fresh->orthographic = cam->orthographic;
        fresh->orthographicSize = cam->orthographicSize;
        fresh->targetTexture = cam->targetTexture;
        EXPECT_EQ(after, fresh->ProjectionMatrix());
    }
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOne) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::Camera* plain = MakeCamera("Untagged");
    EXPECT_EQ(engine::Camera::Main(), plain);  // no tagged camera: the oldest one
    engine::Camera* main = MakeCamera();
    EXPECT_EQ(engine::Camera::Main(), main);
    // A disabled camera is passed over although it still has the tag, and enabling it restores its
    // rank.
    main->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), plain);
    main->SetEnabled(true);
    engine::DestroyImmediate(&main->gameObject());
    EXPECT_EQ(engine::Camera::Main(), plain);
    // Destroying the object also takes its camera off the list, leaving just the plain one.
    EXPECT_EQ(engine::Camera::AllCameras().size(), 1u);
}

}  // namespace
