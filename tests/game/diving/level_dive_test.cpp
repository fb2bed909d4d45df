// The dive in the real level, played through input alone.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/diving/transitions_master.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "tests/support/level_fixture.h"

namespace {

using S = game::UnderwaterGameStates;

class LevelDiveTest : public testing_support::LevelFixture {
protected:
    game::UnderwaterGameManager* Hub() const {
        return engine::GameObject::FindObjectOfType<game::UnderwaterGameManager>();
    }
};

TEST_F(LevelDiveTest, TheLevelStartsWithNoDiveAndTheTKeyAddsAThousandDollars) {
    StartLevel();
    ASSERT_NE(Hub(), nullptr);
    ASSERT_TRUE(game::TransitionsMaster::instance);
    EXPECT_EQ(Hub()->currentUnderwaterGameState, S::UnderwaterNone);
    EXPECT_TRUE(log().Contains("Executing From Underwater GB Inheritance: UnderwaterNone"));

    const std::uint64_t before = Manager()->dollarCurrency->totalCurrency;
    PressKey(engine::Key::kT);
    StepSeconds(2.5);
    EXPECT_EQ(Manager()->dollarCurrency->totalCurrency, before + 1000);
}

}  // namespace
