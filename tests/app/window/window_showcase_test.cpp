// A small restaurant drawn in a 540 x 960 window: shaded and textured meshes with shadows and
// fog, an outline, a guide line, steam particles, see-through water, and the interface (money
// counter, tutorial banner, a radial timer, a progress slider, a button, the joystick under a
// drag). The frame is kept as window_showcase.png in the working folder.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/app/window/window_fixture.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;

// Makes a new material at each call, so a texture, scale or queue set on one prop's paint does not
// reach the others.
std::shared_ptr<engine::Material> Paint(const Color& color, const std::string& shader = "lit") {
    auto m = std::make_shared<engine::Material>("Paint", shader);
    m->SetColor(color);
    return m;
}

// Builds a prop with no parent, so the position is in world space. The pointer returned is needed
// only where the prop is changed afterwards, as the cash notes are.
engine::GameObject* Put(std::shared_ptr<Mesh> mesh, const Vec3& position, const Vec3& scale,
                        std::shared_ptr<engine::Material> material) {
    engine::GameObject* go = engine::GameObject::Create("Prop");
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

std::shared_ptr<Mesh> Shape(PrimitiveType type) {
    return Mesh::Primitive(type);
}

// Wooden planks: two tones in stripes, repeated over the floor by the texture scale.
std::shared_ptr<engine::Texture> Planks() {
    auto t = std::make_shared<engine::Texture>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A plank is 16 texels wide, with a seam down its first column. The end joints are
            // staggered by 24 texels a plank: they fall at y = 0, 40, 16 and 56 for planks 0 to 3,
            // as with plank 1, where (40 + 24) % 64 is 0.
            const bool seam = x % 16 == 0 || (y + (x / 16) * 24) % 64 == 0;
            // Darkens a texel by one of five steps, 0 to 0.16: at x = 1, y = 0 the remainder is 2,
            // so 0.08 comes off each channel.
            const float grain = 0.04f * static_cast<float>((x * 7 + y * 3) % 5);
            t->SetPixel(x, y,
                        seam ? Color(0.62f, 0.45f, 0.3f)
                             : Color(0.86f - grain, 0.68f - grain, 0.48f - grain));
        }
    }
    // The floor's texture scale and offset take it past the edge of the image, where it has to
    // start over rather than smear its last texels.
    t->wrapMode = engine::WrapMode::kRepeat;
    t->Apply();
    return t;
}

// The sprite's name also becomes the object's name. A rounded box is drawn sliced, which keeps its
// corners in shape at the very different widths used here; other sprites keep the image's default
// type, which the caller may change afterwards.
engine::RectTransform* Panel(engine::Transform& parent, const std::string& sprite, Vec2 anchor,
                             Vec2 position, Vec2 size, const Color& color) {
    engine::RectTransform* rt = engine::CreateUiObject(sprite, &parent);
    rt->Place(anchor, position, size);
    auto* image = rt->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get(sprite));
    image->SetColor(color);
    if (sprite == "rounded_box") image->type = engine::ImageType::kSliced;
    return rt;
}

engine::Text* Label(engine::Transform& parent, const std::string& text, float size, bool bold,
                    const Color& color) {
    engine::RectTransform* rt = engine::CreateUiObject("Label", &parent);
    // The label fills its parent, so the panel it is put on decides the room for the text.
    rt->Stretch();
    auto* label = rt->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = bold;
    label->SetColor(color);
    return label;
}

class WindowShowcaseTest : public test::WindowFixture {
protected:
    int FrameWidth() const override { return 540; }
    int FrameHeight() const override { return 960; }

