/*
 * Checks how anchors, pivot, position, size and parent transforms turn into rectangles on a 1080 x
 * 1920 screen, and how screen points map back into an element. Layout values have y up, while
 * screen rectangles start at the top left with y down, so most expected numbers involve a flip.
 * Further tests cover a canvas seen through a camera, the fit of the reference frame into a
 * window, and the version counters that tell whether a setter changed something.
 */
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/interface_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::UiFixture;

class LayoutTest : public UiFixture {};

// Compares by field to a thousandth of a pixel, since the rectangles come out of float transforms.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;  // on the screen, y down
    };
    // In the top-right case the pivot sits at (1080 - 20, 1920 - 40) = (1060, 1880) with y up. The
    // rectangle reaches 100 left and down from there, so x is 960 and the top is 1920 - 1880 = 40.
    // When anchors are apart, sizeDelta is added to the span between them: the bottom bar is 1080
    // - 40 = 1040 wide.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"up is +y",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 300},
         {200, 100},
         {440, 610, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {100, 100}, {960, 40, 100, 100}},
        {"bottom bar stretched",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {-40, 150},
         {20, 1770, 1040, 150}},
        {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RectTransform* rt = engine::CreateUiObject(c.what, &canvas());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->ScreenRect(), c.expected);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsScaleAndStretchMargins) {
    engine::RectTransform* panel = Element("Panel", {100, 200, 400, 300});
    engine::RectTransform* inner = engine::CreateUiObject("Inner", &panel->transform());
    inner->Stretch({10, 20, 30, 40});  // left, bottom, right, top
    // The panel starts at (100, 200) and measures 400 x 300. The margins give x 100 + 10, top 200
    // + 40, width 400 - 10 - 30 = 360 and height 300 - 20 - 40 = 240.
    ExpectRect(inner->ScreenRect(), {110, 240, 360, 240});

    // Scaling the panel about its pivot (its top-left corner) scales the child with it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Margins shrink with the panel: 10 becomes 5 and 40 becomes 20, measured from the fixed
    // corner (100, 200).
    ExpectRect(inner->ScreenRect(), {105, 220, 180, 120});

    // A quarter turn keeps the size and swaps the sides on screen.
    panel->transform().SetLocalScale({1, 1, 1});
    panel->SetPivot({0.5f, 0.5f});
    // With the pivot now in the middle, the position must name the panel's centre, (100 + 200, 200
    // + 150) on screen, to keep the panel where it was before the turn.
    panel->SetAnchoredPosition({300, -350});
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    const Rect turned = panel->ScreenRect();
    EXPECT_NEAR(turned.width, 300.0f, 1e-2f);
    EXPECT_NEAR(turned.height, 400.0f, 1e-2f);
}

