#pragma once
// NextGoal: one line at the top of the screen saying what to do next and what it costs. It
// follows the tutorial's steps while they last, then the cheapest building site open in the
// unlock order; with every site built it points at the sea and the recipe levels. It is hidden
// from the moment the boat leaves until the restaurant is entered again: at sea the top of the
// screen belongs to the dive.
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

    void Start() override;
    void Update() override;
    void OnReataurantToBoat() override;
    void OnRestaurantEnter() override;

    // What the line says now, from the tutorial's stored steps and the open sites.
    std::string GoalText() const;

private:
    engine::Ref<Restaurant_Tutorial> tutorial_;
    std::vector<engine::Ref<ObjectBuilder>> sites_;
    bool atSea_ = false;
};

}  // namespace game
