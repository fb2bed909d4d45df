#pragma once
// TransitionsToCall: the scene moves of a dive: the dive boat sailing out and back in, the
// screen fades over the cuts, the diver placed on the boat and the jump into the water.
#include "game/diving/underwater_game_behavior.h"

namespace game {

class TransformsUpdateAsDefined;

class TransitionsToCall : public UnderwaterGameBehavior {
public:
    static constexpr float kBoatGoInDelay = 0.5f;  // the screen is fully black then
    static constexpr float kJumpDelay = 0.5f;

    TransformsUpdateAsDefined* transitionBoatGoOut = nullptr;
    TransformsUpdateAsDefined* transitionBoatGoIn = nullptr;
    engine::GameObject* playerObj = nullptr;  // the diver
    engine::Transform* playerParentWhenFishing = nullptr;
    engine::Transform* playerTransformRefOnBoat = nullptr;
    engine::Transform* playerTransformRefUnderwater = nullptr;  // kept for the scene; not read
    TransformsUpdateAsDefined* transitionPlayerJumpIn = nullptr;

    // Puts the diver on the boat, at its pose there and riding with it.
    void PlayerSnapPosOnBoat();
    // Into the water: the diver leaves the boat and its jump starts half a second later.
    void PlayerJumpIn();

    void FunOnTransitionFromRestaurantToDivingState() override;
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnTransitionFromFishingToDivingState() override;
    void FunOnDiveLogSate() override;
    void FunOnTransitionFromDivingToRestaurantState() override;

private:
    static void FadeToBlackScreenInAndOut();
};

}  // namespace game
