#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 64.0f;

// The counter's shape: idle, a "Zoom" pop on a trigger, back to idle when the pop ends.
std::shared_ptr<AnimatorController> PopController() {
    auto c = std::make_shared<AnimatorController>("pop");
    c->AddTrigger("Zoom").AddBool("Hide").AddFloat("Velocity").AddInt("Mode");
    c->AddState(clips::Still("Idle"));
    c->AddState(
        clips::Pulse("Zoom", 0.5f, 0.25f).Event(0.0f, "OnZoomStart").Event(0.125f, "OnZoomPeak"));
    c->AddState(clips::Bob("Walk", 0.5f, 0.5f));
    c->AddState(clips::Fade("Hidden", 1.0f, 0.0f, 0.25f));
    c->AddAnyStateTransition("Zoom").If("Zoom");
    c->AddTransition("Zoom", "Idle").ExitTime(1.0f);
    c->AddTransition("Idle", "Walk").Greater("Velocity", 0.1f);
    c->AddTransition("Walk", "Idle").Less("Velocity", 0.1f);
    c->AddAnyStateTransition("Hidden").If("Hide");
    c->AddTransition("Hidden", "Idle").IfNot("Hide");
    return c;
}

// A behaviour that registers handlers for its object's animation events.
class Listener : public Behaviour {
public:
    void Awake() override {
        auto* animator = GetComponent<Animator>();
        animator->AddEventHandler("OnZoomStart", this, [this] { ++starts; });
        animator->AddEventHandler("OnZoomPeak", this, [this] { ++peaks; });
    }
    int starts = 0;
    int peaks = 0;
};

class AnimatorTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        testing_support::HeadlessFixture::SetUp();
        object = GameObject::Create("counter");
        animator = object->AddComponent<Animator>();
        animator->SetController(PopController());
        listener = object->AddComponent<Listener>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndTheClipEventsCallTheirHandlers) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetTrigger("Zoom");
    animator->SetTrigger("Zoom");  // setting it twice is still one pop
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Zoom"));
    Frames(8);  // 1/8 s into the pop: its peak
    EXPECT_EQ(listener->starts, 1);
    EXPECT_EQ(listener->peaks, 1);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-3f);
    Frames(8);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-5f);
    Frames(64);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(listener->starts, 1);
    EXPECT_EQ(listener->peaks, 1);
}

TEST_F(AnimatorTest, ConditionsOnFloatsAndBoolsPickTheState) {
    animator->SetFloat("Velocity", 2.0f);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    Frames(16);  // half a bob: at its top
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-3f);
    animator->SetBool("Hide", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_NEAR(object->transform().localPosition().y, 0.0f, 1e-5f);  // the bob's offset is gone
    Frames(30);
    EXPECT_TRUE(animator->IsInState("Hidden"));  // no self-transition while Hide holds
    animator->SetBool("Hide", false);
    animator->SetFloat("Velocity", 0.0f);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);
    EXPECT_FALSE(animator->GetBool("Hide"));
}

TEST_F(AnimatorTest, ThePoseIsAnOffsetThatLeavesOtherMovesAlone) {
    object->transform().SetLocalPosition({3, 1, 0});
    animator->SetFloat("Velocity", 1.0f);
    Frames(17);  // top of the bob
    object->transform().SetLocalPosition(object->transform().localPosition() + Vec3{1, 0, 0});
    animator->SetFloat("Velocity", 0.0f);
    Frames(1);
    EXPECT_NEAR(object->transform().localPosition().x, 4.0f, 1e-5f);
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorTest, NamedPropertiesReachTheSetterTheObjectBinds) {
    float alpha = -1.0f;
    int writes = 0;
    animator->BindProperty("alpha", [&](float a) {
        alpha = a;
        ++writes;
    });
    animator->SetBool("Hide", true);
    Frames(9);  // 8 frames into a 1/4 s fade
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    Frames(20);
    EXPECT_EQ(alpha, 0.0f);
    const int settled = writes;
    Frames(10);
    EXPECT_EQ(writes, settled);  // a held value is not written again
}

TEST_F(AnimatorTest, DisablingResetsUnlessTheStateIsKept) {
    animator->SetFloat("Velocity", 1.0f);
    Frames(9);
    object->SetActive(false);
    EXPECT_NEAR(object->transform().localPosition().y, 0.0f, 1e-5f);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetFloat("Velocity"), 0.0f);

    animator->SetKeepAnimatorStateOnDisable(true);
    animator->SetBool("Hide", true);
    Frames(4);
    object->SetActive(false);
    Frames(4);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_TRUE(animator->GetBool("Hide"));
    EXPECT_NEAR(animator->GetNormalizedTime(), 3.0f / 16.0f, 1e-5f);  // no time passed while off
}