    // Lays out the scene in world units, with the floor's top at y = 0. The heights of things that
    // stand on each other are worked out from that, so moving one means moving what rests on it.
    // The figures fit a box one unit high and a cylinder two units high before scaling.
    void BuildRestaurant() {
        engine::Camera* camera =
            AddCamera({0.0f, 13.0f, -9.5f}, {0.0f, 0.0f, 2.0f}, Color(0.56f, 0.8f, 0.93f));
        camera->fieldOfView = 50.0f;
        // The settings are reached through a shared accessor rather than held by this scene, so
        // they are not tied to the camera made above.
        auto& settings = engine::RenderSettings::Current();
        settings.fog = true;
        // The same colour as the one given to the camera, so that distant things fade into what
        // lies behind them.
        settings.fogColor = Color(0.56f, 0.8f, 0.93f);
        // The camera is about 17.4 units from the point it looks at, so the middle of the
        // restaurant lies just short of the fog.
        settings.fogStartDistance = 18.0f;
        settings.fogEndDistance = 45.0f;

        auto floor = Paint(Color::White());
        floor->SetMainTexture(Planks());
        // Four repeats one way and five the other, which relies on the repeat mode set in Planks.
        floor->SetMainTextureScale({4.0f, 5.0f});
        floor->SetMainTextureOffset({0.3f, 0.1f});
        Put(Shape(PrimitiveType::kBox), {-1.0f, -0.1f, 3.0f}, {12.0f, 0.2f, 16.0f}, floor);
        Put(Shape(PrimitiveType::kBox), {-1.0f, 0.6f, 11.0f}, {12.0f, 1.4f, 0.4f},
            Paint(Color(0.96f, 0.93f, 0.85f)));

        // The kitchen: counter, stove top, pot and its steam.
        Put(Shape(PrimitiveType::kBox), {-4.0f, 0.5f, 7.5f}, {3.2f, 1.0f, 1.3f},
            Paint(Color(0.95f, 0.52f, 0.24f)));
        // The counter's top is at 1.0; this slab is 0.06 thick and centred at 1.03, so it lies on
        // it without sharing a face that would flicker.
        Put(Shape(PrimitiveType::kBox), {-4.0f, 1.03f, 7.5f}, {2.6f, 0.06f, 1.0f},
            Paint(Color(0.2f, 0.2f, 0.24f)));
        Put(Shape(PrimitiveType::kCylinder), {-4.6f, 1.35f, 7.5f}, {0.9f, 0.3f, 0.9f},
            Paint(Color(0.7f, 0.74f, 0.8f)));
        engine::GameObject* steam = engine::GameObject::Create("Steam");
        // Just above the pot's rim, which is at 1.35 + 0.3 = 1.65.
        steam->transform().SetPosition({-4.6f, 1.7f, 7.5f});
        auto* effect = steam->AddComponent<engine::ParticleEffect>();
        effect->settings.startColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
        effect->settings.startSize = {0.25f, 0.4f};
        effect->settings.endSizeScale = 2.0f;
        effect->settings.emissionRate = 25.0f;
        effect->settings.startSpeed = {0.6f, 1.0f};
        // Unlit, so the steam stays white whatever the light does.
        effect->SetSharedMaterial(Paint(Color::White(), "unlit"));
        // Started after its settings and material are in place; the test then steps frames so that
        // there are particles to see.
        effect->Play();

        // Two tables with plates, a seated customer.
        for (float x : {-3.5f, 2.0f}) {
            Put(Shape(PrimitiveType::kCylinder), {x, 0.75f, 2.5f}, {1.8f, 0.06f, 1.8f},
                Paint(Color(0.55f, 0.36f, 0.22f)));
            Put(Shape(PrimitiveType::kCylinder), {x, 0.37f, 2.5f}, {0.25f, 0.37f, 0.25f},
                Paint(Color(0.4f, 0.27f, 0.17f)));
            // Seats before and behind the table, at z = 1.3 and 3.7.
            for (float dz : {-1.2f, 1.2f}) {
                Put(Shape(PrimitiveType::kBox), {x, 0.25f, 2.5f + dz}, {0.6f, 0.5f, 0.6f},
                    Paint(Color(0.3f, 0.62f, 0.55f)));
            }
            Put(Shape(PrimitiveType::kCylinder), {x + 0.3f, 0.8f, 2.3f}, {0.6f, 0.03f, 0.6f},
                Paint(Color(0.98f, 0.98f, 0.98f)));
            // The plate's top is at 0.8 + 0.03 = 0.83, which is also the underside of this box:
            // 0.88 - 0.05.
            Put(Shape(PrimitiveType::kBox), {x + 0.3f, 0.88f, 2.3f}, {0.3f, 0.1f, 0.16f},
                Paint(Color(0.98f, 0.45f, 0.35f)));
        }
        // Placed at the far seat of the second table: x = 2, z = 2.5 + 1.2.
        Put(Shape(PrimitiveType::kCapsule), {2.0f, 0.9f, 3.7f}, {0.6f, 0.45f, 0.6f},
            Paint(Color(0.95f, 0.5f, 0.65f)));

        // The player with a stack of fish, and the first cash pile, highlighted.
        Put(Shape(PrimitiveType::kCapsule), {-0.5f, 0.8f, -0.5f}, {0.7f, 0.4f, 0.7f},
            Paint(Color(0.2f, 0.45f, 0.9f)));
        Put(Shape(PrimitiveType::kSphere), {-0.5f, 1.75f, -0.5f}, {0.55f, 0.55f, 0.55f},
            Paint(Color(1.0f, 0.85f, 0.7f)));
        // Boxes 0.2 high at steps of 0.22, which leaves a thin gap that keeps them apart in the
        // picture.
        for (int i = 0; i < 3; ++i) {
            Put(Shape(PrimitiveType::kBox), {-0.5f, 1.0f + 0.22f * i, -0.95f}, {0.5f, 0.2f, 0.3f},
                Paint(Color(0.35f, 0.7f, 0.95f)));
        }
        engine::GameObject* cash = engine::GameObject::Create("Cash");
        cash->transform().SetPosition({3.0f, 0.0f, -1.5f});
        for (int i = 0; i < 4; ++i) {
            // Made at the origin, because its place is set below, relative to the pile.
            engine::GameObject* note = Put(Shape(PrimitiveType::kBox), Vec3{0.0f},
                                           {0.8f, 0.12f, 0.45f}, Paint(Color(0.3f, 0.8f, 0.35f)));
            // Attached first and placed second: the position that follows is local, so it counts
            // from the pile's origin.
            note->transform().SetParent(&cash->transform(), false);
            // Half a note's height is 0.06, so the lowest rests on the ground; the step of 0.13
            // leaves 0.01 between notes.
            note->transform().SetLocalPosition({0.0f, 0.06f + 0.13f * i, 0.0f});
        }
        // Put on the parent once the notes are its children, so that one outline serves the pile.
        cash->AddComponent<engine::Outline>();

        // The guide line from the player to the kitchen.
        engine::GameObject* guide = engine::GameObject::Create("Guide");
        auto* line = guide->AddComponent<engine::LineRenderer>();
        // Raised 0.05 above the floor so the boards do not hide it. It ends at z = 6.4, short of
        // the counter's front at 6.85.
        line->SetPositions({{-0.5f, 0.05f, 0.3f}, {-1.5f, 0.05f, 3.5f}, {-3.0f, 0.05f, 6.4f}});
        line->startWidth = line->endWidth = 0.25f;
        line->startColor = Color(1.0f, 0.85f, 0.2f, 0.95f);
        line->endColor = Color(1.0f, 0.6f, 0.1f, 0.6f);

        // The bay beside the floor, seen through, with a jetty.
        auto water = Paint(Color(0.15f, 0.55f, 0.85f, 0.75f));
        // Has the water drawn after the opaque props, so that its 0.75 alpha blends with the sand
        // already in the frame.
        water->SetRenderQueue(3000);
        Put(Shape(PrimitiveType::kBox), {9.0f, -0.3f, 3.0f}, {8.0f, 0.1f, 30.0f}, water);
        // The sand under the water: its top is at -0.55 and the water's at -0.25. It is wide
        // enough to run beneath the restaurant too.
        Put(Shape(PrimitiveType::kBox), {5.0f, -0.6f, 3.0f}, {40.0f, 0.1f, 60.0f},
            Paint(Color(0.9f, 0.85f, 0.6f)));
        // Starts at x = 5, where the floor ends, and its underside at -0.125 stays clear of the
        // water.
        Put(Shape(PrimitiveType::kBox), {6.5f, -0.05f, 0.0f}, {3.0f, 0.15f, 1.4f},
            Paint(Color(0.6f, 0.42f, 0.26f)));
    }

