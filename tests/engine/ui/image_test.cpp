/*
 * Builds small interface scenes and checks the triangles, draw commands and sprites that come out
 * of them. The image tests set a type, sprite or fill, then call BuildGeometry with a rectangle
 * and no frame step; Area turns the vertices into covered area, so most shapes are judged by size
 * and not by their exact triangles. The draw list test goes through BuildDrawList instead, where
 * colour, tint and group alpha come together. The sprite tests read single texels of the library's
 * textures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Image;
using engine::Rect;
using testing_support::UiFixture;

class ImageTest : public UiFixture {};

// Sums half the absolute cross product of two edges per triangle, so winding does not matter:
// (0,0), (4,0), (0,3) gives 6 in either direction. Overlapping triangles count twice, so an
// expected area also catches overlap. An empty list gives 0, and comparing i + 2 with the size
// avoids the unsigned wrap of size() - 2.
float Area(const std::vector<engine::UiVertex>& v) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const engine::Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

TEST_F(ImageTest, FillAmountIsClampedToTheUnitRange) {
    Image* image = Panel("Bar", {0, 0, 100, 100});
    // NaN needs a rule of its own: it compares false with both bounds, so a plain pair of
    // comparisons could let it through. Here it has to end as an empty fill.
    const struct {
        float in, out;
    } cases[] = {{-1.0f, 0.0f},
                 {0.0f, 0.0f},
                 {0.25f, 0.25f},
                 {1.0f, 1.0f},
                 {7.0f, 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << c.in;
    }
}

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
    Image* image = Panel("Timer", {0, 0, 200, 100});
    image->type = engine::ImageType::kFilled;
    // Centred on the origin, unlike the rectangles in the other tests, so geometry that ignored
    // the rectangle's x and y would fail the Contains check below.
    const Rect r{-100, -50, 200, 100};
    const struct {
        engine::FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {engine::FillMethod::kHorizontal, 0, 0.3f}, {engine::FillMethod::kHorizontal, 1, 0.3f},
        {engine::FillMethod::kVertical, 1, 0.6f},   {engine::FillMethod::kRadial360, 0, 0.125f},
        {engine::FillMethod::kRadial360, 2, 0.25f}, {engine::FillMethod::kRadial360, 3, 0.625f},
        {engine::FillMethod::kRadial360, 1, 1.0f},  {engine::FillMethod::kRadial360, 0, 0.0f},
    };
    for (const auto& c : cases) {
        // Direction and origin choose which part is filled, never how much: a radial fill of 0.125
        // covers 2500 of the 20000 square units either way round.
        for (bool clockwise : {true, false}) {
            image->fillMethod = c.method;
            image->fillOrigin = c.origin;
            image->fillClockwise = clockwise;
            image->SetFillAmount(c.amount);
            std::vector<engine::UiVertex> v;
            image->BuildGeometry(r, v);
            EXPECT_NEAR(Area(v), 200.0f * 100.0f * c.amount, 1.0f)
                << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
            // Together with the area this pins the fill down: the right amount is covered and none
            // of it lies outside the rectangle.
            for (const auto& vertex : v) EXPECT_TRUE(r.Contains(vertex.position));
        }
    }
}

TEST_F(ImageTest, AHorizontalFillFromTheRightKeepsTheRightSide) {
    Image* image = Panel("Bar", {0, 0, 200, 100});
    image->type = engine::ImageType::kFilled;
    // The fill method is left at its default, which has to be horizontal here. Origin 1 starts
    // from the right, so a quarter of 200 covers x from 150 to 200.
    image->fillOrigin = 1;
    image->SetFillAmount(0.25f);
    std::vector<engine::UiVertex> v;
    image->BuildGeometry({0, 0, 200, 100}, v);
    for (const auto& vertex : v) EXPECT_GE(vertex.position.x, 150.0f - 1e-3f);
}

TEST_F(ImageTest, SlicedImagesKeepTheirCornersAndCoverTheRectangle) {
    Image* image = Panel("Box", {0, 0, 600, 200});
    image->type = engine::ImageType::kSliced;
    image->SetSprite(engine::SpriteLibrary::Get("rounded_box"));
    ASSERT_NE(image->sprite(), nullptr);
    std::vector<engine::UiVertex> v;
    image->BuildGeometry({0, 0, 600, 200}, v);
    // A three by three grid of patches, each of two triangles, so 54 vertices.
    EXPECT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(Area(v), 600.0f * 200.0f, 1e-2f);
    // Smaller than its borders, the corners shrink instead of overlapping.
    v.clear();
    // The list is emptied first because Area counts whatever is in it, and the 120000 of the large
    // box would drown the 400 expected here.
    image->BuildGeometry({0, 0, 20, 20}, v);
    EXPECT_NEAR(Area(v), 400.0f, 1e-2f);
}

TEST_F(ImageTest, DrawListCarriesColourTintGroupAlphaAndOrder) {
    Image* back = Panel("Back", {0, 0, 1080, 1920});
    back->SetColor({0, 0, 1, 1});
    engine::RectTransform* hud = Element("Hud", {0, 0, 1080, 200});
    // The alpha sits on the parent, which draws nothing itself; both the coin and the label below
    // have to inherit it.
    hud->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Image* coin = Panel("Coin", {20, 20, 100, 100}, &hud->transform());
    coin->SetSprite(engine::SpriteLibrary::Get("coin"));
    coin->SetColor({1, 0.8f, 0, 1});
    coin->SetTint({0.5f, 0.5f, 0.5f, 1});
    engine::RectTransform* label = Element("Money", {140, 20, 400, 100}, &hud->transform());
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->SetText("1.50K");
    Panel("Hidden", {0, 0, 10, 10})->SetEnabled(false);

    engine::UiDrawList list;
    engine::Interface::BuildDrawList(list);
    // Back, coin and label make three commands: the first two cannot share one because their
    // textures differ, and the disabled panel adds none.
    ASSERT_EQ(list.commands.size(), 3u);
    const auto& backCmd = list.commands[0];
    EXPECT_EQ(backCmd.texture, nullptr);
    EXPECT_EQ(backCmd.vertexCount, 6u);
    EXPECT_EQ(list.vertices[backCmd.firstVertex].color, (engine::Color{0, 0, 1, 1}));
    const auto& coinCmd = list.commands[1];
    EXPECT_EQ(coinCmd.texture, engine::SpriteLibrary::Atlas().get());
    // Colour times tint gives (0.5, 0.4, 0, 1), and the group's 0.5 then halves the alpha. Halving
    // is exact in floating point, so equality is fair.
    EXPECT_EQ(list.vertices[coinCmd.firstVertex].color, (engine::Color{0.5f, 0.4f, 0, 0.5f}));
    const auto& textCmd = list.commands[2];
    EXPECT_EQ(textCmd.kind, engine::UiDrawCommand::Kind::kText);
    EXPECT_EQ(textCmd.text, "1.50K");
    EXPECT_FLOAT_EQ(textCmd.color.a, 0.5f);
    EXPECT_NEAR(textCmd.box.x, 140.0f, 1e-3f);
    EXPECT_NEAR(textCmd.fontSize, text->fontSize, 1e-3f);
}

TEST_F(ImageTest, BuiltinSpritesAreDrawnShapes) {
    for (const char* name :
         {"white",          "rounded_box",    "circle",       "ring",           "soft_circle",
          "fish",           "dish",           "coin",         "arrow",          "lock",
          "plus",           "plate",          "nigiri_rice",  "nigiri_topping", "maki_nori",
          "maki_rice",      "maki_filling",   "sashimi_leaf", "sashimi_slices", "temaki_cone",
          "temaki_rice",    "temaki_filling", "gunkan_nori",  "gunkan_topping", "fish_dish_rice",
          "fish_dish_body", "fish_dish_band"}) {
        engine::SpritePtr s = engine::SpriteLibrary::Get(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_EQ(s->texture, engine::SpriteLibrary::Atlas());
        // Reads the alpha at a fraction of the sprite's own rectangle in the atlas. Scaling by the
        // size less one keeps fraction 1 on the last texel instead of the neighbouring sprite's
        // first.
        const auto px = [&](float fx, float fy) {
            return s->texture
                ->GetPixel(static_cast<int>(s->rect.x + fx * (s->rect.width - 1)),
                           static_cast<int>(s->rect.y + fy * (s->rect.height - 1)))
                .a;
        };
        if (std::string_view(name) != "white" && std::string_view(name) != "rounded_box") {
            EXPECT_EQ(px(0, 0), 0.0f) << name << ": corners are clear";
        }
        // Adds up 64 samples from edge to edge, so even a thin shape has to show in a few of them.
        float covered = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) covered += px(x / 7.0f, y / 7.0f);
        }
        EXPECT_GT(covered, 0.5f) << name << " draws something";
    }
    EXPECT_GT(
        engine::SpriteLibrary::Get("circle")
            ->texture
            ->GetPixel(static_cast<int>(engine::SpriteLibrary::Get("circle")->rect.center().x),
                       static_cast<int>(engine::SpriteLibrary::Get("circle")->rect.center().y))
            .a,
        0.99f);
    // Must exist before the lookup, since the failed Get is what logs the missing name.
    engine::LogCapture capture;
    EXPECT_EQ(engine::SpriteLibrary::Get("no_such_sprite"), nullptr);
    EXPECT_TRUE(capture.Contains("no_such_sprite"));
}

TEST_F(ImageTest, LayeredSpritePaintsEachLayerOverTheOnesBelow) {
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    engine::SpritePtr s =
        engine::SpriteLibrary::Layered("test_target", {{"circle", red}, {"ring", blue}});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::SpriteLibrary::Get("test_target"), s);
    EXPECT_NE(s->texture, engine::SpriteLibrary::Atlas());
    const auto at = [&](int x, int y) { return s->texture->GetPixel(x, y); };
    EXPECT_EQ(at(64, 64), red) << "inside the ring only the circle covers";
    // 54 texels from the centre lies within the ring's band, where the circle is opaque too, so
    // the later layer has to win.
    EXPECT_EQ(at(64, 64 - 54), blue) << "the ring lies over the circle";
    EXPECT_EQ(at(0, 0).a, 0.0f) << "corners stay clear";
    // The anti-aliased rim of a lone layer keeps its colour: only its alpha falls off.
    engine::SpritePtr tinted = engine::SpriteLibrary::Layered("test_tinted", {{"circle", red}});
    ASSERT_NE(tinted, nullptr);
    // Counts the partly transparent texels, so that the colour checks cannot pass merely because
    // no rim was found.
    int rim = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const engine::Color c = tinted->texture->GetPixel(x, y);
            if (c.a <= 0.0f || c.a >= 1.0f) continue;
            ++rim;
            EXPECT_NEAR(c.r, 1.0f, 1e-2f);
            EXPECT_NEAR(c.b, 0.0f, 1e-2f);
        }
    }
    EXPECT_GT(rim, 0);

    EXPECT_EQ(engine::SpriteLibrary::Layered("bad", {{"circle", red}, {"rounded_box", blue}}),
              nullptr)
        << "layers of different sizes";
    EXPECT_EQ(engine::SpriteLibrary::Layered("bad", {{"circle", red}, {"no such", blue}}), nullptr);
    EXPECT_EQ(engine::SpriteLibrary::Layered("bad", {}), nullptr);
    // One check after all three failures: none of them may leave a sprite registered under the
    // name.
    EXPECT_FALSE(engine::SpriteLibrary::Has("bad"));
}

TEST_F(ImageTest, TextMeasuresByCharacters) {
    const engine::Vec2 one = engine::Text::MeasureApprox("Sushi", 40);
    EXPECT_FLOAT_EQ(one.x, 5 * 0.55f * 40);
    EXPECT_FLOAT_EQ(one.y, 1.2f * 40);
    const engine::Vec2 two = engine::Text::MeasureApprox("x 2\nBlue Tang", 40);
    // The widest line sets the width: "Blue Tang" has 9 characters, giving 198, while the two
    // lines give a height of 96.
    EXPECT_FLOAT_EQ(two.x, 9 * 0.55f * 40);
    EXPECT_FLOAT_EQ(two.y, 2 * 1.2f * 40);
    // Five bytes of UTF-8 but three characters, so the width is 16.5 and not 27.5.
    EXPECT_FLOAT_EQ(engine::Text::MeasureApprox("\xC3\xA9t\xC3\xA9", 10).x, 3 * 0.55f * 10);
}

}  // namespace
