// The value driver and the delayed events built on it: progress from just above 0 to exactly 1,
// the finish once after it, replacement on one object, side by side on children, and no
// callback of a start that was replaced or of an owner that is gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/ui_effects/delayed_event_pellor_portable.h"
#include "game/ui_effects/pellor_extensions.h"
#include "game/ui_effects/transition_from_to_runtime.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;
using game::PellorAction;
using game::PellorExtensions;
using game::PellorValueAction;
using game::TransitionFromToRuntime;

// Every test here reads two shared logs: journal keeps the order of starts and finishes, and
// progress keeps the values a run reports. A callback that must not run is therefore checked by
// its missing entry.
class DelayedEventsTest : public testing_support::HeadlessFixture {
protected:
    std::vector<std::string> journal;
    std::vector<float> progress;

    // The label is captured by copy, as the parameter is gone by the time a delayed callback runs.
    // A callback that ran twice would leave its label twice.
    PellorAction Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    PellorValueAction Record() {
        return [this](float p) { progress.push_back(p); };
    }
};

TEST_F(DelayedEventsTest, AChildHolderEventReportsRisingProgressEndingAtOneThenFinishesOnce) {
    GameObject* go = GameObject::Create("Holder");
    PellorExtensions::DelayedEventCallCreatingAChild(go, Note("finish"), 0.5f, Note("start"),
                                                     Record());
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));  // at once, inside the call
    ASSERT_EQ(go->transform().childCount(), 1);
    StepSeconds(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "finish"}));
    // Half a second at 60 frames a second is 30 steps, and one more or less is accepted for
    // rounding at the ends.
    ASSERT_GE(progress.size(), 29u);
    ASSERT_LE(progress.size(), 31u);
    EXPECT_GT(progress.front(), 0.0f);
    // Strictly rising, so a value reported twice fails as well as one that falls back.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // Compared exactly: an effect takes its end pose from the last value, and 0.98 or 1.02 would
    // leave it short of its end or past it.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(go->transform().childCount(), 0);  // the holder goes with its event
}

TEST_F(DelayedEventsTest, ADelayOfZeroRunsOnlyTheFinishAtOnce) {
    GameObject* go = GameObject::Create("Holder");
    // Start and progress callbacks are passed but must be skipped, so set-up placed in a start
    // callback does not happen when the delay is 0.
    PellorExtensions::DelayedEventCallCreatingAChild(go, Note("finish"), 0.0f, Note("start"),
                                                     Record());
    EXPECT_EQ(journal, (std::vector<std::string>{"finish"}));
    // A few more frames show that no second finish was left waiting.
    StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"finish"}));
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(go->transform().childCount(), 0);
}

TEST_F(DelayedEventsTest, ChildHoldersRunSideBySideWhileEventsOnTheObjectReplaceEachOther) {
    GameObject* go = GameObject::Create("Holder");
    PellorExtensions::DelayedEventCallCreatingAChild(go, Note("child a"), 0.2f);
    PellorExtensions::DelayedEventCallCreatingAChild(go, Note("child b"), 0.3f);
    // The second call on the object comes before the first has run its 0.2 s, so "own 1" is
    // dropped. The child events each have a holder of their own and do not disturb one another.
    PellorExtensions::DelayedEventCall(go, Note("own 1"), 0.2f);
    PellorExtensions::DelayedEventCall(go, Note("own 2"), 0.3f);
    StepSeconds(0.5);
    // "child b" and "own 2" have the same 0.3 s delay, so this also fixes which of the two comes
    // first.
    EXPECT_EQ(journal, (std::vector<std::string>{"child a", "child b", "own 2"}));
    // The finish removes the object's own event and driver, never the object.
    StepFrames(1);
    EXPECT_EQ(go->GetComponent<game::DelayedEventPellorPortable>(), nullptr);
    EXPECT_EQ(go->GetComponent<TransitionFromToRuntime>(), nullptr);
    EXPECT_FALSE(go->IsDestroying());

    // A progress-only event gets the progress and nothing at the end.
    PellorExtensions::TransitionEventCall(go, Record(), 0.1f);
    StepSeconds(0.2);
    // The earlier events passed no progress callback, so whatever is recorded here comes from the
    // 0.1 s event.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(DelayedEventsTest, DeactivatingTheObjectPausesItsEventsAndDestroyingItCancelsThem) {
    GameObject* paused = GameObject::Create("Paused");
    GameObject* doomed = GameObject::Create("Doomed");
    // The events sit on child holders, so switching off or destroying the parent has to reach them
    // through the hierarchy.
    PellorExtensions::DelayedEventCallCreatingAChild(paused, Note("paused"), 0.3f);
    PellorExtensions::DelayedEventCallCreatingAChild(doomed, Note("doomed"), 0.3f);
    StepSeconds(0.1);
    paused->SetActive(false);
    engine::Destroy(doomed);
    // More than three times the delay: if time went on counting during the pause, "paused" would
    // be in the journal by now.
    StepSeconds(1.0);
    EXPECT_TRUE(journal.empty());
    paused->SetActive(true);
    StepSeconds(0.15);
    EXPECT_TRUE(journal.empty());  // 0.1 s of its 0.3 s were spent before the pause
    // 0.1 + 0.15 = 0.25 s was still short of 0.3 s; this step brings the active time to 0.35 s.
    StepSeconds(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"paused"}));
}

