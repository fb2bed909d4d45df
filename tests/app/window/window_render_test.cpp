// The window's picture, drawn offscreen under a real (or private virtual) display and read
// back pixel by pixel.
#include <memory>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/app/window/window_fixture.h"

namespace {

using engine::Color;
using engine::Vec3;
using test::AddBox;
using test::Rgb;
using test::RgbAt;

// 640 x 640 is wider than 9:16: the play area is 360 x 640 with 140-pixel bars either side.
class WindowRenderTest : public test::WindowFixture {};

TEST_F(WindowRenderTest, RedBoxOnBlueClearColourIsRedInTheMiddleAndBlueInTheCorner) {
    AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 1.0f));
    AddBox("Box", Vec3{0.0f}, Vec3{1.0f}, Color(1.0f, 0.0f, 0.0f));

    const app::Pixels frame = DrawFrame();
    const Rgb middle = RgbAt(frame, 320, 320);
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.g, 40);
    EXPECT_LT(middle.b, 40);
    const Rgb corner = RgbAt(frame, 140 + 4, 4);  // top-left of the play area
    EXPECT_LT(corner.r, 10);
    EXPECT_LT(corner.g, 10);
    EXPECT_GT(corner.b, 245);
    const Rgb bar = RgbAt(frame, 20, 320);  // beside the play area: neither
    EXPECT_LT(bar.b, 40);
    EXPECT_LT(bar.r, 40);

    // The same pixels survive the trip through a PNG file.
    const std::string path = DataPath("shot.png");
    std::string error;
    ASSERT_TRUE(app::WritePng(path, frame, &error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 640);
    const std::size_t mid = (320u * 640u + 320u) * 4u;
    EXPECT_EQ(png[mid], static_cast<unsigned char>(middle.r));
    EXPECT_EQ(png[mid + 2], static_cast<unsigned char>(middle.b));
    stbi_image_free(png);
}

// Two boxes in one place, of the same shape, program and distance: which one shows must not
// hang on the order the renderer first met their meshes in (which decides where its copies
// land in memory). The mesh made first is drawn first and, the depth test passing on equal
// depths, the one made last shows.
TEST_F(WindowRenderTest, OfTwoSurfacesInOnePlaceTheOneWhoseMeshWasMadeLastShows) {
    AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 0.0f));
    const engine::Mesh& box = *engine::Mesh::Primitive(engine::PrimitiveType::kBox);
    const auto copyOfBox = [&box] {
        auto mesh = std::make_shared<engine::Mesh>("Box");
        mesh->SetPositions(box.positions());
        mesh->SetNormals(box.normals());
        mesh->SetIndices(box.indices());
        return mesh;
    };
    const auto add = [](const char* name, std::shared_ptr<engine::Mesh> mesh, Color color) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto material = std::make_shared<engine::Material>(name, "lit");
        material->SetColor(color);
        go->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
        return go;
    };
    for (const bool redListedFirst : {true, false}) {
        SCOPED_TRACE(redListedFirst ? "red listed first" : "green listed first");
        std::shared_ptr<engine::Mesh> first = copyOfBox();
        std::shared_ptr<engine::Mesh> last = copyOfBox();
        engine::GameObject* red = nullptr;
        engine::GameObject* green = nullptr;
        if (redListedFirst) red = add("Red", last, Color(1.0f, 0.0f, 0.0f));
        green = add("Green", first, Color(0.0f, 1.0f, 0.0f));
        if (!redListedFirst) red = add("Red", last, Color(1.0f, 0.0f, 0.0f));
        const Rgb middle = RgbAt(DrawFrame(), 320, 320);
        EXPECT_GT(middle.r, 100);
        EXPECT_LT(middle.g, 40);
        engine::DestroyImmediate(red);
        engine::DestroyImmediate(green);
    }
}

TEST_F(WindowRenderTest, ScreenshotToAFolderThatDoesNotExistFailsWithItsName) {
    app::Pixels pixels;
    pixels.width = pixels.height = 1;
    pixels.rgba = {1, 2, 3, 255};
    std::string error;
    EXPECT_FALSE(app::WritePng(DataPath("missing/shot.png"), pixels, &error));
    EXPECT_NE(error.find("missing/shot.png"), std::string::npos) << error;
}