    // Lays out the interface in the canvas's own units, which are finer than the window's pixels.
    // A panel is anchored to an edge, a corner or the centre of its parent, and its position is
    // counted from there.
    void BuildInterface() {
        engine::Canvas* canvas = engine::CreateCanvas("Canvas");
        engine::Transform& root = canvas->transform();
        engine::RectTransform* money = Panel(root, "rounded_box", {0.5f, 1.0f}, {0.0f, -60.0f},
                                             {380.0f, 110.0f}, Color(1.0f, 1.0f, 1.0f, 0.95f));
        Panel(money->transform(), "coin", {0.0f, 0.5f}, {20.0f, 0.0f}, {80.0f, 80.0f},
              Color(1.0f, 0.8f, 0.2f));
        Label(money->transform(), "  1.25K", 64.0f, true, Color(0.15f, 0.2f, 0.3f));

        engine::RectTransform* banner = Panel(root, "rounded_box", {0.5f, 1.0f}, {0.0f, -200.0f},
                                              {820.0f, 100.0f}, Color(0.1f, 0.15f, 0.25f, 0.8f));
        Label(banner->transform(), "Walk to the kitchen", 52.0f, false, Color::White());

        // A cooking timer: a radial fill inside a ring.
        engine::RectTransform* timer = Panel(root, "circle", {0.5f, 0.5f}, {-300.0f, 330.0f},
                                             {130.0f, 130.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f));
        // A disc of 110 on one of 130 leaves a ring 10 units wide showing around it.
        engine::RectTransform* fill =
            Panel(timer->transform(), "circle", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f},
                  Color(1.0f, 0.55f, 0.15f));
        // Panel returns the rectangle, so the image is fetched back from the object to turn it
        // into a partial fill.
        auto* fillImage = fill->gameObject().GetComponent<engine::Image>();
        fillImage->type = engine::ImageType::kFilled;
        fillImage->fillMethod = engine::FillMethod::kRadial360;
        fillImage->fillOrigin = 2;
        // 0.65 of a full turn is 234 degrees.
        fillImage->SetFillAmount(0.65f);

