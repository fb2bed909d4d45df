// Scripted interface transitions and the transform path animator.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_effects/transforms_update_as_defined.h"
#include "game/ui_effects/transition_from_to_runtime.h"
#include "game/ui_effects/ui_obj_scripted_transition.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::PellorUiTransitionExtensions;
using game::TransformsUpdateAsDefined;
using game::UiObjScriptedTransition;
using Kind = UiObjScriptedTransition::UiObjTransitionsEnum;

class UiTransitionTest : public testing_support::HeadlessFixture {
protected:
    // Each call makes a new element without a parent, whose local position starts at zero; the
    // expected moves below count on that.
    engine::Image* MakeImage() {
        engine::RectTransform* rect = engine::CreateUiObject("Element", nullptr);
        return rect->gameObject().AddComponent<engine::Image>();
    }
};

TEST_F(UiTransitionTest, AFadeInStartsClearAtOnceIsHalfWayAtHalfTimeAndEndsOpaque) {
    engine::Image* image = MakeImage();
    GameObject* go = &image->gameObject();
    PellorUiTransitionExtensions::UiTransitionFadeIn(go, 0.5f, 0.0f);
    // Set inside the call. If it waited for the first step, the element would show opaque for a
    // frame before fading in.
    EXPECT_EQ(image->alpha(), 0.0f);
    StepSeconds(0.25 + 2.0 / 60.0);  // the driver starts on the next frame, progress after it
    // One frame is (1 / 60) / 0.5 = 0.033 of the run, so 0.08 leaves room for about two frames.
    EXPECT_NEAR(image->alpha(), 0.5f, 0.08f);
    StepSeconds(0.3);
    EXPECT_EQ(image->alpha(), 1.0f);
    StepFrames(1);
    EXPECT_EQ(go->GetComponent<UiObjScriptedTransition>(), nullptr);        // gone at its end
    EXPECT_NE(go->GetComponent<game::TransitionFromToRuntime>(), nullptr);  // kept for the next
}

TEST_F(UiTransitionTest, ASecondFadeTakesOverAtOnceAndDecidesTheEnd) {
    engine::Image* image = MakeImage();
    GameObject* go = &image->gameObject();
    PellorUiTransitionExtensions::UiTransitionFadeIn(go, 0.5f, 0.0f);
    StepSeconds(0.3);
    // The fade in is a little over half done here. The fade out does not carry on from that
    // opacity but jumps to its own start.
    PellorUiTransitionExtensions::UiTransitionFadeOut(go, 0.5f, 0.0f);
    EXPECT_EQ(image->alpha(), 1.0f);  // the fade out starts opaque
    StepSeconds(0.3);
    // 0.6 s after the first call, when the fade in would have ended at 1. A value below 1 shows
    // that it no longer writes the opacity.
    EXPECT_LT(image->alpha(), 1.0f);
    StepSeconds(0.4);
    EXPECT_EQ(image->alpha(), 0.0f);
    // Waits on to show that nothing left from either fade changes the opacity afterwards.
    StepSeconds(0.5);
    EXPECT_EQ(image->alpha(), 0.0f);
}

TEST_F(UiTransitionTest, MovesWorkFromTheElementsPlaceAndCombineWithAFade) {
    // start is the position expected inside the call, before a frame has run, and end the one
    // expected after the run.
    struct Case {
        Kind kind;
        Vec3 start;
        Vec3 end;
    };
    // The element's own place is zero here. Moves in begin 1500 to the side or 2000 above and end
    // at that place; moves out begin there and end 2000 away.
    const Case cases[] = {
        {Kind::MoveInFromRight, {1500, 0, 0}, {0, 0, 0}},
        {Kind::MoveInFromLeft, {-1500, 0, 0}, {0, 0, 0}},
        {Kind::MoveInFromUp, {0, 2000, 0}, {0, 0, 0}},
        {Kind::MoveOutToUp, {0, 0, 0}, {0, 2000, 0}},
        {Kind::MoveOutToDown, {0, 0, 0}, {0, -2000, 0}},
    };
    for (const Case& c : cases) {
        engine::Image* image = MakeImage();
        auto* t = image->gameObject().AddComponent<UiObjScriptedTransition>();
        // A speed of 4 makes the run last 1 / 4 = 0.25 s, so the 0.4 s below goes past its end.
        t->UiObjTransitionAutoStart(c.kind, 0.0f, 4.0f);
        EXPECT_EQ(image->transform().localPosition(), c.start) << static_cast<int>(c.kind);
        StepSeconds(0.4);
        EXPECT_EQ(image->transform().localPosition(), c.end) << static_cast<int>(c.kind);
    }

    engine::Image* popup = MakeImage();
    auto* t = popup->gameObject().AddComponent<UiObjScriptedTransition>();
    // The fade needs no positions, so its two vectors are left empty; the second pair belongs to
    // the move from y = 0 to y = 300.
    t->UiObjTransitionCustomStart(Kind::FadeOut, {}, {}, Kind::MoveFromTo, {0, 0, 0}, {0, 300, 0},
                                  0.0f, 2.0f);
    StepSeconds(0.25 + 2.0 / 60.0);
    // Both run on the same time and curve.
    EXPECT_NEAR(popup->alpha(), 1.0f - popup->transform().localPosition().y / 300.0f, 1e-4f);
    StepSeconds(0.3);
    EXPECT_EQ(popup->alpha(), 0.0f);
    EXPECT_EQ(popup->transform().localPosition(), (Vec3{0, 300, 0}));

    engine::Image* grow = MakeImage();
    // A scale other than 1 shows that the end is the element's own scale, which must be remembered
    // before it is set to zero.
    grow->transform().SetLocalScale(Vec3{2.0f});
    grow->gameObject().AddComponent<UiObjScriptedTransition>()->UiObjTransitionAutoStart(
        Kind::ScaleUpFromZero, 0.1f, 4.0f);
    EXPECT_EQ(grow->transform().localScale(), Vec3{0.0f});
    StepSeconds(0.5);
    EXPECT_EQ(grow->transform().localScale(), Vec3{2.0f});
}