TEST_F(WindowRenderTest, InterfaceImageLandsOnItsReferencePositionInTheLetterbox) {
    AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 1.0f));
    engine::Canvas* canvas = engine::CreateCanvas("Canvas");
    // A green band over the right half's middle: reference x 540..1080, y 860..1060.
    engine::RectTransform* rt = engine::CreateUiObject("Panel", &canvas->transform());
    rt->SetAnchors({0.5f, 0.5f}, {1.0f, 0.5f});
    rt->SetSizeDelta({0.0f, 200.0f});
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get("white"));
    image->SetColor(Color(0.0f, 1.0f, 0.0f));

    const app::Pixels frame = DrawFrame();
    int x = 0, y = 0;
    ReferenceToPixel({810.0f, 960.0f}, &x, &y);
    const Rgb inside = RgbAt(frame, x, y);
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.r, 40);
    EXPECT_LT(inside.b, 40);
    ReferenceToPixel({270.0f, 960.0f}, &x, &y);  // the left half: the clear colour
    EXPECT_GT(RgbAt(frame, x, y).b, 200);
    ReferenceToPixel({810.0f, 810.0f}, &x, &y);  // above the band
    EXPECT_GT(RgbAt(frame, x, y).b, 200);
}

// A second camera draws into a render texture; a quad in front of the main camera shows it.
// What is up in the second camera's view must be up on the quad.
TEST_F(WindowRenderTest, RenderTextureShowsItsCamerasViewTheRightWayUp) {
    AddCamera({0.0f, 0.0f, -2.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 0.0f));
    auto texture = std::make_shared<engine::RenderTexture>(128, 128);
    engine::GameObject* eye = engine::GameObject::Create("Security Camera");
    eye->transform().SetPosition({50.0f, 0.0f, -5.0f});
    auto* second = eye->AddComponent<engine::Camera>();
    second->backgroundColor = Color(1.0f, 0.0f, 0.0f);
    second->targetTexture = texture;
    second->depth = -1.0f;  // drawn before the screen's camera reads it
    // Green across the top half of the second camera's view only.
    AddBox("Top", {50.0f, 1.6f, 0.0f}, {20.0f, 3.0f, 0.2f}, Color(0.0f, 1.0f, 0.0f), "unlit");

    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    auto material = std::make_shared<engine::Material>("Screen", "unlit");
    material->SetMainTexture(texture);
    screen->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateQuad(), material);

    const app::Pixels frame = DrawFrame();
    const Rgb upper = RgbAt(frame, 320, 320 - 60);
    const Rgb lower = RgbAt(frame, 320, 320 + 60);
    EXPECT_GT(upper.g, 200) << upper.r << "," << upper.g << "," << upper.b;
    EXPECT_LT(upper.r, 40);
    EXPECT_GT(lower.r, 200) << lower.r << "," << lower.g << "," << lower.b;
    EXPECT_LT(lower.g, 40);
}

// A tall box on a floor: the floor where the box's shadow falls is darker than open floor.
TEST_F(WindowRenderTest, ShadowFallsOnTheFloorAwayFromTheSun) {
    engine::Camera* camera = AddCamera({0.0f, 12.0f, -8.0f}, Vec3{0.0f}, Color(0.5f, 0.7f, 0.9f));
    engine::RenderSettings::Current().sunDirection = {1.0f, -1.0f, 0.0f};  // shadows fall to +x
    AddBox("Floor", {0.0f, -0.05f, 0.0f}, {30.0f, 0.1f, 30.0f}, Color(0.9f, 0.9f, 0.9f));
    AddBox("Tower", {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f}, Color(0.9f, 0.3f, 0.2f));

    auto floorAt = [&](const app::Pixels& frame, const Vec3& world) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        int x = 0, y = 0;
        ReferenceToPixel({screen.x, screen.y}, &x, &y);
        return RgbAt(frame, x, y);
    };
    const Vec3 behind{2.0f, 0.0f, 0.0f}, front{-2.0f, 0.0f, 0.0f};
    const app::Pixels withShadows = DrawFrame();
    EXPECT_LT(floorAt(withShadows, behind).Brightness() + 60,
              floorAt(withShadows, front).Brightness());

    engine::RenderSettings::Current().sunShadows = false;
    const app::Pixels without = DrawFrame();
    EXPECT_NEAR(floorAt(without, behind).Brightness(), floorAt(without, front).Brightness(), 6);
}

