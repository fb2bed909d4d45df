#pragma once
// A small restaurant for the service tests: the locator, a level manager with its money counter,
// a walkable floor, the service's templates and both managers. Play starts on request; tables
// are built as a building site builds them, and dishes are put on offer as a kitchen does.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "game/content/restaurant_service_content.h"
#include "game/framework/recipe_data.h"
#include "game/restaurant/service/customer_service.h"
#include "tests/support/headless_fixture.h"

namespace engine {
class NavMeshSurface;
}

namespace game {
class CurrencySystem;
class CustomerController;
class CustomerManager;
class CustomerService;
class GameManager;
class Kitchen_Controller;
class Storage;
class WaiterManager;
}  // namespace game

namespace service_test {

class ServiceFixture : public testing_support::HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void RegisterContent();

    // The tuning the templates are built with; tests change it before BuildWorld.
    game::ServiceTuning tuning;
    // Two recipes every world offers to cook.
    game::Recipe_Data maki;
    game::Recipe_Data nigiri;
    // Builds the world; SetUp leaves it to the test so the tuning can change first.
    void BuildWorld();
    // Restarts the engine on the same data folder and registers the templates again: a
    // restart forgets them, so the recipes' dish templates are made anew.
    void RestartEngine();
    // Walks the level to play (GAME_PLAY_STARTED) and lets the ramp be over at once.
    void StartPlay(bool rampDone = true);

    // A table as a building site makes it: created, then announced as built.
    game::CustomerService* BuildTable(const engine::Vec3& at);
    // A station allowing one more waiter, as a building site makes it.
    engine::GameObject* BuildWaiterStation(const engine::Vec3& at);
    // Puts `count` dishes of the recipe on offer, as a kitchen assignment does.
    void Offer(const game::Recipe_Data& recipe, int count);
    // A dish object of the recipe, from the pool.
    engine::GameObject* MakeDish(const game::Recipe_Data& recipe, const engine::Vec3& at);
    // Puts a dish straight onto a seat's plate, as the player's delivery does.
    bool Serve(game::Customer_ServicePoint& seat, const game::Recipe_Data& recipe);

    // Steps frames until `done` holds or `seconds` have passed; true if it held.
    template <class Pred>
    bool StepUntil(Pred done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrameTime) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    game::GameManager* gm = nullptr;
    game::CurrencySystem* money = nullptr;
    game::CustomerManager* customers = nullptr;
    game::WaiterManager* waiters = nullptr;
    engine::GameObject* trash = nullptr;
    game::Storage* trashStorage = nullptr;

    engine::NavMeshSurface* floor() const;

private:
    void BuildFloor();
    engine::GameObject* kitchenObject_ = nullptr;
};

}  // namespace service_test
