// The interface particle system: spawning at a rate under a cap, stopping, the cone, the
// emitter's simulation space and converging on a moving target.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/content_kit.h"
#include "game/ui_effects/ui_particle_system.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::UiParticleSystem;
using game::UiParticleSystemPool;
using game::UiParticleUnit;

// The pool keeps the address of unit_, so the template is a fixture member: it outlives the test
// body and is destroyed only after TearDown has shut the engine down.
class UiParticleTest : public testing_support::HeadlessFixture {
protected:
    // An emitter on a screen canvas with a pool of `units` images.
    UiParticleSystem* Emitter(int units, float rate, Vec2 lifetime) {
        // The settings must be in place before the caller runs StartParticleSystem: by the time
        // that call returns, the pool holds its maxPartclesCount units, with no frame stepped.
        engine::Transform* canvas = game::content::CreateScreenCanvas("Canvas", 0);
        engine::RectTransform* rect = engine::CreateUiObject("Emitter", canvas);
        auto* system = rect->gameObject().AddComponent<UiParticleSystem>();
        system->particleGenerationRate = rate;
        system->lifetimeMinMax = lifetime;
        // One value fills both minimum and maximum, so the speed has no random spread; the tests
        // pass the lifetime the same way to fix the end times.
        system->startSpeedMinMax = Vec2{1.0f};
        system->loopingOn = true;
        auto* pool = rect->gameObject().AddComponent<UiParticleSystemPool>();
        pool->maxPartclesCount = units;
        pool->uiParticleUnitPrefab = &unit_;
        return system;
    }
    static UiParticleSystemPool* Pool(UiParticleSystem* s) { return s->uiParticleSystemPool(); }

    engine::Template unit_{"Particle", [](GameObject& root) {
                               root.AddComponent<engine::RectTransform>();
                               root.AddComponent<engine::Image>();
                               root.AddComponent<UiParticleUnit>();
                           }};
};

TEST_F(UiParticleTest, SpawnsAtItsRateUpToTheCapAndSkipsWhenEveryUnitIsLive) {
    UiParticleSystem* system = Emitter(3, 5.0f, Vec2{2.0f});
    system->StartParticleSystem();
    ASSERT_EQ(Pool(system)->uiParticlesList.size(), 3u);
    int most = 0;
    int spawns = 0;
    std::size_t before = 0;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
        StepFrames(1);
        // Free units sit in uiParticlesList and flying ones in uiParticlesAlive, so the two sizes
        // must add up to the cap after each frame.
        const std::size_t live = Pool(system)->uiParticlesAlive.size();
        // A spawn shows as a rise in the live count. That works here because no unit ends before
        // 2.2 s; an end and a spawn in one frame would cancel out.
        if (live > before) ++spawns;
        before = live;
        most = std::max(most, static_cast<int>(live));
        EXPECT_EQ(live + Pool(system)->uiParticlesList.size(), 3u);
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(spawns, 3);  // at 0.2, 0.4 and 0.6 s; the attempts after found no free unit
    // The units end at 2.2, 2.4 and 2.6 s. The attempt at 2.2 s runs before the first one ends
    // in that frame and finds none free; the one at 2.4 s takes it again as the second ends.
    StepSeconds(0.95);
    // At 2.45 s the third unit and the one respawned at 2.4 s are live.
    EXPECT_EQ(Pool(system)->uiParticlesAlive.size(), 2u);
    StepSeconds(0.2);
    // At 2.65 s the third has ended, and the attempt at 2.6 s has taken the unit left free since
    // 2.4 s, so the count is two again.
    EXPECT_EQ(Pool(system)->uiParticlesAlive.size(), 2u);
}

TEST_F(UiParticleTest, ANonLoopingEmitterStopsAfterItsDurationAndLetsItsUnitsFinish) {
    // Twenty units are more than the ten or so spawns that 10 per second can give in 1 s, so the
    // duration sets the limit and not the cap.
    UiParticleSystem* system = Emitter(20, 10.0f, Vec2{1.5f});
    system->loopingOn = false;
    system->duration = 1.0f;
    system->StartParticleSystem();
    StepSeconds(1.05);
    EXPECT_FALSE(system->running);
    const std::size_t live = Pool(system)->uiParticlesAlive.size();
    // No unit has ended by 1.05 s, as the first spawns at about 0.1 s and lives 1.5 s; eight
    // leaves room for a spawn lost at either end.
    EXPECT_GE(live, 8u);
    StepSeconds(0.3);
    EXPECT_LE(Pool(system)->uiParticlesAlive.size(), live);  // none spawned since
    EXPECT_FALSE(Pool(system)->uiParticlesAlive.empty());    // the young ones still fly
    StepSeconds(1.5);
    EXPECT_TRUE(Pool(system)->uiParticlesAlive.empty());
    EXPECT_EQ(Pool(system)->uiParticlesList.size(), 20u);
}

TEST_F(UiParticleTest, ARateOfZeroSpawnsNothing) {
    // Five units stay free, so it is the rate and not the cap that keeps the live list empty.
    UiParticleSystem* system = Emitter(5, 0.0f, Vec2{1.0f});
    system->StartParticleSystem();
    StepSeconds(1.0);
    EXPECT_TRUE(Pool(system)->uiParticlesAlive.empty());
}