// The mover starts at the origin and the target stands 10 along x, so x / 10 tells how far a run
// has come. Tests set the modes they need before calling TransitionStart.
class PathAnimatorTest : public testing_support::HeadlessFixture {
protected:
    GameObject* mover = nullptr;
    GameObject* target = nullptr;
    TransformsUpdateAsDefined* path = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        mover = GameObject::Create("Mover");
        target = GameObject::Create("Target");
        target->transform().SetPosition(Vec3{10.0f, 0.0f, 0.0f});
        path = mover->AddComponent<TransformsUpdateAsDefined>();
        path->AssignObjAndTarget(mover, target);
        path->posTransMode = TransformsUpdateAsDefined::TransformUpdateMode::AsTargetObj;
        path->transitionSpeed = 2.0f;  // half a second
    }
};

TEST_F(PathAnimatorTest, AMovingTargetIsMetExactlyAtTheEndAndTheObjectCanBeParentedToIt) {
    path->parentChildMode = TransformsUpdateAsDefined::ParentChildMode::TargetAsParent;
    path->TransitionStart(0.0f);
    for (int i = 0; i < 40; ++i) {
        // The target moves 0.1 a frame, so an end position read once at the start would miss it by
        // about 3.
        target->transform().Translate(Vec3{0.0f, 0.0f, 0.1f});
        StepFrames(1);
    }
    EXPECT_EQ(mover->transform().parent(), &target->transform());
    const Vec3 met = mover->transform().position();
    // The run takes about 30 of the 40 frames. After it the mover, now a child, is carried along
    // to z = 40 * 0.1 = 4. The tolerance is just over one frame of the target's movement.
    EXPECT_NEAR(glm::length(met - Vec3{10.0f, 0.0f, 4.0f}), 0.0f, 0.11f);  // where the target was
    // Close to zero because the mover had reached the target when it was parented.
    EXPECT_NEAR(mover->transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(PathAnimatorTest, TheAddedCurvesArcThePathAndTheZMultiplierScalesThemAll) {
    // With slopes of 4, 0 and -4 at its keys the curve is the parabola 4t(1 - t): 0 at both ends,
    // 0.75 at a quarter and 1 half way.
    const engine::AnimationCurve hump{engine::Keyframe{0.0f, 0.0f, 0.0f, 4.0f},
                                      engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                                      engine::Keyframe{1.0f, 0.0f, -4.0f, 0.0f}};
    path->addedY = hump;
    path->addedYMul = 2.0f;
    for (float zMul : {1.0f, 0.0f}) {
        // A run starts from where the mover is, so the second round has to put it back first.
        mover->transform().SetPosition(Vec3{0.0f});
        path->addedZMul = zMul;
        path->TransitionStart(0.0f);
        float highest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            StepFrames(1);
            highest = std::max(highest, mover->transform().position().y);
        }
        // The peak is 1 * addedYMul * addedZMul, which gives 2 for the first round and 0 for the
        // second, although only the y curve was set.
        EXPECT_NEAR(highest, 2.0f * zMul, 0.02f) << zMul;
        // The hump is back at 0 when the run ends, so it adds nothing to the end position.
        EXPECT_EQ(mover->transform().position(), (Vec3{10.0f, 0.0f, 0.0f}));
    }
}

TEST_F(PathAnimatorTest, AScaleCurveGrowsFromNothingWhateverTheScaleAtStart) {
    mover->transform().SetLocalScale(Vec3{5.0f});
    path->scaleTransMode = TransformsUpdateAsDefined::ScaleUpdateMode::AsAnimCurve;
    path->addedScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    path->TransitionStart(0.0f);
    StepFrames(2);
    // Two frames into a 30-frame run the curve is at most about 0.07. Multiplied by the starting
    // scale of 5, even a single step would give 0.17 and fail.
    EXPECT_LT(mover->transform().localScale().x, 0.1f);
    StepSeconds(0.6);
    // The curve's last value is the scale itself, so the mover ends at 1 and not at 5.
    EXPECT_EQ(mover->transform().localScale(), Vec3{1.0f});
}

TEST_F(PathAnimatorTest, StartingAgainRunsTheStepOnceAFrameAndTheFinishOnce) {
    int finishes = 0;
    // Added once and kept over the runs, so a finish raised more than once in a run would push the
    // count above 4.
    path->eventsAtFinish.AddListener([&] { ++finishes; });
    for (int dive = 0; dive < 4; ++dive) {
        mover->transform().SetPosition(Vec3{0.0f});
        path->TransitionStart(0.0f);
        // Longer than the half-second run, so each run ends before the next start.
        StepSeconds(0.6);
    }
    EXPECT_EQ(finishes, 4);
    // The fifth run takes as long as the first: the step is not piled up.
    mover->transform().SetPosition(Vec3{0.0f});
    path->TransitionStart(0.0f);
    StepSeconds(0.25 + 1.0 / 60.0);
    // Half of the time gives half of the 10 units. A step still registered from an earlier run
    // would show in the callback count below.
    EXPECT_NEAR(mover->transform().position().x, 5.0f, 0.4f);
    game::TransitionFromToRuntime* driver = mover->GetComponent<game::TransitionFromToRuntime>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->actionDuringUpdateValue.size(), 1u);
}

