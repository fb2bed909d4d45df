// The pop-ups' development aids in the real level: the secondary button and the P key share
// the floor's own aids, so the pop-ups take neither there (the extras yard switches them on).
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/ui_obj_pop_up_effect.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::GameObject;
using game::UiObjPopUpEffectManager;

class LevelEffectsTest : public testing_support::LevelFixture {
protected:
    static int PopUpsOut() {
        int out = 0;
        for (UiObjPopUpEffectManager* manager :
             GameObject::FindObjectsOfType<UiObjPopUpEffectManager>(true)) {
            if (!manager->poolingSystemPellor) continue;
            for (auto* unit : manager->poolingSystemPellor->poolingObjsList) out += unit->isRunning;
        }
        return out;
    }
};

TEST_F(LevelEffectsTest, TheSecondaryButtonAndThePKeyPopNothingInTheLevel) {
    StartLevel();
    Tap(540, 1200);
    StepFrames(30);
    const auto managers = GameObject::FindObjectsOfType<UiObjPopUpEffectManager>(true);
    ASSERT_GE(managers.size(), 3u);  // payments, news, the catch
    for (UiObjPopUpEffectManager* manager : managers) {
        EXPECT_FALSE(manager->developmentAidsOn) << manager->gameObject().name();
    }
    ASSERT_EQ(PopUpsOut(), 0);
    for (int i = 0; i < 3; ++i) {
        PointerDown(300.0f, 1400.0f, 1);
        StepFrames(1);
        PointerUp(300.0f, 1400.0f, 1);
        PressKey(engine::Key::kP);
        StepFrames(2);
    }
    EXPECT_EQ(PopUpsOut(), 0);
}

}  // namespace
