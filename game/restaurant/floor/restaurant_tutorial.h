#pragma once
// Restaurant_Tutorial: first-time guidance. A guide line on the ground runs from the player to
// the next place to go, chosen by the first tutorial step whose stored flag is still false:
// build the first kitchen, build the first table, set a kitchen's menu, collect the sushi, serve
// a customer, go fishing again (set off on a dive after serving). Once every step is done the
// line is hidden. It never blocks input.
#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class LineRenderer;
}

namespace game {

class ObjectBuilder;

class Restaurant_Tutorial : public ZorvikBehaviour {
public:
    // Designer-set.
    engine::LineRenderer* tutorialRenderer = nullptr;  // two points
    engine::Ref<ObjectBuilder> firstKitchenBuilder;
    engine::Ref<ObjectBuilder> firstTableBuilder;
    engine::Transform* sailPoint = nullptr;
    // Where the markers stand from the latest kitchen and table; the level's layout decides.
    engine::Vec3 kitchenMarkerOffset{0.0f, 0.0f, -6.0f};
    engine::Vec3 tableMarkerOffset{0.0f, 0.0f, 6.0f};

    // Run-time.
    engine::Transform* tutorialTarget = nullptr;
    engine::Ref<engine::GameObject> firstKitchen;  // stands in front of the latest kitchen
    engine::Ref<engine::GameObject> firstTable;    // stands in front of the latest table

    void Awake() override;
    void Update() override;

    void OnRestaurantObjectBuild(RestaurantObject* restaurantObject) override;
    void OnCompleteABuilder(ObjectBuilder* objectBuilder) override;
    void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) override;
    void OnKitchenRelease(Kitchen_Controller* kitchenController) override;
    void OnReataurantToBoat() override;
    void OnTakenCustomerService(CustomerController* customerController,
                                CustomerService* customerService) override;

    // The first step whose stored flag is still false; a menu needs fish, so with none in stock
    // the first dive comes before it.
    enum class Step {
        kBuildKitchen,
        kBuildTable,
        kSail,
        kCook,
        kPickUp,
        kServe,
        kSailAgain,
        kDone
    };
    Step CurrentStep() const;
    // The place the line points at now, by the stored flags (nullptr when nothing decides).
    engine::Transform* ChooseTarget() const;
    // Whether the restaurant has a fish to put on a menu.
    bool StockHoldsFish() const;
};

}  // namespace game
