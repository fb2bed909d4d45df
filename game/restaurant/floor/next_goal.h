#pragma once
// NextGoal: one line at the top of the screen saying what to do next and what it costs. It
// follows the tutorial's steps while they last (the first dive among them, while there is no
// fish to cook), then the cheapest of the building sites open in the unlock order and the
// diver's next gear levels; with all of them bought it points at the sea and the recipe levels.
// It is hidden from the moment the boat leaves until the restaurant is entered again: at sea the
// top of the screen belongs to the dive.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Text;
}

namespace game {

class ObjectBuilder;
class Restaurant_Tutorial;

class NextGoal : public ZorvikBehaviour {
public:
    // Designer-set.
    engine::Ref<engine::Text> goalText;
    engine::Ref<engine::GameObject> holder;  // a child, shown only while the floor is played
    // The diver's gear, each with the price of every level's upgrade to the next (0 at the top)
    // and where the save record keeps its level.
    struct Gear {
        std::string name;  // as the line says it: "bag"
        std::vector<float> upgradePrices;
        int (*savedLevel)(const GameplayData&) = nullptr;
    };
    std::vector<Gear> gear;

    void Start() override;
    void Update() override;
    void OnReataurantToBoat() override;
    void OnRestaurantEnter() override;

    // What the line says now, from the tutorial's stored steps and the open sites.
    std::string GoalText() const;

private:
    // What the line is about: a step, the site or gear level it names, and the price.
    enum class Step {
        kBuildKitchen,
        kBuildTable,
        kSail,
        kCook,
        kPickUp,
        kServe,
        kSite,
        kGear,
        kDive
    };
    struct Goal {
        Step step = Step::kDive;
        const void* subject = nullptr;
        long long price = 0;
        bool operator==(const Goal&) const = default;
    };
    Goal CurrentGoal() const;
    static Goal Priced(Step step, const ObjectBuilder* site);
    static std::string Describe(const Goal& goal);

    std::optional<Goal> shown_;
    engine::Ref<Restaurant_Tutorial> tutorial_;
    std::vector<engine::Ref<ObjectBuilder>> sites_;
    bool atSea_ = false;
};

}  // namespace game