TEST_F(PathAnimatorTest, LookingAlongNoDirectionKeepsTheRotation) {
    using Mode = TransformsUpdateAsDefined::RotatinUpdateMode;
    // Turned by 30 degrees, so that a rotation reset to none would be noticed.
    const engine::Quat turned = engine::QuatFromEulerDegrees(Vec3{0.0f, 30.0f, 0.0f});
    for (Mode mode : {Mode::AlignToPath, Mode::FacingToTarget}) {
        // The direction from mover to target has no length here. Normalising it would divide by
        // zero and fill the rotation with NaN, so the rotation must be left as it is.
        mover->transform().SetPosition(Vec3{10.0f, 0.0f, 0.0f});  // already at the target
        mover->transform().SetRotation(turned);
        path->rotTransMode = TransformsUpdateAsDefined::TransformUpdateMode::AsTargetObj;
        path->rotUpdateMode = mode;
        path->TransitionStart(0.0f);
        StepSeconds(0.6);
        const engine::Quat q = mover->transform().rotation();
        EXPECT_FALSE(std::isnan(q.w)) << static_cast<int>(mode);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 means no turn between the two.
        EXPECT_NEAR(std::abs(glm::dot(q, turned)), 1.0f, 1e-4f) << static_cast<int>(mode);
    }
}

TEST_F(PathAnimatorTest, WithoutATargetNothingMovesAndNoEventIsRaised) {
    int starts = 0;
    path->eventsAtStart.AddListener([&] { ++starts; });
    // This mode takes its end from toPosAssigned, yet a null targetGo still stops the whole run,
    // the start event included.
    path->posTransMode = TransformsUpdateAsDefined::TransformUpdateMode::AsValuesDefined;
    path->toPosAssigned = Vec3{0.0f, 5.0f, 0.0f};
    path->targetGo = nullptr;
    path->TransitionStart(0.0f);
    // Twice the length of a run, so a start that was merely late would show as well.
    StepSeconds(1.0);
    EXPECT_EQ(mover->transform().position(), Vec3{0.0f});
    EXPECT_EQ(starts, 0);
}

TEST_F(PathAnimatorTest, AFollowerKeepsItsStartingOffset) {
    GameObject* follower = GameObject::Create("Follower");
    follower->transform().SetPosition(Vec3{1.0f, 2.0f, 3.0f});
    auto* follow = follower->AddComponent<game::FollowTransformAtOffset>();
    follow->target = &target->transform();
    // The offset is taken in the first frame, so target has to be set before it: (1, 2, 3) - (10,
    // 0, 0) = (-9, 2, 3).
    StepFrames(1);
    target->transform().Translate(Vec3{0.0f, 1.0f, 0.0f});
    StepFrames(1);
    // The target is now at (10, 1, 0), and adding the offset (-9, 2, 3) gives (1, 3, 3).
    EXPECT_EQ(follower->transform().position(), (Vec3{1.0f, 3.0f, 3.0f}));
}

}  // namespace
