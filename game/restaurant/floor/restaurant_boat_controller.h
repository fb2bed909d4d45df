#pragma once
// Restaurant_Boat_Controller: the boat trips of the restaurant floor. On the departure it walks
// the player onto the boat, sails the boat out of the bay and hands over to the dive; when the
// restaurant is entered again from a dive it sails the boat back in, walks the player onto the
// jetty and gives control back. The camera pose seen when the boat left is the one the player
// comes back to.
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class Restaurant_Boat_Controller : public ZorvikBehaviour {
public:
    // Designer-set.
    engine::Transform* boatObject = nullptr;
    engine::Transform* sailBlockage = nullptr;  // shown while the boat is berthed
    engine::Transform* sailTrigger = nullptr;
    engine::Transform* playerBoatPoint = nullptr;        // on the boat; the player's parent aboard
    engine::Transform* playerRestaurantPoint = nullptr;  // where and facing how the player lands
    engine::Transform* boatPreEnterPoint = nullptr;
    engine::Transform* boatEnterPoint = nullptr;  // the berth
    engine::Transform* boatExitPoint = nullptr;
    // The main camera's world pose when the boat left.
    engine::Vec3 cameraPosition{0.0f};
    engine::Vec3 cameraRotation{0.0f};

    void OnRestaurantEnter() override;
    void OnReataurantToBoat() override;
    void OnBoatToRestaurant() override;

private:
    engine::Routine Departure();
    engine::Routine Return();
};

}  // namespace game
