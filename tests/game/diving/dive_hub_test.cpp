// The dive hub: states are applied on a later frame, each state's event before the change event,
// every dive component holds the hub, and a change is taken once and only from its own state.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/diving/test_script.h"
#include "game/diving/transitions_master.h"
#include "tests/game/diving/dive_test_support.h"
#include "tests/support/headless_fixture.h"

namespace {

using dive_test::DiveProbe;
using game::UnderwaterGameManager;
using S = game::UnderwaterGameStates;

// Every probe writes to the one journal, so its order is the order in which the events reached
// them. Tests clear it before the step they examine and then compare the whole list, which also
// catches an extra event.
class DiveHubTest : public testing_support::HeadlessFixture {
protected:
    UnderwaterGameManager* hub = nullptr;
    DiveProbe* probe = nullptr;
    std::vector<std::string> journal;

    // Each call makes another hub and points `hub` at the newest; a test with two hubs must save
    // the first pointer itself.
    void MakeHub() {
        hub = engine::GameObject::Create("Underwater")->AddComponent<UnderwaterGameManager>();
    }
    DiveProbe* AddProbe(const std::string& label) {
        auto* p = engine::GameObject::Create(label)->AddComponent<DiveProbe>();
        p->journal = &journal;
        p->label = label;
        return p;
    }
    // Requests `u` and steps until it is applied.
    void Walk(S u) {
        // Even with no delay the request is only queued, so a frame has to pass before the state
        // can be checked.
        ASSERT_TRUE(hub->ChangeUnderwaterGameState(u, 0.0f)) << game::UnderwaterGameStatesName(u);
        StepFrames(1);
        ASSERT_EQ(hub->currentUnderwaterGameState, u);
    }
    void WalkTo(S last) {
        // Starts at the state after the current one and wraps at 9. From DiveLogSate (7) to
        // UnderwaterNone it walks 8, then 9 % 9 = 0, and stops. From FishingStatrtedState (4) it
        // goes straight to 6.
        for (int s = static_cast<int>(hub->currentUnderwaterGameState) + 1;; ++s) {
            if (s == 5) continue;  // a dive never enters the low-oxygen warning
            Walk(static_cast<S>(s % 9));
            if (static_cast<S>(s % 9) == last) return;
        }
    }
};

TEST_F(DiveHubTest, TheStartRequestIsAppliedNextFrameStateEventFirstWithThePreviousStateCached) {
    MakeHub();
    probe = AddProbe("p");
    StepFrames(1);  // the hub's start step asks for UnderwaterNone
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:0 seen UnderwaterNone", "p:change UnderwaterNone"}));
    EXPECT_EQ(probe->underwaterGameManager.Get(), hub);

    WalkTo(S::TransitionFromFishingToDivingState);
    journal.clear();
    ASSERT_TRUE(hub->ChangeUnderwaterGameState(S::DiveLogSate, 0.0f));
    EXPECT_TRUE(journal.empty());  // never inside the caller
    StepFrames(1);
    // While the event of state 7 runs, the probe still holds state 6, so a handler can tell where
    // the dive came from. The start request cannot show this, as both states are UnderwaterNone
    // there.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:7 seen TransitionFromFishingToDivingState",
                                                 "p:change DiveLogSate"}));
}

TEST_F(DiveHubTest, AComponentEnabledLaterGetsTheHubAtOnceButKeepsStateNoneUntilTheNextChange) {
    MakeHub();
    StepFrames(2);
    WalkTo(S::DivingUpgradeState);
    DiveProbe* late = AddProbe("late");
    EXPECT_EQ(late->underwaterGameManager.Get(), hub);
    // The hub arrives on enabling, but the state is only cached by a change event, and this probe
    // has seen none yet.
    EXPECT_EQ(late->currentUnderwaterGameState, S::UnderwaterNone);
    Walk(S::TransitionFromDivingToFishingState);
    EXPECT_EQ(late->currentUnderwaterGameState, S::TransitionFromDivingToFishingState);

    // Enabled while no hub is: it gets the hub in the hub's next frame.
    hub->SetEnabled(false);
    DiveProbe* orphan = AddProbe("orphan");
    // With the hub disabled nothing answers the new component, so its pointer stays empty until
    // the hub runs again.
    EXPECT_FALSE(orphan->underwaterGameManager);
    hub->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(orphan->underwaterGameManager.Get(), hub);
}

