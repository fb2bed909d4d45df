// The behaviour base: hub events reach the handlers in subscription order, subscriptions follow
// the enabled switch (also while an event is being published), and gestures need registration.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/restaurant/floor/game_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using framework_test::AddProbe;
using framework_test::Probe;
using game::GameManager;
using game::ZorvikManager;

class RoutingTest : public testing_support::HeadlessFixture {};

// A probe that switches another behaviour off the first time it hears the boat leave.
class Switcher : public Probe {
public:
    // The behaviour to switch off, not owned. Null means that the next event is only written to
    // the journal.
    engine::Behaviour* victim = nullptr;
    void OnReataurantToBoat() override {
        // Writes the journal entry first, so the entry is there even when the victim is this
        // behaviour itself.
        Probe::OnReataurantToBoat();
        // Runs inside the hub's publish, so the victim's subscription goes away while the hub is
        // still walking its subscribers.
        if (victim) victim->SetEnabled(false);
        // Makes the switch happen once. Without this, a victim that was enabled again would be
        // switched off by the next publish.
        victim = nullptr;
    }
};

TEST_F(RoutingTest, SubscribersRunInEnableOrderAndOneSwitchedOffMidPublishIsSkipped) {
    std::vector<std::string> journal;
    AddProbe(journal, "a");
    auto* b = AddProbe<Switcher>(journal, "b");
    auto* c = AddProbe(journal, "c");
    AddProbe(journal, "d");
    // Set only after all four are enabled, so the subscription order is a, b, c, d and c is still
    // waiting for its turn when b removes it.
    b->victim = c;

    GameManager::OnReataurantToBoat.Publish();
    // Two things are checked: c, removed before its turn, is not called, and d behind it is not
    // skipped because the list changed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:to boat", "b:to boat", "d:to boat"}));

    journal.clear();
    // The harder case, as the subscription being removed is the one whose handler is running. Its
    // entry is already written and d must still follow. The publish after that reaches only a and
    // d.
    b->victim = b;  // now it switches itself off while being called
    GameManager::OnReataurantToBoat.Publish();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:to boat", "b:to boat", "d:to boat"}));
    journal.clear();
    GameManager::OnReataurantToBoat.Publish();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:to boat", "d:to boat"}));

    // Switched on again, a behaviour subscribes again, last in line.
    c->SetEnabled(true);
    journal.clear();
    GameManager::OnReataurantToBoat.Publish();
    // c once stood ahead of d. Enabling it again does not give back its old place.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:to boat", "d:to boat", "c:to boat"}));
}

TEST_F(RoutingTest, EveryRestaurantEventReachesItsHandler) {
    std::vector<std::string> journal;
    AddProbe(journal, "p");
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game::Recipe_Data eaten;
    eaten.name = "Tuna_Roll";
    game::Kitchen_Data order;
    order.assigned_Recipe.name = "Clown_Maki";
    // These casts only produce pointers that are not null. They really point at the GameManager,
    // so no handler reached from here may read through them.
    auto* someone = reinterpret_cast<game::CustomerController*>(gm);  // only compared to null
    auto* somewhere = reinterpret_cast<game::CustomerService*>(gm);

    // Each case pairs an action with the one journal entry it must cause. The first ones go
    // through the manager's own methods, which checks that those publish, and the later ones
    // publish on the hub directly.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { gm->Go_RestaurantToBoat(); }, "p:to boat"},
        {[&] { gm->Go_BoatToRestaurant(); }, "p:to restaurant"},
        {[&] { gm->TimeForTransitioningIntoVevoDizoState(); }, "p:transition"},
        {[&] { gm->TakenCustomerService(someone, somewhere); }, "p:service 11"},
        {[&] { gm->Consummed_Recipe(eaten); }, "p:consumed Tuna_Roll"},
        {[&] { gm->Release_Kitchen(nullptr); }, "p:release"},
        {[&] { gm->RestaurantObjectBuild(nullptr); }, "p:built"},
        {[&] { gm->Complete_This_Object_Builder(nullptr); }, "p:builder"},
        {[&] { GameManager::OnRestaurantEnter.Publish(); }, "p:restaurant enter"},
        {[&] { GameManager::OnVevoDizoEnter.Publish(); }, "p:vevo dizo enter"},
        {[&] { GameManager::OnRestaurantMenuOpen.Publish(nullptr); }, "p:menu"},
        {[&] { GameManager::OnKitchenAssign.Publish(nullptr, order); }, "p:assign Clown_Maki"},
        {[&] { ZorvikManager::OnCompleteTask.Publish(); }, "p:complete"},
        {[&] { ZorvikManager::OnIncompleteTask.Publish(); }, "p:incomplete"},
        {[&] { ZorvikManager::OnGameOver.Publish(); }, "p:over"},
    };
    for (const auto& [publish, expected] : cases) {
        // Emptied for each case and compared as a whole, so an event that reached a wrong handler,
        // or the right one twice, fails as well.
        journal.clear();
        publish();
        EXPECT_EQ(journal, std::vector<std::string>{expected});
    }
}