TEST_F(AnimatorTest, SwappingTheControllerStartsTheNewOneFromItsDefaults) {
    auto other = std::make_shared<AnimatorController>("other");
    other->AddState(clips::Tilt("Rock", 10.0f, 1.0f)).AddTrigger("Stop");
    animator->SetFloat("Velocity", 1.0f);
    Frames(9);
    animator->SetController(other);
    EXPECT_EQ(animator->GetCurrentStateName(), "Rock");
    EXPECT_NEAR(object->transform().localPosition().y, 0.0f, 1e-5f);
    Frames(16);  // a quarter turn of the rock: full tilt
    EXPECT_NEAR(object->transform().localEulerAngles().z, 10.0f, 1e-2f);
}

TEST_F(AnimatorTest, ATransitionWithADurationCrossFadesThePoses) {
    auto c = std::make_shared<AnimatorController>("fade");
    c->AddTrigger("Drop");
    c->AddState(clips::Slide("Raised", {0, 1, 0}, {0, 1, 0}, 1.0f));
    c->AddState(clips::Still("Rest"));
    c->AddTransition("Raised", "Rest").If("Drop").Duration(0.25f);
    animator->SetController(c);
    Frames(1);
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-5f);
    animator->SetTrigger("Drop");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_TRUE(animator->IsInTransition());
    Frames(8);  // half of the fade
    EXPECT_NEAR(object->transform().localPosition().y, 0.5f, 1e-5f);
    Frames(8);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(object->transform().localPosition().y, 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoopAndUnknownNamesAreLoggedOnce) {
    LogCapture log;
    auto c = std::make_shared<AnimatorController>("loop");
    c->AddState(clips::Still("Spin", 0.25f).Event(0.125f, "OnTurn").Event(0.2f, "Nobody"));
    animator->SetController(c);
    int turns = 0;
    animator->AddEventHandler("OnTurn", nullptr, [&] { ++turns; });
    Frames(64);  // four loops
    EXPECT_EQ(turns, 4);
    EXPECT_NEAR(animator->GetNormalizedTime(), 4.0f, 1e-5f);
    EXPECT_EQ(log.Count("Animation event 'Nobody' on 'counter' has no handler"), 1);
    animator->SetFloat("Missing", 1.0f);
    animator->SetFloat("Missing", 2.0f);
    EXPECT_EQ(log.Count("has no parameter 'Missing'"), 1);
}

// Any-state transitions are tried before those of the current state, each set in the order it
// was added; an any-state transition into the current state is taken only when it allows it.
TEST_F(AnimatorTest, TransitionsAreTriedAnyStateFirstInTheOrderTheyWereAdded) {
    auto c = std::make_shared<AnimatorController>("order");
    c->AddBool("ToB").AddBool("ToC").AddBool("Stay").AddTrigger("Again");
    c->AddState(clips::Still("A")).AddState(clips::Still("B")).AddState(clips::Still("C"));
    c->AddTransition("A", "B").If("ToB");
    c->AddTransition("A", "C").If("ToB");  // never reached: the one before wins
    c->AddAnyStateTransition("C").If("ToC");
    c->AddAnyStateTransition("A").If("Stay");
    c->AddAnyStateTransition("B").If("Again").ToSelf();
    struct Case {
        const char* from;
        std::vector<const char*> bools;
        bool again;
        const char* to;
        bool restarted;  // the state's time began again
    };
    const Case cases[] = {
        {"A", {"ToB"}, false, "B", true},   {"A", {"ToB", "ToC"}, false, "C", true},
        {"B", {"ToB"}, false, "B", false},  // A's transitions do not leave B
        {"A", {"Stay"}, false, "A", false}, {"B", {}, true, "B", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " to " + k.to);
        animator->SetController(c);
        animator->Play(k.from);
        Frames(8);
        for (const char* name : k.bools) animator->SetBool(name, true);
        if (k.again) animator->SetTrigger("Again");
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), k.to);
        const float expected = k.restarted ? 0.0f : 9.0f * kFrame;
        EXPECT_NEAR(animator->GetNormalizedTime(), expected, 1e-5f);
    }
}

