// What the autopilot's eye makes of a small scene: things in view and out of it, labels, the
// money counter, and which buttons a press would reach.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/autopilot/eye.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class EyeTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The follow camera's look: high behind the cook, tilted down at the floor.
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Vec3{0.0f, 15.0f, -11.0f});
        camera->transform().SetLocalEulerAngles(Vec3{52.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    }

    static void Drawn(GameObject& go) {
        go.AddComponent<engine::MeshRenderer>(engine::Mesh::CreateBox(),
                                              std::make_shared<engine::Material>("test"));
    }
    static engine::Text* Label(const std::string& name, engine::Transform* parent,
                               const std::string& text) {
        auto* label =
            engine::CreateUiObject(name, parent)->gameObject().AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }
    // A building site with its pad and price label, as the floor builds it.
    GameObject* SiteAt(const Vec3& at, const std::string& price) {
        GameObject* site = GameObject::Create("Site_Kitchen_1");
        site->transform().SetPosition(at);
        GameObject* pad = GameObject::Create("Pad", &site->transform());
        pad->transform().SetLocalPosition(Vec3{0.0f, 0.0f, -0.8f});
        Drawn(*pad);
        engine::Canvas* board = engine::CreateCanvas("Label", engine::CanvasMode::kWorld,
                                                     &site->transform(), {300, 200});
        Label("Title", &board->transform(), "Kitchen");
        Label("Price", &board->transform(), price);
        return site;
    }

    app::Eye eye_;
};

TEST_F(EyeTest, SeesASiteInViewWithItsPriceAndNotOneOutOfIt) {
    SiteAt(Vec3{-2.0f, 0.0f, 4.0f}, "$90");
    SiteAt(Vec3{0.0f, 0.0f, -30.0f}, "$40");  // behind the camera
    SiteAt(Vec3{25.0f, 0.0f, 4.0f}, "$40");   // far off to the side
    const app::Sight sight = eye_.Look(1.0);
    ASSERT_TRUE(sight.camera);
    ASSERT_EQ(sight.sites.size(), 1u);
    EXPECT_EQ(sight.sites[0].price, 90);
    EXPECT_EQ(sight.sites[0].title, "Kitchen");
    EXPECT_EQ(sight.sites[0].spot, (Vec3{-2.0f, 0.0f, 3.2f}));
    EXPECT_TRUE(sight.inView(Vec3{0.0f, 0.0f, 4.0f}));
    EXPECT_FALSE(sight.inView(Vec3{0.0f, 0.0f, -30.0f}));
}

TEST_F(EyeTest, AnInactiveThingIsNotSeen) {
    GameObject* site = SiteAt(Vec3{0.0f, 0.0f, 4.0f}, "$90");
    site->SetActive(false);
    EXPECT_TRUE(eye_.Look(1.0).sites.empty());
}

TEST_F(EyeTest, SeesWhatChangedBetweenLooksInNamesParentsAndWhatIsDrawn) {
    GameObject* site = SiteAt(Vec3{0.0f, 0.0f, 4.0f}, "$90");
    ASSERT_EQ(eye_.Look(1.0).sites.size(), 1u);
    // Renamed: it is no longer a site; named back, it is one again.
    site->SetName("Built");
    EXPECT_TRUE(eye_.Look(1.1).sites.empty());
    site->SetName("Site_Kitchen_1");
    EXPECT_EQ(eye_.Look(1.2).sites.size(), 1u);
    // A kitchen is one with its counter: a drawn part named otherwise makes none, renamed it does.
    GameObject* kitchen = GameObject::Create("Kitchen");
    kitchen->transform().SetPosition(Vec3{1.0f, 0.0f, 4.0f});
    GameObject* body = GameObject::Create("Body");
    Drawn(*body);
    body->transform().SetParent(&kitchen->transform(), false);
    EXPECT_TRUE(eye_.Look(1.3).kitchens.empty());
    body->SetName("Counter");
    EXPECT_EQ(eye_.Look(1.4).kitchens.size(), 1u);
    // Its only mesh hidden, the kitchen is not drawn, so not seen.
    body->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(eye_.Look(1.5).kitchens.empty());
    // And the site's things go with it when it is destroyed.
    DestroyImmediate(site);
    EXPECT_TRUE(eye_.Look(1.6).sites.empty());
}

TEST_F(EyeTest, ReadsTheMoneyCounterOnlyWhileItShows) {
    engine::RectTransform* counter = Element("MoneyCounter", {300, 40, 400, 100});
    Label("Amount", &counter->transform(), "1.50K");
    EXPECT_EQ(eye_.Look(1.0).money, 1500);
    counter->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.2f);
    EXPECT_FALSE(eye_.Look(1.0).money);
}