// Behaviours that override one handler each, and one that inherits its override.
class BoatListener : public game::ZorvikBehaviour {
public:
    // The body can be empty because the test looks at subscriptions, not calls: overriding the
    // handler is what makes the class join the event.
    void OnReataurantToBoat() override {}
};
class KitchenListener : public game::ZorvikBehaviour {
public:
    void OnKitchenAssign(game::Kitchen_Controller*, game::Kitchen_Data&) override {}
};
// Has no override of its own. It checks that a handler found in a base class counts just like one
// declared in the class itself.
class InheritedKitchenListener : public KitchenListener {};
class StartListener : public game::ZorvikBehaviour {
public:
    void OnGameStart() override {}
};

// How many subscribers each routed event has.
std::map<std::string, std::size_t> SubscriberCounts() {
    using G = GameManager;
    using M = ZorvikManager;
    // The events are static, so a count covers every live subscriber and not just one object's.
    // The map sorts by these short names, which is why the expected lists in the tests are
    // alphabetical.
    return {
        {"distribution", M::OnSelfDistributionAction.SubscriberCount()},
        {"state", M::OnChangeGameState.SubscriberCount()},
        {"data", M::OnGameDataLoad.SubscriberCount()},
        {"none", M::OnNone.SubscriberCount()},
        {"start", M::OnGameStart.SubscriberCount()},
        {"pause", M::OnPauseGamePlay.SubscriberCount()},
        {"to boat", G::OnReataurantToBoat.SubscriberCount()},
        {"assign", G::OnKitchenAssign.SubscriberCount()},
        {"release", G::OnKitchenRelease.SubscriberCount()},
        {"built", G::OnRestaurantObjectBuild.SubscriberCount()},
    };
}

// The events a behaviour joined: the counts it added.
template <class T>
std::vector<std::string> JoinedBy() {
    // Listeners made by earlier calls are never destroyed here and stay subscribed, so only the
    // difference from this snapshot belongs to the new one.
    const auto before = SubscriberCounts();
    // The second count follows with no frame in between, so the subscriptions have to be made
    // while the component is being added.
    engine::GameObject::Create("Listener")->AddComponent<T>();
    std::vector<std::string> joined;
    for (const auto& [event, count] : SubscriberCounts()) {
        // Adds the name once for each new subscriber. A count that went from 2 to 4 would list the
        // event twice, so a double subscription can't pass unseen.
        for (std::size_t n = before.at(event); n < count; ++n) joined.push_back(event);
    }
    return joined;
}

TEST_F(RoutingTest, ABehaviourJoinsOnlyTheEventsItsClassHandlesBesidesTheCaches) {
    using Joined = std::vector<std::string>;
    // The three events that even a plain ZorvikBehaviour joins, in the map's order. Every other
    // list in this test is these three plus the handlers of the class.
    const Joined caches{"data", "distribution", "state"};
    EXPECT_EQ(JoinedBy<game::ZorvikBehaviour>(), caches);
    EXPECT_EQ(JoinedBy<BoatListener>(), (Joined{"data", "distribution", "state", "to boat"}));
    EXPECT_EQ(JoinedBy<KitchenListener>(), (Joined{"assign", "data", "distribution", "state"}));
    EXPECT_EQ(JoinedBy<InheritedKitchenListener>(),
              (Joined{"assign", "data", "distribution", "state"}));
    EXPECT_EQ(JoinedBy<StartListener>(), (Joined{"data", "distribution", "start", "state"}));
    // The probe handles every event.
    EXPECT_EQ(JoinedBy<Probe>(), (Joined{"assign", "built", "data", "distribution", "none", "pause",
                                         "release", "start", "state", "to boat"}));
}

