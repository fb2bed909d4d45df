/*
 * Gives the framework tests a started locator and a behaviour whose handlers turn hub events into
 * text lines. A test makes a vector, passes it to AddProbe with a label, drives a manager, and
 * compares the vector with the expected lines. Several probes may share one vector, so its order
 * also shows which of them was reached first. The label in front of each entry tells them apart
 * and lets Only pick out one probe or one kind of event.
 */
#pragma once
// Helpers for the framework tests: the locator started on its own, and a behaviour that writes
// down every hub event it receives.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"
#include "game/framework/zorvik_manager.h"
#include "game/framework/zorvik_tools.h"
#include "tests/support/headless_fixture.h"

namespace framework_test {

// Creates the persistent locator as the start-up hook does.
inline game::ZorvikTools* StartLocator() {
    // Registration comes first because the hook builds the locator from the registered template.
    engine::Resources::Register(game::ZorvikTools::MakeTemplate());
    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
    return game::ZorvikTools::Instance();
}

// Writes "<name>:<event>" into a shared journal for each event it receives.
class Probe : public game::ZorvikBehaviour {
public:
    // Not owned. While it is null, Note drops the event, which is the case for a probe added
    // without AddProbe.
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";

    void Note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void OnSelfDistributionAction(game::ZorvikManager* m) override {
        // The base handler stores the manager that tests later read from the probe, so an override
        // has to call it.
        ZorvikBehaviour::OnSelfDistributionAction(m);
        Note("distribution");
    }
    void OnChangeGameState(game::GameState s) override {
        // The base handler updates the cached gameState; without this call the probe would keep
        // reporting an old state.
        ZorvikBehaviour::OnChangeGameState(s);
        Note("state " + game::GameStateName(s));
    }
    void OnGameDataLoad() override {
        ZorvikBehaviour::OnGameDataLoad();
        Note("data");
    }
    void OnNone() override { Note("none"); }
    void OnGameInitializing() override { Note("initializing"); }
    // The cached state is written too, to show that this handler runs before the new state is
    // published: a normal start notes GAME_INITIALIZED.
    void OnGameStart() override { Note("start cached " + game::GameStateName(gameState)); }
    void OnGameOver() override { Note("over"); }
    void OnPauseGamePlay() override { Note("pause"); }
    void OnUnPauseGamePlay() override { Note("unpause"); }
    void OnCompleteTask() override { Note("complete"); }
    void OnIncompleteTask() override { Note("incomplete"); }
    void OnRestaurantEnter() override { Note("restaurant enter"); }
    void OnVevoDizoEnter() override { Note("vevo dizo enter"); }
    void OnReataurantToBoat() override { Note("to boat"); }
    void OnBoatToRestaurant() override { Note("to restaurant"); }
    void OnTimeForTransitioningIntoVevoDizoState() override { Note("transition"); }
    void OnTakenCustomerService(game::CustomerController* c, game::CustomerService* s) override {
        // Each pointer becomes 1 or 0, so a customer without a service gives "service 10".
        Note("service " + std::to_string(c != nullptr) + std::to_string(s != nullptr));
    }
    void OnConsummingRecipe(const game::Recipe_Data& r) override { Note("consumed " + r.name); }
    void OnKitchenAssign(game::Kitchen_Controller*, game::Kitchen_Data& d) override {
        // The name comes from the record passed with the event, not from the kitchen.
        Note("assign " + d.assigned_Recipe.name);
    }
    void OnKitchenRelease(game::Kitchen_Controller*) override { Note("release"); }
    void OnRestaurantMenuOpen(game::Kitchen_Controller*) override { Note("menu"); }
    void OnRestaurantObjectBuild(game::RestaurantObject*) override { Note("built"); }
    void OnCompleteABuilder(game::ObjectBuilder*) override { Note("builder"); }
    void OnTapStart(engine::Vec3) override { Note("tap start"); }
    void OnTapEnd(engine::Vec3) override { Note("tap end"); }
    void OnSingleTap(engine::Vec3) override { Note("single tap"); }
    void OnTapAndHold(engine::Vec3) override { Note("tap hold"); }
    void OnDrag(engine::Vec3) override { Note("drag"); }
    void OnSwipeUp() override { Note("swipe up"); }
    void OnSwipeDown() override { Note("swipe down"); }
    void OnSwipeLeft() override { Note("swipe left"); }
    void OnSwipeRight() override { Note("swipe right"); }
    void OnZoom(float) override { Note("zoom"); }
};

// T needs the journal and label members, so a class derived from Probe can be used to record more.
template <class T = Probe>
T* AddProbe(std::vector<std::string>& journal, const std::string& label) {
    // AddComponent enables the probe before the journal is set, so whatever it receives while
    // being added is not written down.
    auto* p = engine::GameObject::Create(label)->AddComponent<T>();
    p->journal = &journal;
    p->label = label;
    return p;
}

// The entries of `journal` that begin with `prefix`.
inline std::vector<std::string> Only(const std::vector<std::string>& journal,
                                     const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& j : journal) {
        // Searching backwards from position 0 can match only at the start of the entry. An empty
        // prefix matches every entry.
        if (j.rfind(prefix, 0) == 0) out.push_back(j);
    }
    return out;
}

}  // namespace framework_test