// Each enabled hub hands itself out every frame and the last one to run wins. Disabling the second
// gives the components back to the first within a frame, and enabling it again takes them over
// once more.
TEST_F(DiveHubTest, WithTwoHubsEveryComponentHoldsTheOneThatRanLastEachFrame) {
    MakeHub();
    UnderwaterGameManager* first = hub;
    MakeHub();
    UnderwaterGameManager* second = hub;
    probe = AddProbe("p");
    StepFrames(3);
    EXPECT_EQ(probe->underwaterGameManager.Get(), second);
    second->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(probe->underwaterGameManager.Get(), first);
    second->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(probe->underwaterGameManager.Get(), second);
}

// A dive component that handles one state, and one that handles a lifecycle event and no state.
class DiveLogListener : public game::UnderwaterGameBehavior {
public:
    int logs = 0;
    void FunOnDiveLogSate() override { ++logs; }
};
class DiveStartListener : public game::UnderwaterGameBehavior {
public:
    // The empty body is enough: overriding the handler is what makes the component join the event.
    void OnGameStart() override {}
};

TEST_F(DiveHubTest, AComponentJoinsOnlyTheDiveEventsItsClassHandlesBesidesTheCaches) {
    // The order is hub distribution, state change, UnderwaterNone, DiveLogSate, game start. The
    // first two feed the cached hub and state, so every component joins them whatever it
    // overrides.
    const auto counts = [] {
        return std::vector<std::size_t>{
            UnderwaterGameManager::OnSelfDistributionActionUnderwater.SubscriberCount(),
            UnderwaterGameManager::OnChangeUnderwaterGameState.SubscriberCount(),
            UnderwaterGameManager::OnUnderwaterNone.SubscriberCount(),
            UnderwaterGameManager::OnDiveLogSate.SubscriberCount(),
            game::ZorvikManager::OnGameStart.SubscriberCount(),
        };
    };
    using Counts = std::vector<std::size_t>;
    // The events are static and outlive a test, so this also needs the components of earlier tests
    // to have left them.
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0, 0}));
    auto* log = engine::GameObject::Create("Log")->AddComponent<DiveLogListener>();
    EXPECT_EQ(counts(), (Counts{1, 1, 0, 1, 0}));
    engine::GameObject::Create("Start")->AddComponent<DiveStartListener>();
    // The second listener adds one to both caches and one to game start, and nothing to the dive
    // states.
    EXPECT_EQ(counts(), (Counts{2, 2, 0, 1, 1}));
    AddProbe("p");
    // The probe handles both of the counted states but not game start, which stays at 1.
    EXPECT_EQ(counts(), (Counts{3, 3, 1, 2, 1}));
    log->SetEnabled(false);
    // Disabling takes the listener out of all three events it had joined: 3 to 2, 3 to 2, and 2 to
    // 1 for the dive log.
    EXPECT_EQ(counts(), (Counts{2, 2, 1, 1, 1}));

    // The handler it joined is reached.
    log->SetEnabled(true);
    MakeHub();
    StepFrames(2);
    WalkTo(S::DiveLogSate);
    // Exactly one call also shows that enabling the component again did not join it to the event
    // twice.
    EXPECT_EQ(log->logs, 1);
    EXPECT_EQ(log->currentUnderwaterGameState, S::DiveLogSate);
}

TEST_F(DiveHubTest, ADelayedRequestLandsAfterItsDelay) {
    MakeHub();
    StepFrames(2);
    WalkTo(S::DivingUpgradeState);
    ASSERT_TRUE(hub->ChangeUnderwaterGameState(S::TransitionFromDivingToFishingState, 0.5f));
    // The two steps lie on either side of the 0.5 second delay: nothing at 0.45, applied by 0.55.
    StepSeconds(0.45);
    EXPECT_EQ(hub->currentUnderwaterGameState, S::DivingUpgradeState);
    StepSeconds(0.1);
    EXPECT_EQ(hub->currentUnderwaterGameState, S::TransitionFromDivingToFishingState);
}

