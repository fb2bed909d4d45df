#pragma once
// SeaSleeper: the sea costs nothing while no one dives. Back on the restaurant floor its fish
// come to rest and are put away (their bodies leave the physics world) and the kelp
// stops swaying; the dive's first transition brings them back just as they were, so a dive
// plays the same however long the player stayed ashore.
#include <vector>

#include "engine/core/object.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishFlock;
class SinWaveScriptedAnimation;

class SeaSleeper : public UnderwaterGameBehavior {
public:
    std::vector<engine::Ref<FishFlock>> flocks;
    std::vector<engine::Ref<SinWaveScriptedAnimation>> sways;

    bool asleep() const { return asleep_; }

    void FunOnUnderwaterNone() override;
    void FunOnTransitionFromRestaurantToDivingState() override;

private:
    void SetAwake(bool awake);
    bool asleep_ = false;
};

}  // namespace game
