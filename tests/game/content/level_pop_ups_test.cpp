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

}  // namespace