TEST_F(DelayedEventsTest, StartingTheDriverAgainReplacesItsCallbacks) {
    auto* driver = GameObject::Create("Driver")->AddComponent<TransitionFromToRuntime>();
    driver->StartTransition(Note("start 1"), Record(), Note("finish 1"), 0.5f);
    StepSeconds(0.1);
    // Starts 0.1 s into a 0.5 s run. The null progress callback has to clear the old one, not
    // leave it in place.
    driver->StartTransition(Note("start 2"), nullptr, Note("finish 2"), 0.2f);
    // Read after the second start, so growth from here on could come only from the replaced
    // Record().
    const std::size_t progressBefore = progress.size();
    StepSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "start 2", "finish 2"}));
    EXPECT_EQ(progress.size(), progressBefore);
    EXPECT_FALSE(driver->running);
    // The finish callback stays in the list after it has run, and it is alone there because a
    // start replaces the list and does not add to it.
    EXPECT_EQ(driver->actionOnFinish.size(), 1u);
}

TEST_F(DelayedEventsTest, AShutDownDriverIgnoresStartsUntilItIsResumed) {
    auto* driver = GameObject::Create("Driver")->AddComponent<TransitionFromToRuntime>();
    driver->StartTransition(Note("start"), Record(), Note("finish"), 0.3f);
    StepFrames(2);
    driver->ShutDownTransition();
    StepFrames(1);
    EXPECT_FALSE(driver->running);
    EXPECT_EQ(driver->transitionValue(), 0.0f);
    driver->StartTransition(Note("ignored"), nullptr, Note("ignored"), 0.1f);
    StepSeconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    // Resuming lifts the block and nothing more: neither the run that was cut off nor the start
    // that was ignored comes back.
    driver->ShutDownResume();
    // Null start and progress callbacks are accepted; the finish still runs.
    driver->StartTransition(nullptr, nullptr, Note("after resume"), 0.1f);
    StepSeconds(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "after resume"}));
}

TEST_F(DelayedEventsTest, ACallbackWhoseOwnerIsDestroyedIsDroppedInsteadOfRun) {
    auto* driver = GameObject::Create("Driver")->AddComponent<TransitionFromToRuntime>();
    GameObject* owner = GameObject::Create("Owner");
    // Both callbacks are tied to an object other than the driver's own, so the driver keeps
    // running after that object is gone.
    driver->StartTransition(nullptr,
                            PellorValueAction(owner, [this](float p) { progress.push_back(p); }),
                            PellorAction(owner, [this] { journal.push_back("owned"); }), 0.3f);
    StepFrames(2);
    // Destroyed at once and not at the end of a frame, which keeps the count below at exactly two.
    engine::DestroyImmediate(owner);
    StepSeconds(0.5);
    EXPECT_EQ(progress.size(), 2u);  // the two frames the owner lived
    EXPECT_TRUE(journal.empty());
    // A callback whose owner is gone is taken out of the list, whereas one with a living owner
    // stays there after its run.
    EXPECT_TRUE(driver->actionOnFinish.empty());
}

}  // namespace