// F3's overlay sits in the top-left corner of the play area: a dark box with white figures.
TEST_F(WindowRenderTest, OverlayAppearsInThePlayAreaCornerWhenToggled) {
    AddCamera({0.0f, 0.0f, -5.0f}, Vec3{0.0f}, Color(1.0f, 1.0f, 1.0f));
    for (int i = 0; i < 30; ++i) overlay_.Record(1.0 / 60.0, 0.5, 2.0);
    EXPECT_NEAR(overlay_.Fps(), 60.0, 0.5);
    auto darkPixels = [&](const app::Pixels& frame) {
        int dark = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 140; x < 300; ++x) dark += RgbAt(frame, x, y).Brightness() < 400;
        }
        return dark;
    };
    EXPECT_EQ(darkPixels(DrawFrame()), 0);
    overlay_.Toggle();
    const app::Pixels shown = DrawFrame();
    EXPECT_GT(darkPixels(shown), 2000);
    int white = 0;  // the figures inside the box
    for (int y = 0; y < 80; ++y) {
        for (int x = 140; x < 300; ++x) white += RgbAt(shown, x, y).Brightness() > 600;
    }
    EXPECT_GT(white, 0);
    EXPECT_LT(RgbAt(shown, 20, 20).Brightness(), 100);  // the bar beside stays a bar
}

// A texture whose top half is red and bottom half green, left and right alike, on a quad
// facing the camera: the top of the image is up, and an offset of half a turn swaps them.
TEST_F(WindowRenderTest, TextureIsUprightAndItsOffsetScrollsIt) {
    AddCamera({0.0f, 0.0f, -2.0f}, Vec3{0.0f}, Color(0.0f, 0.0f, 0.0f));
    auto texture = std::make_shared<engine::Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            texture->SetPixel(x, y, y < 4 ? Color(1.0f, 0.0f, 0.0f) : Color(0.0f, 1.0f, 0.0f));
        }
    }
    texture->filterMode = engine::FilterMode::kPoint;
    texture->wrapMode = engine::WrapMode::kRepeat;
    texture->Apply();
    engine::GameObject* quad = engine::GameObject::Create("Poster");
    quad->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    auto material = std::make_shared<engine::Material>("Poster", "unlit");
    material->SetMainTexture(texture);
    quad->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateQuad(), material);

    struct Case {
        float offset;
        bool redOnTop;
    };
    for (const Case& c : {Case{0.0f, true}, Case{0.5f, false}}) {
        material->SetMainTextureOffset({0.0f, c.offset});
        const app::Pixels frame = DrawFrame();
        const Rgb top = RgbAt(frame, 320, 320 - 60);
        const Rgb bottom = RgbAt(frame, 320, 320 + 60);
        EXPECT_EQ(top.r > 200 && top.g < 40, c.redOnTop) << "offset " << c.offset;
        EXPECT_EQ(bottom.g > 200 && bottom.r < 40, c.redOnTop) << "offset " << c.offset;
    }
}

// Linear fog from 5 to 12 units: a box inside the fog's start keeps its colour, one beyond its
// end takes the fog's.
TEST_F(WindowRenderTest, FogTakesFarThingsToTheFogColour) {
    engine::Camera* camera = AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, Color(0, 0, 0));
    auto& settings = engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogMode = engine::FogMode::kLinear;
    settings.fogColor = Color(1.0f, 1.0f, 1.0f);
    settings.fogStartDistance = 5.0f;
    settings.fogEndDistance = 12.0f;
    AddBox("Near", {-0.4f, 0.0f, 0.0f}, Vec3{0.5f}, Color(0.0f, 0.0f, 1.0f), "unlit");
    AddBox("Far", {0.0f, 0.0f, 14.0f}, Vec3{6.0f}, Color(0.0f, 0.0f, 1.0f), "unlit");

    const app::Pixels frame = DrawFrame();
    auto at = [&](const Vec3& world) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        int x = 0, y = 0;
        ReferenceToPixel({screen.x, screen.y}, &x, &y);
        return RgbAt(frame, x, y);
    };
    const Rgb near = at({-0.4f, 0.0f, -0.25f});
    EXPECT_LT(near.r, 20);
    EXPECT_GT(near.b, 230);
    const Rgb far = at({1.5f, 0.0f, 11.0f});
    EXPECT_GT(far.r, 230);
    EXPECT_GT(far.g, 230);
}

}  // namespace
