// Pop-up effects: units placed by their spawn type, rising or flying to a target as they fade,
// over their pooled lifetime less 0.1 s, and nothing shown when every unit is out.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/content_kit.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/ui_obj_pop_up_effect.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::UIObjPopUpEffect;
using game::UiObjPopUpEffectManager;

// Pool and manager share one object under a canvas. The manager asks the pool for a unit, the
// unit's root is placed, and its icon child then moves and fades until the pool takes the unit
// back.
class PopUpTest : public testing_support::HeadlessFixture {
protected:
    UiObjPopUpEffectManager* Manager(int units, float lifetime) {
        canvas_ = game::content::CreateScreenCanvas("Canvas", 0);
        engine::RectTransform* rect = engine::CreateUiObject("PopUps", canvas_);
        rect->SetAnchoredPosition(Vec2{100.0f, -200.0f});
        // Wired while inactive, as a scene is, so the manager meets its pool when it wakes.
        rect->gameObject().SetActive(false);
        auto* pool = rect->gameObject().AddComponent<game::PoolingSystemPellor>();
        pool->poolingObj = &unit_;
        pool->maxObjectsInPool = units;
        pool->lifetimeOfUnit = lifetime;
        auto* manager = rect->gameObject().AddComponent<UiObjPopUpEffectManager>();
        manager->poolingSystemPellor = pool;
        rect->gameObject().SetActive(true);
        return manager;
    }
    // Returns the icon and not the unit's root, since the icon is what carries the fade and the
    // movement.
    static GameObject* Shown(GameObject* unit) {
        return unit->GetComponent<UIObjPopUpEffect>()->uiObjToPop.Get();
    }
    static float Alpha(GameObject* unit) {
        return Shown(unit)->GetComponent<engine::Image>()->alpha();
    }

    engine::Transform* canvas_ = nullptr;
    // The pool is given the address of this template, so it is a member and outlives the set-up
    // call.
    engine::Template unit_{
        "PopUpUnit", [](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<game::PoolingObjUnit>();
            engine::RectTransform* icon = engine::CreateUiObject("Icon", &root.transform());
            icon->gameObject().AddComponent<engine::Image>();
            // Points at the icon of the unit being built, so that units do not animate one
            // another's icons.
            root.AddComponent<UIObjPopUpEffect>()->uiObjToPop = &icon->gameObject();
        }};
};

TEST_F(PopUpTest, AUnitRisesFromTheSourceAndFadesOverItsLifetimeLessATenth) {
    // A lifetime of 1.1 s leaves a transition of 1.0 s.
    UiObjPopUpEffectManager* manager = Manager(2, 1.1f);
    StepFrames(1);
    GameObject* unit = manager->PopUpEffectRun();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetComponent<UIObjPopUpEffect>()->uiObjPopUpEffectManager.Get(), manager);
    const Vec2 source = engine::RectTransform::Of(manager->gameObject())->ScreenPosition();
    EXPECT_NEAR(glm::length(engine::RectTransform::Of(*unit)->ScreenPosition() - source), 0.0f,
                1e-3f);
    EXPECT_TRUE(Shown(unit)->activeSelf());
    StepSeconds(0.5);
    EXPECT_GT(Alpha(unit), 0.0f);
    EXPECT_LT(Alpha(unit), 1.0f);
    // At 1.05 s the 1.0 s transition is over but the 1.1 s lifetime is not, so the end pose can be
    // read before the pool resets the unit.
    StepSeconds(0.55);  // 1.0 s and a frame: the transition is over
    EXPECT_FLOAT_EQ(Alpha(unit), 0.0f);
    EXPECT_NEAR(Shown(unit)->transform().localPosition().y, UiObjPopUpEffectManager::kRise, 1e-3f);
    // At this point the icon is invisible through its opacity alone; it is deactivated when the
    // unit goes back.
    EXPECT_TRUE(Shown(unit)->activeSelf());
    StepSeconds(0.1);  // back in the pool, hidden
    EXPECT_FALSE(Shown(unit)->activeSelf());
    EXPECT_FALSE(unit->activeSelf());
}

TEST_F(PopUpTest, WithEveryUnitRunningARunShowsNothing) {
    UiObjPopUpEffectManager* manager = Manager(2, 1.0f);
    StepFrames(1);
    EXPECT_NE(manager->PopUpEffectRun(), nullptr);
    EXPECT_NE(manager->PopUpEffectRun(), nullptr);
    // Null, so a caller has to expect no unit; the running ones are left alone.
    EXPECT_EQ(manager->PopUpEffectRun(), nullptr);
    // Just past the 1.0 s lifetime, so units are free again.
    StepSeconds(1.05);
    EXPECT_NE(manager->PopUpEffectRun(), nullptr);
}

TEST_F(PopUpTest, ASnappingUnitEndsOnItsTarget) {
    UiObjPopUpEffectManager* manager = Manager(1, 0.6f);
    engine::RectTransform* target = engine::CreateUiObject("Counter", canvas_);
    target->SetAnchoredPosition(Vec2{-300.0f, 700.0f});
    manager->uiPopUpEffectType = UiObjPopUpEffectManager::UiPopUpEffectType::PopAndSnapToTarget;
    manager->objToSnapRef = &target->gameObject();
    StepFrames(1);  // the pool makes its unit and the manager copies what it snaps to
    GameObject* unit = manager->PopUpEffectRun();
    ASSERT_NE(unit, nullptr);
    // The transition takes 0.6 - 0.1 = 0.5 s. 0.52 s lies after its end and before the unit
    // returns to the pool at 0.6 s.
    StepSeconds(0.52);
    // Source and target have different anchored positions, so they are compared on the screen.
    const Vec2 at = engine::RectTransform::Of(*Shown(unit))->ScreenPosition();
    EXPECT_NEAR(glm::length(at - target->ScreenPosition()), 0.0f, 0.5f);
}

TEST_F(PopUpTest, TheSecondaryButtonPopsUnitsOnlyWhereTheAidsAreOn) {
    for (bool aids : {false, true}) {
        // A lifetime of 5 s keeps a popped unit out until it is counted, a few frames later.
        UiObjPopUpEffectManager* manager = Manager(3, 5.0f);
        manager->developmentAidsOn = aids;
        StepFrames(1);
        // The last argument picks the secondary button. It is held for a frame and then released,
        // and the count of 1 shows that the release pops nothing more.
        PointerDown(500.0f, 500.0f, 1);
        StepFrames(1);
        PointerUp(500.0f, 500.0f, 1);
        StepFrames(1);
        int out = 0;
        // isRunning adds 1 for a unit that is out and 0 for one that is free.
        for (auto* unit : manager->poolingSystemPellor->poolingObjsList) out += unit->isRunning;
        EXPECT_EQ(out, aids ? 1 : 0);
        // The canvas takes its pool and manager with it, so that the first round's manager does
        // not answer the second round's press.
        engine::Destroy(&canvas_->gameObject());
        StepFrames(1);
    }
}

}  // namespace