TEST_F(EyeTest, AButtonIsReadyOnlyWhenAPressWouldReachIt) {
    int clicks = 0;
    engine::RectTransform* entry = Element("RecipeEntry", {100, 800, 600, 200});
    engine::Button* add = ButtonAt("AddButton", {350, 50, 200, 100}, &clicks, &entry->transform());
    Label("Label", &add->transform(), "x 8");
    app::Sight sight = eye_.Look(1.0);
    ASSERT_EQ(sight.recipeButtons.size(), 1u);
    EXPECT_TRUE(sight.recipeButtons[0].ready);
    EXPECT_EQ(sight.recipeButtons[0].label, "x 8");
    EXPECT_EQ(sight.recipeButtons[0].centre, (engine::Vec2{550.0f, 900.0f}));

    add->SetInteractable(false);
    EXPECT_FALSE(eye_.Look(1.0).recipeButtons[0].ready);
    add->SetInteractable(true);
    // A panel drawn over it takes the press.
    engine::Image* cover = Panel("Blocker", {0, 0, 1080, 1920});
    EXPECT_FALSE(eye_.Look(1.0).recipeButtons[0].ready);
    cover->raycastTarget = false;
    EXPECT_TRUE(eye_.Look(1.0).recipeButtons[0].ready);
}

// The finger's free spot is found from the look's capture of the pointer targets: it must
// answer as a raycast does, with a camera and without one (no list brought up to date).
TEST_F(EyeTest, APressAfterALookReachesWhatARaycastReaches) {
    int clicks = 0;
    engine::RectTransform* entry = Element("RecipeEntry", {100, 800, 600, 200});
    ButtonAt("AddButton", {350, 50, 200, 100}, &clicks, &entry->transform());
    Panel("Hud", {0, 0, 1080, 200});
    const engine::Vec2 points[] = {{550, 900}, {150, 850}, {540, 100}, {540, 1500}};
    for (const bool withCamera : {true, false}) {
        SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
        if (!withCamera) engine::Destroy(GameObject::Find("Camera"));
        StepFrames(1);
        eye_.Look(1.0);
        for (const engine::Vec2& p : points) {
            EXPECT_EQ(eye_.HitAt(p), engine::Interface::RaycastAt(p));
        }
        // A panel made after the look is not in its capture; the next look sees it.
        engine::Image* cover = Panel("Cover", {0, 1400, 1080, 200});
        eye_.Look(1.1);
        EXPECT_EQ(eye_.HitAt({540, 1500}), cover);
        engine::Destroy(&cover->gameObject());
    }
}

TEST_F(EyeTest, ReadsARecipeLevelRowsPriceLevelAndDishAndThePanelsPageButtons) {
    int clicks = 0;
    engine::RectTransform* row = Element("UpgradeRow", {100, 800, 900, 170});
    Label("Level", &row->transform(), "Lvl 14");
    Label("Name", &row->transform(), "Blue Tang Maki");
    Label("Price", &row->transform(), "$300");
    ButtonAt("Buy", {700, 40, 180, 90}, &clicks, &row->transform());
    ButtonAt("PageNext", {930, 640, 128, 96}, &clicks);
    app::Sight sight = eye_.Look(1.0);
    ASSERT_EQ(sight.upgradeButtons.size(), 1u);
    EXPECT_EQ(app::ReadAmount(sight.upgradeButtons[0].label), 300);
    EXPECT_EQ(app::ReadAmount(sight.upgradeButtons[0].detail), 14);
    EXPECT_EQ(sight.upgradeButtons[0].name, "Blue Tang Maki");
    // Page buttons are the panel's own, never a dialog to press through.
    ASSERT_TRUE(sight.pageNext);
    EXPECT_EQ(sight.pageNext->centre, (engine::Vec2{994.0f, 688.0f}));
    EXPECT_FALSE(sight.pagePrevious);
    EXPECT_TRUE(sight.dialogButtons.empty());
}

TEST(ReadAmountTest, ReadsTheGamesWaysOfWritingMoney) {
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"$90", 90},        {"1.50K", 1500},
        {"$1,250", 1250},   {"2.00M", 2000000},
        {"x 16", 16},       {"0", 0},
        {"", std::nullopt}, {"MAX", std::nullopt},
        {"Lvl 3", 3},       {"99999999999999999999999", 1000000000000000000LL},
        {"73.93K", 73930},  {"12.", 12},
        {"1.2.3", 1},       {std::string(400, '9'), 1000000000000000000LL},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(app::ReadAmount(text), amount) << text;
}

}  // namespace