TEST_F(LayoutTest, ScreenPositionRoundTripsThroughNestedParents) {
    engine::RectTransform* panel = Element("Panel", {100, 200, 400, 300});
    panel->transform().SetLocalScale({2, 2, 1});
    engine::RectTransform* icon = engine::CreateUiObject("Icon", &panel->transform());
    icon->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
    // The target is a screen position, so the setter has to undo the panel's offset and its scale
    // of 2 to find the value to store.
    icon->SetScreenPosition({700, 900});
    const Vec2 at = icon->ScreenPosition();
    EXPECT_NEAR(at.x, 700.0f, 1e-3f);
    EXPECT_NEAR(at.y, 900.0f, 1e-3f);
    EXPECT_TRUE(icon->ContainsScreenPoint({700 + 49, 900 - 49}));  // 50 px at scale 2
    EXPECT_FALSE(icon->ContainsScreenPoint({700 + 51, 900}));
    Vec2 local;
    // The point is 10 right of and 20 above the icon's centre. Divided by the scale of 2, and with
    // y up, that is (5, 10).
    ASSERT_TRUE(icon->ScreenToLocalPoint({710, 880}, local));
    EXPECT_NEAR(local.x, 5.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
}

TEST_F(LayoutTest, AWorldCanvasIsProjectedThroughTheMainCamera) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // The camera looks along +z, so the bar at the origin is 10 units in front of it.
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();

    // A bar floating at the origin, 200 x 40 canvas pixels at 0.01 units each.
    engine::Canvas* world =
        engine::CreateCanvas("Bar", engine::CanvasMode::kWorld, nullptr, {200, 40});
    world->transform().SetLocalScale(engine::Vec3{0.01f});
    engine::RectTransform* fill = engine::CreateUiObject("Fill", &world->transform());
    fill->Stretch();
    fill->gameObject().AddComponent<engine::Image>();

    // At 10 units the view is 2 tan(30) 10 = 11.547 units high over 1920 pixels.
    const float pixelsPerUnit = 1920.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f);
    const Rect r = fill->ScreenRect();
    EXPECT_NEAR(r.center().x, 540.0f, 1e-2f);
    EXPECT_NEAR(r.center().y, 960.0f, 1e-2f);
    EXPECT_NEAR(r.width, 2.0f * pixelsPerUnit, 0.05f);
    EXPECT_NEAR(r.height, 0.4f * pixelsPerUnit, 0.05f);
    EXPECT_NE(engine::Interface::RaycastAt({540, 960}), nullptr);
    // The bar reaches half its height from the centre, so a full height below the centre is
    // clearly outside.
    EXPECT_EQ(engine::Interface::RaycastAt({540, 960 + r.height}), nullptr);

    // Behind the camera it is neither drawn nor hit.
    world->transform().SetPosition({0, 0, -20});
    EXPECT_EQ(engine::Interface::RaycastAt({540, 960}), nullptr);
    engine::UiDrawList list;
    engine::Interface::BuildDrawList(list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(LayoutTest, TheReferenceFrameIsLetterboxedIntoTheWindow) {
    // The smaller ratio wins: 1024 / 1920 = 0.533 against 1280 / 1080 = 1.185. The frame is then
    // 576 wide, which leaves bars of 352 at each side.
    const auto wide = engine::ReferenceFit::ForWindow(1280, 1024);
    EXPECT_FLOAT_EQ(wide.scale, 1024.0f / 1920.0f);
    EXPECT_FLOAT_EQ(wide.offset.y, 0.0f);
    // The frame's right edge lies as far from the window's right as its left edge does from the
    // left, so the bars are equal.
    EXPECT_FLOAT_EQ(wide.ToWindow({1080, 0}).x, 1280.0f - wide.offset.x);
    // Here the width limits: 540 / 1080 = 0.5. The frame is 960 high and the 240 pixels left over
    // split into 120 above and below.
    const auto tall = engine::ReferenceFit::ForWindow(540, 1200);
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.offset.y, 120.0f);
    const Vec2 back = tall.ToReference(tall.ToWindow({300, 700}));
    EXPECT_NEAR(back.x, 300.0f, 1e-3f);
    EXPECT_NEAR(back.y, 700.0f, 1e-3f);
}

}  // namespace

// Layouts that set their values every frame (a pill fitted to its label) must not send kept
// placements back to work; a value that differs in any bit must.
TEST_F(LayoutTest, OnlyASetThatChangesABitCountsAsAChange) {
    engine::RectTransform* rect = engine::CreateUiObject("Pill", &canvas());
    rect->Place({0.5f, 0.5f}, {10.0f, 20.0f}, {300.0f, 100.0f});
    // The cases share one rectangle and run in order, each compared with the state the previous
    // one left. Moving a case can change its expected answer.
    const struct {
        const char* set;
        std::function<void()> apply;
        bool changed;
    } cases[] = {
        {"the same size",
         [&] {
             rect->SetSizeDelta({300.0f, 100.0f});
         },
         false},
        {"the same anchors and pivot",
         [&] {
             rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
             rect->SetPivot({0.5f, 0.5f});
         },
         false},
        {"the same position",
         [&] {
             rect->SetAnchoredPosition({10.0f, 20.0f});
         },
         false},
        {"another width",
         [&] {
             rect->SetSizeDelta({320.0f, 100.0f});
         },
         true},
        {"another pivot",
         [&] {
             rect->SetPivot({0.0f, 0.5f});
         },
         true},
        {"one anchor moved",
         [&] {
             rect->SetAnchorMax({0.6f, 0.5f});
         },
         true},
        {"another position",
         [&] {
             rect->SetAnchoredPosition({12.0f, 20.0f});
         },
         true},
        {"an anchor at zero",
         [&] {
             rect->SetAnchorMin({0.0f, 0.5f});
         },
         true},
        {"a negative zero for that zero",
         [&] {
             // Depends on the case before it having stored +0. The two zeros compare equal with
             // ==, so this case tells a comparison of bits from a comparison of values.
             rect->SetAnchorMin({-0.0f, 0.5f});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Both counters are read before the setter runs. A change may show in either one, so the
        // check accepts a move in either and does not care by how much.
        const std::uint64_t values = rect->valuesVersion();
        const std::uint64_t pose = rect->transform().ownVersion();
        c.apply();
        const bool changed =
            rect->valuesVersion() != values || rect->transform().ownVersion() != pose;
        EXPECT_EQ(changed, c.changed);
    }
}