TEST_F(RoutingTest, DisablingLeavesEveryEventItJoinedAndEnablingJoinsThemAgain) {
    const auto before = SubscriberCounts();
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<KitchenListener>();
    const auto joined = SubscriberCounts();
    listener->SetEnabled(false);
    // Compares the whole map, so one subscription left behind on any of the counted events fails
    // the test. The next check likewise catches one that is missing or doubled after enabling.
    EXPECT_EQ(SubscriberCounts(), before);
    listener->SetEnabled(true);
    EXPECT_EQ(SubscriberCounts(), joined);
    // Destroyed while still enabled, so the destruction itself has to end the subscriptions.
    // Otherwise the static events would keep calling a dead object.
    engine::DestroyImmediate(&listener->gameObject());
    EXPECT_EQ(SubscriberCounts(), before);
}

TEST_F(RoutingTest, PublishingWithoutSubscribersDoesNothing) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Confirms the starting point: the manager alone does not listen to this event. The two calls
    // below then only have to return without failing.
    EXPECT_FALSE(GameManager::OnConsummingRecipe.HasSubscribers());
    gm->Consummed_Recipe(game::Recipe_Data{});
    gm->Go_RestaurantToBoat();
}

// Registers for gestures in its activation step, as the input manager does.
class GestureProbe : public Probe {
public:
    void Awake() override {
        // The base step runs first because this override replaces it. Registration then happens
        // before the enable step, which is when gesture subscriptions are made.
        Probe::Awake();
        Registar_For_Input_Callback();
    }
};

TEST_F(RoutingTest, GesturesReachOnlyBehavioursRegisteredBeforeTheirEnableStep) {
    std::vector<std::string> journal;
    // Adding the component runs both its activation and its enable step, so this probe is already
    // listening for gestures when the call returns.
    auto* registered = AddProbe<GestureProbe>(journal, "early");
    auto* late = AddProbe(journal, "late");
    // The enable step has already passed, so this changes nothing for now. The request is kept and
    // takes effect the next time the probe is enabled.
    late->Registar_For_Input_Callback();  // too late for this enable
    auto* manager = engine::GameObject::Create("M")->AddComponent<ZorvikManager>();

    const engine::Vec3 at{1, 2, 3};
    manager->ProcessTapping(game::KV_TappingType::TAP_START, at);
    manager->ProcessTapping(game::KV_TappingType::SINGLE_TAP, at);
    manager->ProcessTapping(game::KV_TappingType::TAP_N_HOLD, at);
    manager->ProcessTapping(game::KV_TappingType::TAP_END, at);
    // A tap of type NONE must reach nobody: eleven gestures are sent and ten entries are expected.
    manager->ProcessTapping(game::KV_TappingType::NONE, at);
    manager->ProcessDragging(at);
    manager->ProcessSwipping(game::KV_SwippingType::SWIPE_UP);
    manager->ProcessSwipping(game::KV_SwippingType::SWIPE_DOWN);
    manager->ProcessSwipping(game::KV_SwippingType::SWIPE_LEFT);
    manager->ProcessSwipping(game::KV_SwippingType::SWIPE_RIGHT);
    manager->ProcessZooming(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "early:tap start", "early:single tap", "early:tap hold", "early:tap end",
                           "early:drag", "early:swipe up", "early:swipe down", "early:swipe left",
                           "early:swipe right", "early:zoom"}));

    // Switching off and on runs the enable step again, now with the earlier registration in place.
    // The late probe subscribes behind the early one, hence the order below.
    late->SetEnabled(false);
    late->SetEnabled(true);
    journal.clear();
    manager->ProcessSwipping(game::KV_SwippingType::SWIPE_UP);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:swipe up", "late:swipe up"}));
    (void)registered;
}

TEST_F(RoutingTest, AHiddenBehaviourHearsNothingAndCatchesUpWhenShownAgain) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    std::vector<std::string> journal;
    auto* pooled = AddProbe(journal, "pooled");
    // Hides the object rather than disabling the component. Both have to end the subscriptions, or
    // an object waiting in the pool would go on reacting.
    pooled->gameObject().SetActive(false);
    // Gives the manager time to move on to GAME_INITIALIZED while the probe is hidden, so the
    // probe misses the change and still holds NONE.
    StepFrames(3);
    GameManager::OnReataurantToBoat.Publish();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pooled->gameState, game::GameState::NONE);

    pooled->gameObject().SetActive(true);
    // Checked with no frame in between: being shown again has to fetch the current state and data
    // at once, because the events that carried them are over and won't be repeated.
    EXPECT_EQ(pooled->gameState, game::GameState::GAME_INITIALIZED);
    EXPECT_EQ(pooled->gameplayData, gm->gameplayData);
}

}  // namespace
