/*
 * Checks tweens from start to end: movement, jumps, paths, loops, values read through functions,
 * and how they are stopped or completed. A test starts a tween on a target, steps whole frames of
 * 1/64 s and compares the target with a value worked out from the elapsed share of the duration.
 * Ends are mostly compared exactly, points along the way with a small tolerance. The target is
 * also the key by which running tweens are found, killed or completed, and tweens end when their
 * target is destroyed.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

// 64 frames per second: a binary fraction, so frame times add up exactly and tweens of
// 1/4, 1/2 and 1 s end on a frame.
constexpr float kFrame = 1.0f / 64.0f;

// Steps the engine with its own frame length rather than the fixture's, so that the elapsed times
// in these tests are exact.
class TweenTest : public testing_support::HeadlessFixture {
protected:
    // Every object has the same name, as the tests tell them apart by pointer alone.
    GameObject* MakeObject(const Vec3& at = Vec3{0.0f}) {
        GameObject* go = GameObject::Create("thing");
        go->transform().SetPosition(at);
        return go;
    }
    // Each step runs one whole engine frame, so delays, tweens and callbacks advance together as
    // they would in play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }
};

TEST_F(TweenTest, MoveReachesItsTargetExactlyAlongItsEase) {
    GameObject* go = MakeObject({1, 2, 3});
    const Vec3 target{4.1f, -2.7f, 0.3f};
    int completed = 0;
    Tween::Move(go->transform(), target, 0.5f).SetEase(Ease::kLinear).OnComplete([&] {
        ++completed;
    });
    Frames(8);  // 0.125 s
    // 8 of 32 frames are a quarter of the way, and x travels 3.1 in all.
    EXPECT_NEAR(go->transform().position().x, 1.0f + 3.1f * 0.25f, 1e-5f);
    EXPECT_EQ(completed, 0);
    Frames(24);
    // Exact even though 4.1 and -2.7 have no exact binary form: the last frame must give the
    // target itself, not a sum that comes close.
    EXPECT_EQ(go->transform().position(), target);
    EXPECT_EQ(completed, 1);
    // Further frames must not call the callback again, and the finished tween is no longer found
    // by its target.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(go->transform()));

    // No duration: it lands on the next frame, callback included.
    Tween::Move(go->transform(), {0, 0, 0}, 0.0f).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(go->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, JumpArcsToItsPowerAndLandsExactlyOnItsTarget) {
    GameObject* one = MakeObject({0, 0, 0});
    GameObject* two = MakeObject({0, 0, 0});
    const Vec3 target{2.3f, 0.7f, -1.9f};
    Tween::Jump(one->transform(), target, 1.5f, 1, 1.0f).SetEase(Ease::kLinear);
    Tween::Jump(two->transform(), target, 1.0f, 2, 1.0f).SetEase(Ease::kLinear);
    Frames(32);  // half way
    // Height is the straight line from start to target plus the hop. Halfway the line is at 0.35,
    // and the single hop is at its full 1.5.
    EXPECT_NEAR(one->transform().position().y, 0.35f + 1.5f, 1e-5f);
    EXPECT_NEAR(two->transform().position().y, 0.35f, 1e-5f);  // between its two arcs
    EXPECT_NEAR(one->transform().position().x, 1.15f, 1e-5f);
    Frames(16);  // three quarters: the top of the second arc
    // At three quarters the line is at 0.525, and the second of the two hops is at its top, 1.0
    // above it.
    EXPECT_NEAR(two->transform().position().y, 0.525f + 1.0f, 1e-5f);
    Frames(16);
    EXPECT_EQ(one->transform().position(), target);
    EXPECT_EQ(two->transform().position(), target);
}

TEST_F(TweenTest, JumpUnderAParentLandsOnTheWorldTargetWithAnyEase) {
    GameObject* parent = MakeObject({5, 1, 0});
    parent->transform().SetLocalScale(Vec3{2.0f});
    GameObject* go = MakeObject({0, 0, 0});
    // The true keeps the object where it is in the world while it gets a parent that is moved and
    // scaled.
    go->transform().SetParent(&parent->transform(), true);
    const Vec3 target{-1, 4, 2};
    // In the parent's space the target is (-3, 1.5, 1), so a tween that mixed up the two spaces
    // would land elsewhere. OutBack runs past the target on the way and still has to end on it.
    Tween::Jump(go->transform(), target, 0.25f, 1, 0.15f).SetEase(Ease::kOutBack);
    Frames(10);  // 0.156 s
    const Vec3 p = go->transform().position();
    // A tolerance is used here because the position goes through the parent's scale and offset and
    // back.
    EXPECT_NEAR(p.x, target.x, 1e-5f);
    EXPECT_NEAR(p.y, target.y, 1e-5f);
    EXPECT_NEAR(p.z, target.z, 1e-5f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    GameObject* go = MakeObject({0, 0, 0});
    Tween::LocalMove(go->transform(), {10, 0, 0}, 0.25f).SetDelay(0.125f).SetEase(Ease::kLinear);
    // The delay of 0.125 s is eight frames, so after seven nothing has moved yet.
    Frames(7);
    EXPECT_EQ(go->transform().localPosition().x, 0.0f);
    go->transform().SetLocalPosition({6, 0, 0});  // moved by someone else during the delay
    Frames(5);  // the delay ends after one more frame, then 1/16 s of play
    // Four frames of sixteen are a quarter of the way from the new start 6 to 10, which gives 7.
    // Had the start been read when the tween was made, this would be 2.5.
    EXPECT_NEAR(go->transform().localPosition().x, 6.0f + 4.0f * 0.25f, 1e-5f);
    Frames(12);
    EXPECT_EQ(go->transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, RotateAndScaleEndOnTheirTargets) {
    GameObject* go = MakeObject();
    go->transform().SetLocalScale(Vec3{0.0f});
    Tween::Rotate(go->transform(), {0, 90, 0}, 0.25f);
    Tween::Scale(go->transform(), 1.0f, 0.5f).SetEase(Ease::kOutBounce);
    Frames(32);
    EXPECT_EQ(go->transform().localScale(), Vec3{1.0f});
    // Ninety degrees about y turn the forward direction from +z to +x.
    const Vec3 forward = go->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(TweenTest, PathRunsThroughItsWaypointsAtAnEvenSpeed) {
    GameObject* square = MakeObject({0, 0, 0});
    // Both options are on: the path closes back to its start, and the object faces along its way.
    Tween::Path(square->transform(), {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 1.0f,
                {PathType::kLinear, true, true})
        .SetEase(Ease::kLinear);
    Frames(8);  // 1/8 of a 4-unit loop
    EXPECT_NEAR(square->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(square->transform().forward().x, 1.0f, 1e-4f);  // facing along the first side
    Frames(16);
    // 24 of 64 frames are 3/8 of four units, so 1.5 along: the first side and half of the second.
    EXPECT_NEAR(square->transform().position().z, 0.5f, 1e-5f);
    EXPECT_NEAR(square->transform().position().x, 1.0f, 1e-5f);
    Frames(40);
    EXPECT_EQ(square->transform().position(), Vec3(0, 0, 0));  // closed: back at the start

    GameObject* curve = MakeObject({0, 0, 0});
    const std::vector<Vec3> points{{2, 0, 1}, {4, 0, 0}, {6, 0, 2}};
    Tween::Path(curve->transform(), points, 4.0f).SetEase(Ease::kLinear);
    float closest = 1e9f;
    for (int i = 0; i < 256; ++i) {
        Frames(1);
        // One frame covers about 0.03 units, so the nearest sample lies well within 0.05 if the
        // curve really passes through the middle waypoint.
        closest = std::min(closest, glm::length(curve->transform().position() - points[1]));
    }
    EXPECT_LT(closest, 0.05f);  // a smooth curve through every waypoint
    EXPECT_EQ(curve->transform().position(), points.back());
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
    GameObject* restart = MakeObject();
    GameObject* yoyo = MakeObject();
    GameObject* forever = MakeObject();
    int restartDone = 0, yoyoDone = 0;
    Tween::LocalMove(restart->transform(), {1, 0, 0}, 0.25f)
        .SetEase(Ease::kLinear)
        .SetLoops(3)
        .OnComplete([&] { ++restartDone; });
    Tween::LocalMove(yoyo->transform(), {1, 0, 0}, 0.25f)
        .SetEase(Ease::kLinear)
        .SetLoops(2, LoopType::kYoyo)
        .OnComplete([&] { ++yoyoDone; });
    TweenHandle endless = Tween::LocalMove(forever->transform(), {1, 0, 0}, 0.25f)
                              .SetEase(Ease::kLinear)
                              .SetLoops(-1, LoopType::kYoyo);
    // 0.3125 s is 0.0625 s into the second play of 0.25 s, so a restarting tween is at 0.25 and
    // one on its way back at 1 - 0.25.
    Frames(20);  // 0.3125 s: second play, a quarter in
    EXPECT_NEAR(restart->transform().localPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(yoyo->transform().localPosition().x, 0.75f, 1e-5f);  // on the way back
    Frames(12);                                                      // 0.5 s
    // Two plays of a yoyo end where it began, not on the target.
    EXPECT_EQ(yoyo->transform().localPosition().x, 0.0f);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(restartDone, 0);
    Frames(16);  // 0.75 s
    EXPECT_EQ(restart->transform().localPosition().x, 1.0f);
    EXPECT_EQ(restartDone, 1);
    Frames(500);
    // A loop count of -1 never completes, so the handle stays active however long it runs.
    EXPECT_TRUE(endless.IsActive());
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensWithoutCallbacks) {
    GameObject* a = MakeObject();
    GameObject* b = MakeObject();
    int callbacks = 0;
    Tween::Move(a->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; });
    Tween::Scale(a->transform(), 3.0f, 1.0f).OnComplete([&] { ++callbacks; });
    Tween::Move(b->transform(), {5, 0, 0}, 0.25f).OnComplete([&] { ++callbacks; });
    // Two frames put the first object on its way, so that a kill that jumped back or on to the end
    // would show.
    Frames(2);
    const Vec3 stoppedAt = a->transform().position();
    // Returns how many tweens were stopped: the move and the scale of this target, but not the
    // other object's.
    EXPECT_EQ(Tween::Kill(a->transform()), 2);
    Frames(20);
    EXPECT_EQ(a->transform().position(), stoppedAt);
    EXPECT_EQ(b->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(callbacks, 1);  // b's only
    EXPECT_EQ(Tween::Kill(a->transform()), 0);
}

TEST_F(TweenTest, CompleteByTargetJumpsToTheEndsAndRunsCallbacksOnce) {
    GameObject* item = MakeObject();
    std::vector<std::string> order;
    Tween::Rotate(item->transform(), {0, 0, 45}, 0.25f).OnComplete([&] {
        order.push_back("turn");
    });
    Tween::Jump(item->transform(), {3, 0, 0}, 1.0f, 1, 0.25f).SetDelay(1.0f).OnComplete([&] {
        order.push_back("jump");
        // The way items are handed on: a new flight begins from inside the callback.
        Tween::Jump(item->transform(), {0, 0, 7}, 1.0f, 1, 0.25f);
    });
    Frames(1);
    // Counts the two tweens that were running when it was called. The flight begun inside the
    // callback must be neither counted nor completed, or handing an item on would end the new
    // flight at once.
    EXPECT_EQ(Tween::Complete(item->transform()), 2);
    EXPECT_EQ(item->transform().position(), Vec3(3, 0, 0));  // even the delayed one
    // Callbacks run in the order the tweens were made, although the second was still waiting out
    // its delay.
    EXPECT_EQ(order, (std::vector<std::string>{"turn", "jump"}));
    EXPECT_TRUE(Tween::IsTweening(item->transform()));  // the new flight survives
    Frames(16);
    EXPECT_EQ(item->transform().position(), Vec3(0, 0, 7));
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    GameObject* go = MakeObject();
    auto* group = go->AddComponent<CanvasGroup>();
    int callbacks = 0;
    TweenHandle move =
        Tween::Move(go->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++callbacks; });
    // The second tween targets a component instead of the transform and must end along with its
    // object too.
    Tween::Fade(*group, 0.0f, 0.5f).OnComplete([&] { ++callbacks; });
    Frames(3);
    Destroy(go);
    Frames(3);
    EXPECT_FALSE(move.IsActive());
    Frames(50);
    EXPECT_EQ(callbacks, 0);
    move.SetEase(Ease::kLinear).Kill();  // an ended handle ignores calls
    EXPECT_EQ(Tween::Complete(go), 0);   // a dangling target finds nothing
}

TEST_F(TweenTest, ValueTweensGoThroughGetterAndSetter) {
    GameObject* owner = MakeObject();
    float angle = 2.0f;
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    // The end value is worked out here, once, so it stays 3 while angle itself changes.
    Tween::To(
        owner, [&] { return angle; }, [&](float v) { angle = v; }, angle + 1.0f, 0.25f);
    // Only the alpha is tweened. The colour is read anew through the getter on each update, which
    // lets the red set halfway survive to the end.
    Tween::Alpha(
        owner, [&] { return color; }, [&](const Color& c) { color = c; }, 0.0f, 0.25f)
        .SetEase(Ease::kLinear);
    Frames(8);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    color.r = 0.9f;  // the hue may change while the alpha runs
    Frames(8);
    EXPECT_FLOAT_EQ(angle, 3.0f);
    EXPECT_EQ(color, Color(0.9f, 0.4f, 0.6f, 0.0f));

    float driven = -1.0f;
    Tween::Value(owner, 10.0f, 20.0f, 0.25f, [&](float v) {
        driven = v;
    }).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    Frames(4);  // a quarter in: 3/16 - 2/64 of the way
    // A quarter into the curve the share is 0.15625, and over the span from 10 to 20 that gives
    // 11.5625.
    EXPECT_NEAR(driven, 11.5625f, 1e-4f);
}

TEST_F(TweenTest, InterfaceElementsAndMaterialsFadeAndChangeColour) {
    GameObject* panel = MakeObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = panel->AddComponent<Image>();
    auto* label = panel->AddComponent<Text>();
    image->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    Tween::Fade(*group, 0.0f, 0.25f).SetEase(Ease::kLinear);
    // The first number is the alpha to reach, the second the duration.
    Tween::Fade(*image, 0.25f, 0.25f);
    Tween::ToColor(*label, Color(0, 0, 1, 0.5f), 0.25f);

    auto shared = std::make_shared<Material>("shared");
    shared->SetColor(Color(0, 1, 0, 1));
    auto* one = MakeObject()->AddComponent<MeshRenderer>(Mesh::CreateBox(), shared);
    auto* two = MakeObject()->AddComponent<MeshRenderer>(Mesh::CreateBox(), shared);
    // Both renderers were given the same material. The tweens work on each renderer's own copy of
    // it, so the red one and the faded one do not disturb each other.
    Tween::ToColor(*one, Color(1, 0, 0, 1), 0.25f);
    Tween::Fade(*two, 0.0f, 0.25f);
    Frames(8);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    Frames(8);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->color(), Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(label->color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(one->material().color(), Color(1, 0, 0, 1));
    // Fading leaves the green as it was and takes only the alpha to 0.
    EXPECT_EQ(two->material().color(), Color(0, 1, 0, 0));
    EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));  // each renderer changed its own copy
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
    GameObject* scaled = MakeObject();
    GameObject* unscaled = MakeObject();
    Tween::Move(scaled->transform(), {1, 0, 0}, 0.125f);
    Tween::Move(unscaled->transform(), {1, 0, 0}, 0.125f).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    Frames(10);
    // Ten frames are longer than either tween, but the scaled one has had no time pass at all.
    EXPECT_EQ(scaled->transform().position().x, 0.0f);
    EXPECT_EQ(unscaled->transform().position().x, 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(10);
    // The halted tween was only waiting: once time runs again it goes on and reaches its target.
    EXPECT_EQ(scaled->transform().position().x, 1.0f);
}

TEST_F(TweenTest, TweensWithoutATargetEndWithTheScene) {
    float value = 0.0f;
    // Without a target there is no object whose end could stop this tween, so the scene's end has
    // to do it.
    TweenHandle loose = Tween::Value(nullptr, 0.0f, 1.0f, 10.0f, [&](float v) { value = v; });
    GameObject* keeper = MakeObject();
    DontDestroyOnLoad(keeper);
    TweenHandle kept = Tween::Move(keeper->transform(), {9, 0, 0}, 10.0f);
    // Called directly, in place of a real scene change. Both tweens last ten seconds and no frame
    // is stepped, so neither could have finished by itself.
    TweenSystem::Current()->SceneUnloaded();
    EXPECT_FALSE(loose.IsActive());
    EXPECT_TRUE(kept.IsActive());
}

}  // namespace
}  // namespace engine