// A state's speed parameter multiplies its pace; one that names no float is logged once and
// the state keeps its own speed.
TEST_F(AnimatorTest, AStateSpeedParameterScalesItsPaceAndABadOneIsLoggedOnce) {
    struct Case {
        const char* parameter;
        float pace;
        float normalizedAfterSixteenFrames;
        const char* logged;
    };
    const Case cases[] = {
        {"Pace", 2.0f, 0.5f, nullptr},
        {"Pace", 0.5f, 0.125f, nullptr},
        {"Missing", 2.0f, 0.25f, "has no parameter 'Missing'"},
        {"Flag", 2.0f, 0.25f, "'Flag' on 'counter' is a bool, not a float"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        LogCapture log;
        auto c = std::make_shared<AnimatorController>("pace");
        c->AddFloat("Pace", 1.0f).AddBool("Flag");
        c->AddState(clips::Still("Swim", 1.0f));
        c->SetSpeedParameter("Swim", k.parameter);
        animator->SetController(c);
        animator->SetFloat("Pace", k.pace);
        Frames(16);
        EXPECT_NEAR(animator->GetNormalizedTime(), k.normalizedAfterSixteenFrames, 1e-5f);
        if (k.logged) {
            EXPECT_EQ(log.Count(k.logged), 1);
        }
    }
}

// A state whose transitions all failed is not tried again until something changes; each way a
// parameter changes must still let its transition through at the next frame, even after many
// frames of waiting, and a value set to what it was, or a trigger set and reset, lets none.
TEST_F(AnimatorTest, AWaitingStateLeavesAtTheFrameAParameterLetsItThrough) {
    struct Case {
        const char* what;
        void (*change)(Animator&);
        const char* then;
    };
    const Case cases[] = {
        {"a float past its threshold", [](Animator& a) { a.SetFloat("Speed", 0.75f); }, "Fast"},
        {"an int equal to its value", [](Animator& a) { a.SetInteger("Mode", 2); }, "Moded"},
        {"a bool made true", [](Animator& a) { a.SetBool("Open", true); }, "Opened"},
        {"a trigger set", [](Animator& a) { a.SetTrigger("Go"); }, "Gone"},
        {"a float set to what it was", [](Animator& a) { a.SetFloat("Speed", 0.25f); }, "Wait"},
        {"a trigger set and reset",
         [](Animator& a) {
             a.SetTrigger("Go");
             a.ResetTrigger("Go");
         },
         "Wait"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = std::make_shared<AnimatorController>("gates");
        c->AddFloat("Speed", 0.25f).AddInt("Mode").AddBool("Open").AddTrigger("Go");
        for (const char* state : {"Wait", "Fast", "Moded", "Opened", "Gone"})
            c->AddState(clips::Still(state));
        c->AddTransition("Wait", "Fast").Greater("Speed", 0.5f);
        c->AddTransition("Wait", "Moded").Equals("Mode", 2);
        c->AddTransition("Wait", "Opened").If("Open");
        c->AddTransition("Wait", "Gone").If("Go");
        animator->SetController(c);
        Frames(30);
        ASSERT_TRUE(animator->IsInState("Wait"));
        k.change(*animator);
        Frames(1);
        EXPECT_EQ(animator->GetCurrentStateName(), k.then);
    }
    // A state entered again after it waited once tries its transitions again.
    animator->SetBool("Open", true);
    Frames(1);
    animator->Play("Wait");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Opened"));
}

// Animators of one controller share how it runs, never their parameters or states; one that
// takes the controller again after it grew runs it as it is now.
TEST_F(AnimatorTest, AnimatorsSharingAControllerKeepTheirOwnParametersAndStates) {
    // A few parameters are kept in place, more elsewhere: both ways.
    for (const int more : {0, 9}) {
        SCOPED_TRACE(more);
        auto c = std::make_shared<AnimatorController>("shared");
        for (int i = 0; i < more; ++i) c->AddFloat("Filler" + std::to_string(i), 1.0f);
        c->AddBool("Go").AddFloat("Pace", 1.0f).AddTrigger("Back");
        c->AddState(clips::Still("A")).AddState(clips::Still("B")).AddState(clips::Still("C"));
        c->SetSpeedParameter("B", "Pace");
        c->AddTransition("A", "B").If("Go");
        std::vector<Animator*> animators;
        for (int i = 0; i < 3; ++i) {
            animators.push_back(GameObject::Create("copy")->AddComponent<Animator>());
            animators.back()->SetController(c);
        }
        animators[1]->SetBool("Go", true);
        animators[1]->SetFloat("Pace", 2.0f);
        animators[2]->SetBool("Go", true);
        Frames(9);  // one frame to leave A, eight in B
        EXPECT_EQ(animators[0]->GetCurrentStateName(), "A");
        EXPECT_NEAR(animators[1]->GetNormalizedTime(), 16.0f * kFrame, 1e-5f);
        EXPECT_NEAR(animators[2]->GetNormalizedTime(), 8.0f * kFrame, 1e-5f);
        EXPECT_EQ(animators[0]->GetFloat("Pace"), 1.0f);

        c->AddTransition("B", "C").If("Back");
        animators[2]->SetController(c);
        animators[2]->SetBool("Go", true);
        animators[2]->SetTrigger("Back");
        Frames(2);
        EXPECT_EQ(animators[2]->GetCurrentStateName(), "C");
        EXPECT_EQ(animators[1]->GetCurrentStateName(), "B");
        for (Animator* a : animators) DestroyImmediate(&a->gameObject());
    }
}

TEST_F(AnimatorTest, HandlersOfADestroyedBehaviourAreDropped) {
    DestroyImmediate(listener);
    animator->SetTrigger("Zoom");
    Frames(20);  // would call into freed memory if the handlers were kept
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
}  // namespace engine
