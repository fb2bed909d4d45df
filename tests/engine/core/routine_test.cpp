// Routines (coroutines owned by a behaviour) and delayed calls.
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

class Host : public Behaviour {
public:
    // What the routines did, in order; the "@" entries also carry the frame number, so a test can
    // check when each wait ended.
    std::vector<std::string> steps;

    Routine Waits() {
        steps.push_back("begin@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        steps.push_back("next@" + std::to_string(Time::FrameCount()));
        co_await Seconds{0.5f};
        steps.push_back("half-second@" + std::to_string(Time::FrameCount()));
        // The condition reads a member through this, so a test ends the wait by setting ready from
        // outside.
        co_await Until{[this] { return ready; }};
        steps.push_back("until@" + std::to_string(Time::FrameCount()));
    }

    // The name is taken by value, so it is kept with the routine and can still be read after the
    // wait; a reference to the caller's temporary might not last that long.
    Routine Inner(std::string name) {
        steps.push_back(name + ".in");
        co_await NextFrame{};
        steps.push_back(name + ".out");
    }
    Routine Outer() {
        steps.push_back("outer.before");
        co_await Inner("a");
        steps.push_back("outer.between");
        co_await Inner("b");
        steps.push_back("outer.after");
    }

    Routine Forever() {
        for (;;) {
            // Counted before the wait, so starting the routine already makes ticks 1.
            ++ticks;
            co_await NextFrame{};
        }
    }

    Routine Throws() {
        // Waits first, so the exception comes up while a frame resumes the routine and not inside
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("bad fish");
    }

    bool ready = false;
    int ticks = 0;
};

class RoutineTest : public testing_support::HeadlessFixture {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
    Host* host = MakeHost();
    host->StartRoutine(host->Waits());
    EXPECT_THAT(host->steps, ElementsAre("begin@0")) << "runs at once up to its first wait";
    StepFrames(1);
    EXPECT_THAT(host->steps, ElementsAre("begin@0", "next@1"));
    StepFrames(29);  // 30 frames = 0.5 s after frame 1's 1/60 s
    EXPECT_EQ(host->steps.size(), 2u);
    // The wait began in frame 1, so it ends 30 frames later, in frame 31.
    StepFrames(1);
    EXPECT_EQ(host->steps.back(), "half-second@31");
    // Five frames pass with the condition false, up to frame 36. Once ready is set, the next
    // frame, 37, goes on.
    StepFrames(5);
    host->ready = true;
    StepFrames(1);
    EXPECT_EQ(host->steps.back(), "until@37");
    EXPECT_EQ(World::Get().LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    struct Timer : Behaviour {
        bool scaled = false, real = false;
        Routine Scaled() {
            co_await Seconds{0.1f};
            scaled = true;
        }
        Routine Real() {
            co_await SecondsRealtime{0.1f};
            real = true;
        }
    };
    auto* t = GameObject::Create("t")->AddComponent<Timer>();
    Time::SetTimeScale(0.0f);
    t->StartRoutine(t->Scaled());
    t->StartRoutine(t->Real());
    // Ten frames are about 0.17 s of real time, enough for the 0.1 s wait, while scaled time
    // stands still at scale 0.
    StepFrames(10);
    EXPECT_TRUE(t->real);
    EXPECT_FALSE(t->scaled);
    Time::SetTimeScale(1.0f);
    // The scaled wait has its full 0.1 s still to go; seven frames give about 0.117 s.
    StepFrames(7);
    EXPECT_TRUE(t->scaled);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    Host* host = MakeHost();
    host->StartRoutine(host->Outer());
    EXPECT_THAT(host->steps, ElementsAre("outer.before", "a.in"));
    StepFrames(1);
    // When "a" ends, the outer routine goes on in the same frame and starts "b" right up to its
    // wait. Nesting costs no extra frame.
    EXPECT_THAT(host->steps, ElementsAre("outer.before", "a.in", "a.out", "outer.between", "b.in"));
    StepFrames(1);
    EXPECT_EQ(host->steps.back(), "outer.after");
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* what;
        void (*stop)(Host&);
    };
    const Case cases[] = {
        {"behaviour disabled", [](Host& h) { h.SetEnabled(false); }},
        {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }},
        {"parent deactivated",
         [](Host& h) { h.transform().parent()->gameObject().SetActive(false); }},
        {"object destroyed", [](Host& h) { DestroyImmediate(&h.gameObject()); }},
        {"stopped by handle", [](Host& h) { h.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = GameObject::Create("parent");
        // The host sits under a parent so that one case can stop its routines by switching off an
        // object other than its own.
        auto* host = GameObject::Create("host", &parent->transform())->AddComponent<Host>();
        host->StartRoutine(host->Forever());
        host->StartRoutine(host->Outer());
        StepFrames(2);
        const int ticks = host->ticks;
        // In the destroyed case the host is gone after the stop, so the checks on its ticks run
        // only if the handle still leads to something.
        Ref<Host> ref(host);
        c.stop(*host);
        EXPECT_EQ(World::Get().LiveRoutineCount(), 0u);
        StepFrames(2);
        if (ref) {
            EXPECT_EQ(ref->ticks, ticks);
            // Enabling again does not bring an old routine back.
            ref->SetEnabled(true);
            // The cases use different switches, so the host, its object and the parent are all
            // turned on, whichever one was off.
            ref->gameObject().SetActive(true);
            parent->SetActive(true);
            StepFrames(1);
            EXPECT_EQ(ref->ticks, ticks);
        }
        DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, StopRoutineByHandleStopsOnlyThatOne) {
    Host* host = MakeHost();
    RoutineHandle forever = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Waits());
    host->StopRoutine(forever);
    host->StopRoutine(forever);  // again: nothing
    StepFrames(1);
    // The one tick comes from the start itself; the routine was stopped before any frame could
    // resume it.
    EXPECT_EQ(host->ticks, 1);
    EXPECT_EQ(host->steps.back(), "next@1");
}

TEST_F(RoutineTest, ARoutineStartedWhereAnEndedOneWasBeginsAfresh) {
    // Ended routines leave their entry and their frame's memory to the next ones: the next
    // must start from its beginning, and the ended one's handle must not reach it.
    Host* host = MakeHost();
    const RoutineHandle ended = host->StartRoutine(host->Outer());
    // Outer needs two frames to finish, one for each inner wait, so it has ended by the third.
    StepFrames(3);
    ASSERT_EQ(host->steps.back(), "outer.after");
    ASSERT_EQ(World::Get().LiveRoutineCount(), 0u);
    host->steps.clear();
    const RoutineHandle fresh = host->StartRoutine(host->Outer());
    EXPECT_NE(fresh, ended);
    // The old handle must not match the new routine, even if that took over the same entry;
    // otherwise the live count would drop to 0.
    host->StopRoutine(ended);
    EXPECT_EQ(World::Get().LiveRoutineCount(), 1u);
    StepFrames(3);
    EXPECT_THAT(host->steps, ElementsAre("outer.before", "a.in", "a.out", "outer.between", "b.in",
                                         "b.out", "outer.after"));
}

TEST_F(RoutineTest, AStoppedRoutineEndsInnermostFirst) {
    struct Noted {
        std::vector<std::string>* out;
        const char* name;
        // Runs when the routine's frame is destroyed, so the list shows the order in which the
        // frames go.
        ~Noted() { out->push_back(name); }
    };
    struct Nesting : Behaviour {
        // Kept on the behaviour and not in a routine, so it is still there to be read once both
        // frames are gone.
        std::vector<std::string> ended;
        Routine Inner() {
            Noted noted{&ended, "inner"};
            // Never ends by itself, so the note can come only from stopping the routine.
            for (;;) co_await NextFrame{};
        }
        Routine Outer() {
            Noted noted{&ended, "outer"};
            co_await Inner();
        }
    };
    auto* n = GameObject::Create("n")->AddComponent<Nesting>();
    n->StartRoutine(n->Outer());
    StepFrames(2);
    n->StopAllRoutines();
    EXPECT_THAT(n->ended, ElementsAre("inner", "outer"));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    struct SelfDestroying : Behaviour {
        Routine Run() {
            co_await NextFrame{};
            // Destroys the behaviour whose routine is running. From here to the next wait the body
            // must use no member, since this no longer points to a living object.
            DestroyImmediate(&gameObject());
            co_await NextFrame{};  // the frame is gone; never resumed
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfDestroying>();
    s->StartRoutine(s->Run());
    Ref<SelfDestroying> ref(s);
    StepFrames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(World::Get().LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineStopsAndIsLogged) {
    Host* host = MakeHost();
    host->StartRoutine(host->Throws());
    StepFrames(2);
    EXPECT_TRUE(log().Contains("bad fish"));
    EXPECT_EQ(World::Get().LiveRoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnADisabledBehaviourIsRefused) {
    Host* host = MakeHost();
    host->SetEnabled(false);
    // A refused start gives an empty handle and does not run the body even up to its first wait,
    // so ticks stays 0 where an accepted start would make it 1.
    EXPECT_FALSE(host->StartRoutine(host->Forever()));
    EXPECT_EQ(host->ticks, 0);
    EXPECT_TRUE(log().Contains("not started"));
}

TEST_F(RoutineTest, DelayedCallRescheduledWithTheSameKeyReplacesTheOld) {
    Host* host = MakeHost();
    std::vector<std::string> calls;
    host->Invoke("serve", 0.1f, [&] { calls.push_back("first"); });
    host->Invoke("other", 0.1f, [&] { calls.push_back("other"); });
    StepFrames(3);
    // Asked for at 0.05 s, so "serve" is now due at 0.25 s and no longer at 0.1 s. The check at
    // 0.2 s finds just "other", and the one at 0.3 s finds "second" too.
    host->Invoke("serve", 0.2f, [&] { calls.push_back("second"); });
    EXPECT_TRUE(host->IsInvoking("serve"));
    StepSeconds(0.15);
    EXPECT_THAT(calls, ElementsAre("other"));
    StepSeconds(0.1);
    EXPECT_THAT(calls, ElementsAre("other", "second"));
    EXPECT_FALSE(host->IsInvoking("serve"));
}

// Keys longer than a short string holds in place, and keys that differ only at their end, are
// told apart whether given as text or built at run time.
TEST_F(RoutineTest, LongKeysAlikeBarTheirEndAreToldApart) {
    Host* host = MakeHost();
    std::vector<std::string> calls;
    const std::string left = "On_Fish_Cutting_Done_At_The_Left_Board";
    host->Invoke(left, 0.1f, [&] { calls.push_back("left"); });
    host->Invoke("On_Fish_Cutting_Done_At_The_Right_Board", 0.1f,
                 [&] { calls.push_back("right"); });
    // Joined at run time, this key has the same text as the one before and so replaces its call:
    // "right" never runs.
    host->Invoke(std::string("On_Fish_Cutting_Done_At_The_") + "Right_Board", 0.2f,
                 [&] { calls.push_back("right again"); });
    EXPECT_TRUE(host->IsInvoking("On_Fish_Cutting_Done_At_The_Left_Board"));
    // One letter short of a pending key, which must not count as a match.
    EXPECT_FALSE(host->IsInvoking("On_Fish_Cutting_Done_At_The_Left_Boar"));
    host->CancelInvoke(left);
    EXPECT_FALSE(host->IsInvoking(left));
    EXPECT_TRUE(host->IsInvoking("On_Fish_Cutting_Done_At_The_Right_Board"));
    StepSeconds(0.3);
    EXPECT_THAT(calls, ElementsAre("right again"));
}

TEST_F(RoutineTest, RepeatingCallsRunUntilCancelledOrDisabled) {
    Host* host = MakeHost();
    int count = 0;
    host->InvokeRepeating("tick", 0.0f, 0.1f, [&] { ++count; });
    StepSeconds(0.35);
    EXPECT_EQ(count, 4);  // at 0, 0.1, 0.2 and 0.3
    // Disabling drops the repeating call for good: the half second after enabling again adds
    // nothing to the count.
    host->SetEnabled(false);
    EXPECT_FALSE(host->IsInvoking("tick"));
    host->SetEnabled(true);
    StepSeconds(0.5);
    EXPECT_EQ(count, 4);

    host->InvokeRepeating("tick", 0.1f, 0.1f, [&] {
        // The count goes from 4 to 5 to 6 and stops there, although a full second has room for
        // more calls. The callback is still running when it cancels itself.
        if (++count == 6) host->CancelInvoke("tick");  // cancelling itself from inside
    });
    StepSeconds(1.0);
    EXPECT_EQ(count, 6);
}

TEST_F(RoutineTest, DelayedCallsUseScaledTime) {
    Host* host = MakeHost();
    bool called = false;
    host->Invoke("later", 0.05f, [&] { called = true; });
    Time::SetTimeScale(0.0f);
    // Half a second of frames, ten times the delay, but at scale 0 none of it counts.
    StepFrames(30);
    EXPECT_FALSE(called);
    Time::SetTimeScale(1.0f);
    // Four frames are about 0.067 s of scaled time, past the 0.05 s delay.
    StepFrames(4);
    EXPECT_TRUE(called);
}

}  // namespace