        // The build progress of a site.
        engine::RectTransform* bar = Panel(root, "rounded_box", {0.5f, 0.0f}, {0.0f, 430.0f},
                                           {620.0f, 56.0f}, Color(0.1f, 0.15f, 0.25f, 0.75f));
        engine::RectTransform* barFill =
            Panel(bar->transform(), "rounded_box", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 40.0f},
                  Color(0.35f, 0.85f, 0.4f));
        // The anchors replace the placement given to Panel. With no size added to them, the fill
        // is exactly the span between them: 0.2 to 0.8 of the bar's 56 units, or 33.6 high.
        barFill->SetAnchors({0.0f, 0.2f}, {1.0f, 0.8f});
        barFill->SetSizeDelta({0.0f, 0.0f});
        barFill->SetPivot({0.0f, 0.5f});
        auto* slider = bar->gameObject().AddComponent<engine::Slider>();
        // The slider needs its fill before the value is set, so that there is a rectangle to size.
        slider->fillRect = barFill;
        slider->SetValue(0.6f);
        // The text is fixed, not read from the slider, so it has to be changed along with the
        // value above.
        Label(bar->transform(), "Table  60%", 36.0f, true, Color::White());

        engine::RectTransform* upgrade = Panel(root, "rounded_box", {1.0f, 0.0f}, {-40.0f, 150.0f},
                                               {280.0f, 120.0f}, Color(1.0f, 0.6f, 0.2f));
        upgrade->gameObject().AddComponent<engine::Button>();
        Label(upgrade->transform(), "UPGRADE", 46.0f, true, Color::White());

        engine::Joystick::Create(root);
    }
};

// Draws the whole scene once and checks that the picture has content, not that it matches a stored
// image. The drag is still held when the frame is taken, so the joystick is drawn in use.
TEST_F(WindowShowcaseTest, RestaurantFrameIsARealPicture) {
    BuildRestaurant();
    BuildInterface();
    StepFrames(60);  // steam rises
    // Pointer positions are in the interface's units too: y = 1740 would lie outside a window 960
    // pixels high.
    PointerDown(380.0f, 1740.0f);
    // A frame between press and move, so that the press is handled before the drag begins.
    StepFrames(1);
    PointerMove(450.0f, 1680.0f);
    const app::Pixels frame = DrawFrame();
    std::string error;
    // Written before the colours are checked, so the picture is there to look at when those checks
    // fail.
    ASSERT_TRUE(app::WritePng("window_showcase.png", frame, &error)) << error;

    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame.height; y += 3) {
        // Samples every third pixel both ways, 180 x 320 in all. Dropping the low 12 bits merges
        // close values, so slight shading alone does not make up the 200 colours.
        for (int x = 0; x < frame.width; x += 3) colours.insert(frame.At(x, y) >> 12);
    }
    EXPECT_GT(colours.size(), 200u);

    // The money counter's label: dark text on the light pill, near the top centre.
    int dark = 0;
    for (int y = 35; y < 80; ++y) {
        // Starts to the right of the coin, which sits at the pill's left end. The patch holds 120
        // x 45 = 5400 pixels, and a little over 40 dark ones are enough to show that the text was
        // drawn.
        for (int x = 230; x < 350; ++x) dark += test::RgbAt(frame, x, y).Brightness() < 250;
    }
    EXPECT_GT(dark, 40);
}

}  // namespace