TEST_F(UiParticleTest, AConeAtNinetyDegreesSendsEveryUnitAlongTheLocalRight) {
    UiParticleSystem* system = Emitter(4, 30.0f, Vec2{1.0f});
    system->emitterConeDirectionAsAngle = 90.0f;
    system->emitterConeAngle = 0.0f;
    system->noiseIntensity = 0.0f;
    system->StartParticleSystem();
    // Four spawns at 30 per second take about 0.13 s, so by 0.3 s all have had frames to move, and
    // with 1 s to live none has ended.
    StepSeconds(0.3);
    ASSERT_FALSE(Pool(system)->uiParticlesAlive.empty());
    for (UiParticleUnit* unit : Pool(system)->uiParticlesAlive) {
        EXPECT_NEAR(unit->moveDirection.x, 1.0f, 1e-5f);
        EXPECT_NEAR(unit->moveDirection.y, 0.0f, 1e-5f);
        EXPECT_GT(unit->transform().localPosition().x, 0.0f);
        EXPECT_NEAR(unit->transform().localPosition().y, 0.0f, 1e-3f);
    }
}

TEST_F(UiParticleTest, GlobalUnitsStayWhereTheyAreWhenTheEmitterMovesAndLocalOnesGoAlong) {
    for (auto space : {UiParticleSystem::SimulationSpaceEnum::Global,
                       UiParticleSystem::SimulationSpaceEnum::Local}) {
        UiParticleSystem* system = Emitter(1, 100.0f, Vec2{5.0f});
        // Without speed or noise the unit has no motion of its own, so a shift on screen comes
        // from the emitter.
        system->startSpeedMinMax = Vec2{0.0f};
        system->noiseIntensity = 0.0f;
        system->simulationSpace = space;
        system->StartParticleSystem();
        StepFrames(2);
        ASSERT_EQ(Pool(system)->uiParticlesAlive.size(), 1u);
        UiParticleUnit* unit = Pool(system)->uiParticlesAlive.front();
        const Vec2 before = engine::RectTransform::Of(unit->gameObject())->ScreenPosition();
        system->transform().SetLocalPosition(system->transform().localPosition() +
                                             Vec3{200.0f, 0.0f, 0.0f});
        StepFrames(1);
        const Vec2 after = engine::RectTransform::Of(unit->gameObject())->ScreenPosition();
        const float moved = space == UiParticleSystem::SimulationSpaceEnum::Global ? 0.0f : 200.0f;
        EXPECT_NEAR(after.x - before.x, moved, 0.5f);
        engine::Destroy(&system->transform().parent()->gameObject());
        StepFrames(1);
    }
}

TEST_F(UiParticleTest, AConvergingUnitMeetsATargetThatMoves) {
    UiParticleSystem* system = Emitter(1, 100.0f, Vec2{1.0f});
    engine::RectTransform* target = engine::CreateUiObject("Target", system->transform().parent());
    target->SetAnchoredPosition(Vec2{300.0f, 600.0f});
    system->convergeMode = UiParticleSystem::ConvergeToATargetEnum::ConvergeToATarget;
    system->convergeTargetToAssign = &target->gameObject();
    // A full circle lets the unit set off away from the target, which is why the gap is checked
    // only after the first eleven frames, once the pull has had time to turn it.
    system->emitterConeAngle = 360.0f;
    system->StartParticleSystem();
    StepFrames(2);
    ASSERT_EQ(Pool(system)->uiParticlesAlive.size(), 1u);
    UiParticleUnit* unit = Pool(system)->uiParticlesAlive.front();
    engine::RectTransform* rect = engine::RectTransform::Of(unit->gameObject());
    float lastGap = std::numeric_limits<float>::max();
    // With the two frames above this comes to 58, short of the 60 frames in a 1 s life, so the
    // unit is still live when its position is read. The target drifts 56 x 4 = 224 units left
    // meanwhile.
    for (int frame = 0; frame < 56; ++frame) {
        target->SetAnchoredPosition(target->anchoredPosition() + Vec2{-4.0f, 0.0f});
        StepFrames(1);
        const float gap = glm::length(rect->ScreenPosition() - target->ScreenPosition());
        if (frame > 10) {
            EXPECT_LT(gap, lastGap + 1e-3f) << frame;
        }
        lastGap = gap;
    }
    EXPECT_LT(lastGap, 40.0f);
}

TEST_F(UiParticleTest, AUnitGivenNoLifetimeEndsAtOnceInsteadOfReadingNotANumber) {
    UiParticleSystem* system = Emitter(2, 100.0f, Vec2{0.0f});
    system->loopingOn = false;
    system->duration = 0.01f;  // one spawn, on the first frame
    system->StartParticleSystem();
    StepFrames(3);
    EXPECT_TRUE(Pool(system)->uiParticlesAlive.empty());
    for (UiParticleUnit* unit : Pool(system)->uiParticlesList) {
        // A NaN compares false in every ordering and is unequal even to itself, so it needs isnan
        // rather than a range check.
        EXPECT_FALSE(std::isnan(unit->lifetimeProgression));
    }
}

}  // namespace
