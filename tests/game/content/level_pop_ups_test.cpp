// The level's pop-ups: each rises over whoever it is for, even when the next one shows before it
// has faded, and with every unit out a new one shows nothing.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/level_effects.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class LevelPopUpsTest : public testing_support::HeadlessFixture {};

TEST_F(LevelPopUpsTest, APopUpStaysOverWhoeverItRoseFromWhenTheNextOneShows) {
    engine::Transform* layer = game::content::CreateScreenCanvas("Effects", 50);
    game::UiObjPopUpEffectManager* popUps =
        game::content::BuildPopUps("PaymentPopUps", layer, 2, 1.1f, 84.0f, engine::Color::White());
    StepFrames(1);
    GameObject* first = game::content::ShowPopUp(popUps, Vec2{200.0f, 1000.0f}, "+$10");
    ASSERT_NE(first, nullptr);
    StepFrames(5);
    GameObject* second = game::content::ShowPopUp(popUps, Vec2{800.0f, 1400.0f}, "+$20");
    ASSERT_NE(second, nullptr);
    StepFrames(5);
    const auto at = [](GameObject* unit) {
        return engine::RectTransform::Of(*unit)->ScreenPosition();
    };
    EXPECT_NEAR(glm::length(at(first) - Vec2{200.0f, 1000.0f}), 0.0f, 1.0f);
    EXPECT_NEAR(glm::length(at(second) - Vec2{800.0f, 1400.0f}), 0.0f, 1.0f);
    EXPECT_EQ(first->GetComponentInChildren<engine::Text>(true)->text(), "+$10");
    EXPECT_EQ(second->GetComponentInChildren<engine::Text>(true)->text(), "+$20");
    // Both out: a third payment shows no number until one comes back.
    EXPECT_EQ(game::content::ShowPopUp(popUps, Vec2{540.0f, 960.0f}, "+$30"), nullptr);
    StepSeconds(1.2);
    EXPECT_NE(game::content::ShowPopUp(popUps, Vec2{540.0f, 960.0f}, "+$30"), nullptr);
}

// Shown at the screen's edge (a catch at the bottom, a customer under the counter), a pop-up
// starts far enough inside to show its whole number; every one keeps to a single line.
TEST_F(LevelPopUpsTest, APopUpShownAtTheScreensEdgeStartsInsideItOnOneLine) {
    engine::Transform* layer = game::content::CreateScreenCanvas("Effects", 50);
    game::UiObjPopUpEffectManager* popUps =
        game::content::BuildPopUps("NewsPopUps", layer, 4, 1.6f, 96.0f, engine::Color::White());
    StepFrames(1);
    const struct {
        Vec2 at, starts;
    } cases[] = {
        {{540.0f, 1915.0f}, {540.0f, 1800.0f}},
        {{5.0f, 10.0f}, {160.0f, 120.0f}},
        {{1080.0f, 960.0f}, {920.0f, 960.0f}},
        {{400.0f, 700.0f}, {400.0f, 700.0f}},
    };
    for (const auto& c : cases) {
        GameObject* unit = game::content::ShowPopUp(popUps, c.at, "RECIPE LEVEL 12!");
        ASSERT_NE(unit, nullptr);
        StepFrames(1);
        const Vec2 at = engine::RectTransform::Of(*unit)->ScreenPosition();
        EXPECT_NEAR(at.x, c.starts.x, 1.0f) << c.at.x << ", " << c.at.y;
        EXPECT_NEAR(at.y, c.starts.y, 10.0f) << c.at.x << ", " << c.at.y;  // rising already
        EXPECT_FALSE(unit->GetComponentInChildren<engine::Text>(true)->wrap);
    }
}

}  // namespace