TEST_F(DiveHubTest, EachChangeIsTakenOncePerDiveAndOnlyFromItsOwnState) {
    MakeHub();
    probe = AddProbe("p");
    StepFrames(2);
    WalkTo(S::FishingStatrtedState);
    journal.clear();

    // Two reasons to surface in one frame (the button and the oxygen running out): one change.
    EXPECT_TRUE(hub->ChangeUnderwaterGameState(S::TransitionFromFishingToDivingState, 0.0f));
    EXPECT_TRUE(hub->IsRequested(S::TransitionFromFishingToDivingState));
    // Refused because the same state is already waiting, which IsRequested reports until the
    // change is applied.
    EXPECT_FALSE(hub->ChangeUnderwaterGameState(S::TransitionFromFishingToDivingState, 0.0f));
    StepFrames(1);
    EXPECT_FALSE(hub->IsRequested(S::TransitionFromFishingToDivingState));
    // Asked again once it is current: still nothing.
    EXPECT_FALSE(hub->ChangeUnderwaterGameState(S::TransitionFromFishingToDivingState, 0.0f));
    // Extra frames give a wrongly accepted repeat time to show up in the journal.
    StepFrames(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p:6", "p:change TransitionFromFishingToDivingState"}));

    // The dive log requested twice (the scheduled call and a second press) runs once.
    journal.clear();
    EXPECT_TRUE(hub->ChangeUnderwaterGameState(S::DiveLogSate, 0.5f));
    // A waiting request blocks a second one even if the second would land sooner; the state still
    // comes after the first one's 0.5 seconds.
    EXPECT_FALSE(hub->ChangeUnderwaterGameState(S::DiveLogSate, 0.0f));
    StepSeconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:7 seen TransitionFromFishingToDivingState",
                                                 "p:change DiveLogSate"}));

    // A state out of its order is dropped when its wait ends, with a line saying so.
    journal.clear();
    // True here means only that the request was queued. The order is checked when the wait ends,
    // so a caller cannot take the return value as proof that the state will change.
    EXPECT_TRUE(hub->ChangeUnderwaterGameState(S::DivingUpgradeState, 0.0f));
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(hub->currentUnderwaterGameState, S::DiveLogSate);
    EXPECT_TRUE(log().Contains("Dive state DivingUpgradeState not taken from DiveLogSate"));

    // The next dive takes every state again.
    WalkTo(S::UnderwaterNone);
    // This walk passes through DivingUpgradeState again, so the request dropped above must not
    // have left that state marked as waiting or already taken.
    WalkTo(S::TransitionFromFishingToDivingState);
}

TEST_F(DiveHubTest, TestScriptLogsEveryStateChangeByName) {
    MakeHub();
    // Added before any frame runs, so that the script also hears the hub's first change, to
    // UnderwaterNone.
    engine::GameObject::Create("TestScript")->AddComponent<game::TestScript>();
    StepFrames(2);
    WalkTo(S::TransitionFromRestaurantToDivingState);
    EXPECT_TRUE(log().Contains("Executing From Underwater GB Inheritance: UnderwaterNone"));
    EXPECT_TRUE(log().Contains(
        "Executing From Underwater GB Inheritance: TransitionFromRestaurantToDivingState"));
}

TEST_F(DiveHubTest, StateNamesAndTheDiveOrder) {
    EXPECT_EQ(game::UnderwaterGameStatesName(S::LowOxyzenWarningState), "LowOxyzenWarningState");
    // A value outside the enum is named by its number.
    EXPECT_EQ(game::UnderwaterGameStatesName(static_cast<S>(12)), "12");
    // These steps form the ring of one dive, plus the way out of the low-oxygen warning, which
    // leads only to surfacing.
    const std::vector<std::pair<S, S>> dive = {
        {S::UnderwaterNone, S::TransitionFromRestaurantToDivingState},
        {S::TransitionFromRestaurantToDivingState, S::DivingUpgradeState},
        {S::DivingUpgradeState, S::TransitionFromDivingToFishingState},
        {S::TransitionFromDivingToFishingState, S::FishingStatrtedState},
        {S::FishingStatrtedState, S::TransitionFromFishingToDivingState},
        {S::LowOxyzenWarningState, S::TransitionFromFishingToDivingState},
        {S::TransitionFromFishingToDivingState, S::DiveLogSate},
        {S::DiveLogSate, S::TransitionFromDivingToRestaurantState},
        {S::TransitionFromDivingToRestaurantState, S::UnderwaterNone}};
    // Tries all 81 pairs. The nine in the table and 4 to 5, added below, are allowed; the other 71
    // must be refused, including a step from a state to itself.
    for (int from = 0; from < 9; ++from) {
        for (int to = 0; to < 9; ++to) {
            const std::pair<S, S> step{static_cast<S>(from), static_cast<S>(to)};
            // The hub accepts the step from fishing into the low-oxygen warning, although WalkTo
            // passes over that state.
            const bool inDive =
                std::find(dive.begin(), dive.end(), step) != dive.end() || (from == 4 && to == 5);
            EXPECT_EQ(game::IsUnderwaterStateChangeAllowed(step.first, step.second), inDive)
                << from << " -> " << to;
        }
    }
}

}  // namespace
