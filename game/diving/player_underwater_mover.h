#pragma once
// PlayerUnderwaterMover: the diver's physics. While swimming the joystick sets the velocity in
// every physics step (so the diver stops when the stick is let go); while the harpoon is out
// the diver coasts to a stop after the throw's recoil; on the boat and during the jump it is
// held still, the jump being a transform animation. Swimming keeps the diver in a depth band.
#include <memory>

#include "engine/core/event.h"
#include "engine/physics/rigidbody.h"
#include "game/diving/gear_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerStates;

class PlayerUnderwaterMover : public UnderwaterGameBehavior {
public:
    std::shared_ptr<const PlayerDataToTweak_SO> playerDataToTweak;
    engine::Ref<PlayerStates> playerStates;  // on the same object, fetched at activation
    float maxLocalHeight = -10.0f;           // the shallowest a swimming diver goes
    float minLocalHeight = -600.0f;          // the deepest
    engine::Ref<engine::Rigidbody> rb;       // fetched at the start step

    void Awake() override;
    // Fetches the body and listens to the diver's state changes for the recoil.
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // The depth band, while swimming.
    void Update() override;

private:
    void RespondToStateChange();
    engine::EventToken stateChangeToken_ = 0;
};

}  // namespace game
