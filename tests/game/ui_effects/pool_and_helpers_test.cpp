// The fixed pool with unit lifetimes, the sine-wave animator, the press-only button, the blinking
// and frame-rate labels, and the vector and hierarchy helpers.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/storage.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/zorvik_manager.h"
#include "game/ui_effects/pellor_extensions.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"
#include "game/ui_effects/small_helpers.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The tests on this fixture share no objects; each builds its own and checks it through the
// component's state or through the messages captured by log().
class ToolkitTest : public testing_support::HeadlessFixture {};

TEST_F(ToolkitTest, AFullPoolHandsOutNothingUntilAUnitsLifetimeIsOver) {
    engine::Template unitTemplate{"PoolUnit", [](GameObject& root) {
                                      root.AddComponent<game::PoolingObjUnit>();
                                      root.AddComponent<game::PoolingObjUnitDemo>();
                                  }};
    GameObject* poolObject = GameObject::Create("Pool");
    // Away from the origin, so that a unit placed at the pool can be told from one left at zero.
    poolObject->transform().SetPosition(Vec3{3.0f, 0.0f, 0.0f});
    auto* pool = poolObject->AddComponent<game::PoolingSystemPellor>();
    pool->poolingObj = &unitTemplate;
    pool->maxObjectsInPool = 3;
    pool->lifetimeOfUnit = 0.5f;
    int initialised = 0;
    pool->actionOnPoolObjInitialization = [&](GameObject*) { ++initialised; };
    // The pool builds its units in its first frame, so the template, the size, the lifetime and
    // the callback must be set before this step.
    StepFrames(1);
    ASSERT_TRUE(pool->isPoolCreated);
    EXPECT_EQ(initialised, 3);
    EXPECT_EQ(log().Count("InitialTasksDone"), 3);
    pool->CreateThePool();  // the second time does nothing
    // Still 3 and not 6: isPoolCreated is already set, and a second build must not add units.
    EXPECT_EQ(pool->poolingObjsList.size(), 3u);

    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(pool->InstantiateFromPool());
        // The gaps spread the ages: after the loop the three units are about 0.3, 0.2 and 0.1 s
        // old, so they do not expire together.
        StepSeconds(0.1);
    }
    // Units are handed out from the front of the list.
    EXPECT_EQ(out[0], &pool->poolingObjsList[0]->gameObject());
    EXPECT_TRUE(out[2]->activeInHierarchy());
    EXPECT_EQ(out[2]->transform().position(), (Vec3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(log().Count("Instantiated"), 3);
    // A pool with no free unit returns null; it neither grows nor takes back a unit that is in
    // use, so callers have to check.
    EXPECT_EQ(pool->InstantiateFromPool(), nullptr);

    StepSeconds(0.25);  // the first unit has lived its 0.5 s
    EXPECT_FALSE(out[0]->activeInHierarchy());
    // The first unit is now about 0.55 s old and the second about 0.45 s, so just one has been
    // reset.
    EXPECT_EQ(log().Count("Resetted"), 1);
    // The same object comes back, reused and not rebuilt. The request after it finds the other two
    // units still out.
    EXPECT_EQ(pool->InstantiateFromPool(), out[0]);
    EXPECT_EQ(pool->InstantiateFromPool(), nullptr);
}

TEST_F(ToolkitTest, TheHierarchyIsListedLevelByLevelInChildOrder) {
    GameObject* go = GameObject::Create("go");
    GameObject* a = GameObject::Create("A", &go->transform());
    GameObject::Create("A1", &a->transform());
    GameObject* a2 = GameObject::Create("A2", &a->transform());
    GameObject::Create("A2a", &a2->transform());
    GameObject* b = GameObject::Create("B", &go->transform());
    GameObject::Create("B1", &b->transform());
    std::vector<std::string> names;
    for (GameObject* g : game::PellorExtensions::GetChildListIncludingThis(go)) {
        names.push_back(g->name());
    }
    // An object's direct children are listed together, then each child is descended into in turn.
    // go gives A and B, A gives A1 and A2, A2 gives A2a, and only then does B give B1, so A2a
    // stands before B1 although it lies deeper.
    EXPECT_EQ(names, (std::vector<std::string>{"go", "A", "B", "A1", "A2", "A2a", "B1"}));

    b->AddComponent<game::PoolingObjUnit>();
    a2->AddComponent<game::PoolingObjUnit>();  // a grandchild: not a direct child
    const auto units =
        game::PellorExtensionsGeneric<game::PoolingObjUnit>::GetGoRecursivelyInChildrenOrAType(go);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(&units[0]->gameObject(), b);
}

TEST_F(ToolkitTest, VectorLayerAndSettingHelpers) {
    using P = game::PellorExtensions;
    // The ignored axis becomes 0 and the other two keep their values.
    EXPECT_EQ(P::Vector3IngoringY({1, 2, 3}), (Vec3{1, 0, 3}));
    EXPECT_EQ(P::Vector3IngoringZ({1, 2, 3}), (Vec3{1, 2, 0}));
    // An empty list gives the zero vector, where dividing by a count of 0 would give NaN.
    EXPECT_EQ(P::AveragePosOfAVector3List({}), Vec3{0.0f});
    // Averaged axis by axis: (0 + 2) / 2 = 1, (0 + 4) / 2 = 2 and (0 - 6) / 2 = -3.
    EXPECT_EQ(P::AveragePosOfAVector3List({{0, 0, 0}, {2, 4, -6}}), (Vec3{1, 2, -3}));
    // The values are random, so repeated draws check the range and nothing else; both ends are
    // allowed.
    for (int i = 0; i < 50; ++i) {
        const Vec3 r = P::GetARandomVector3NegToPos();
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(r[k] >= -1.0f && r[k] <= 1.0f);
    }
    GameObject* go = GameObject::Create("Layered");
    go->SetLayer(8);
    // The mask holds one bit per layer, so layer 8 is 1 << 8 and not the number 8. The
    // neighbouring bits 7 and 9 below would expose a shift that is off by one.
    EXPECT_TRUE(P::LayerCheckInsideLayerMaskOrNot(go, 1u << 8));
    EXPECT_FALSE(P::LayerCheckInsideLayerMaskOrNot(go, (1u << 7) | (1u << 9)));
    // This deactivates the object and does not destroy it, so the pointer can still be read below.
    P::GoDelete(go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(go->IsDestroying());
    // The value comes first and the key second.
    P::SavePPInt(42, "BEST");
    EXPECT_EQ(engine::Settings::GetInt("BEST"), 42);
}

TEST_F(ToolkitTest, SineWaveThreadsSwayAroundTheStartPoseAndStoppingLeavesItThere) {
    GameObject* go = GameObject::Create("Swayer");
    go->transform().SetLocalPosition(Vec3{0.0f, 1.0f, 0.0f});
    auto* anim = go->AddComponent<game::SinWaveScriptedAnimation>();
    anim->runOnStart = true;
    game::SinWaveAnimationThread bob;
    bob.speed = 1.0f;  // one cycle per second
    bob.isAffectingPos = true;
    bob.positionXTransitionMul = 0.0f;
    // With a start height of 1 and a multiplier of 2, y swings between -1 and 3. The zero
    // multipliers hold x and z still.
    bob.positionYTransitionMul = 2.0f;
    bob.positionZTransitionMul = 0.0f;
    anim->sinWaveAnimationThreads = {bob};
    StepFrames(1);  // the start step remembers the pose
    ASSERT_TRUE(anim->isRunning);
    StepFrames(14);  // a quarter of a cycle after the first step
    // Counting the start frame, 15 of the 60 frames in a cycle have passed, so the sine is close
    // to 1 and y is close to 1 + 2 * 1 = 3.
    EXPECT_NEAR(go->transform().localPosition().y, 1.0f + 2.0f, 0.05f);
    StepFrames(15);
    // Half a cycle, where y changes fastest, by about 2 * 2 * pi / 60 = 0.21 a frame. A tolerance
    // of 0.05 would therefore show a single step too many or too few.
    EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 0.05f);
    anim->StopAnim();
    // Read after StopAnim, so the check is that nothing moves the object from then on.
    const Vec3 stopped = go->transform().localPosition();
    StepFrames(10);
    EXPECT_EQ(go->transform().localPosition(), stopped);
}

TEST_F(ToolkitTest, ASoftTouchButtonActsOnThePressAndNotOnTheRelease) {
    engine::RectTransform* rect = engine::CreateUiObject("Soft", nullptr);
    GameObject* go = &rect->gameObject();
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<game::SoftTouchButton>();
    int actions = 0;
    int taps = 0;
    button->ActionButtonFun = [&] { ++actions; };
    button->sceneEventOnTap.AddListener([&] { ++taps; });
    // The pointer handlers are called directly, so the test needs no canvas, hit test or frame.
    // One press runs both the function and the event.
    button->OnPointerDown({});
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(taps, 1);
    button->OnPointerUp({});
    EXPECT_EQ(actions, 1);
}

TEST_F(ToolkitTest, ABlinkingLabelKeepsItsColourAndSwingsItsOpacity) {
    engine::RectTransform* rect = engine::CreateUiObject("Blink", nullptr);
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    text->SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    auto* blink = rect->gameObject().AddComponent<game::ColorBlinkText>();
    blink->minimumOpacity = 0.3f;
    float lowest = 1.0f;
    float highest = 0.0f;
    // 90 frames are 1.5 s, long enough for the opacity to come near both ends of its swing.
    for (int i = 0; i < 90; ++i) {
        StepFrames(1);
        lowest = std::min(lowest, text->color().a);
        highest = std::max(highest, text->color().a);
        // Checked in each frame, because the opacity is written as part of a whole colour and the
        // other channels must be carried over.
        EXPECT_FLOAT_EQ(text->color().g, 0.4f);
    }
    EXPECT_GE(lowest, 0.3f);
    EXPECT_LT(lowest, 0.4f);
    EXPECT_GT(highest, 0.95f);
}

// Frames at a given rate, as a device that slow would give them.
class FrameRateLabelTest : public ToolkitTest {
protected:
    // Steps the engine with a frame time of its own choosing. With as many frames as the rate, a
    // call covers one second.
    void StepAt(float fps, int frames) {
        for (int i = 0; i < frames; ++i) engine::Engine::Step(1.0f / fps);
    }
};

TEST_F(FrameRateLabelTest, TheLabelTurnsYellowBelow35AndRedBelow20) {
    engine::RectTransform* rect = engine::CreateUiObject("FPS", nullptr);
    auto* text = rect->gameObject().AddComponent<engine::Text>();
    rect->gameObject().AddComponent<game::FPSDisplay>();
    // Each phase lasts one second, which gives the label time to settle on the new rate to two
    // decimals.
    StepAt(60.0f, 60);
    EXPECT_EQ(text->text().substr(0, 9), "60.00 FPS");
    EXPECT_EQ(text->color(), engine::Color::White());
    StepAt(30.0f, 30);
    EXPECT_EQ(text->text().substr(0, 9), "30.00 FPS");
    // 30 is under 35 but not under 20, so the label is yellow. 19 is under both limits, and there
    // red has to win.
    EXPECT_EQ(text->color(), (engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    StepAt(19.0f, 19);
    EXPECT_EQ(text->text().substr(0, 9), "19.00 FPS");
    EXPECT_EQ(text->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_NE(text->text().find(" ms)"), std::string::npos);

    // Drawn only in debug mode; hiding the label, not the object, keeps it listening for it.
    auto* manager = GameObject::Create("Manager")->AddComponent<game::ZorvikManager>();
    auto* display = rect->gameObject().GetComponent<game::FPSDisplay>();
    // The display must be given its manager before OnGameInitializing. With debugModeOn not yet
    // set the label is hidden, and the later call looks at the flag again.
    display->OnSelfDistributionAction(manager);
    EXPECT_FALSE(text->enabled());
    manager->debugModeOn = true;
    display->OnGameInitializing();
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(display->isActiveAndEnabled());

    auto* bare = GameObject::Create("NoLabel")->AddComponent<game::FPSDisplay>();
    StepFrames(1);
    EXPECT_TRUE(log().Contains("UtilityFramesPerSecond needs a GUIText component!"));
    // With no Text beside it, the component logs the error and switches itself off.
    EXPECT_FALSE(bare->enabled());
}

}  // namespace
