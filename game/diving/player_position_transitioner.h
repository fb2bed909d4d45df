#pragma once
// PlayerPositionTransitioner: puts the diver at the scene's reference poses: on the boat for
// the upgrade screen and the dive log, in the water when fishing starts.
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerPositionTransitioner : public UnderwaterGameBehavior {
public:
    void FunOnDivingUpgradeState() override;
    void FunOnFishingStatrtedState() override;
    void FunOnDiveLogSate() override;

private:
    void SnapTo(const engine::Transform* pose);
};

}  // namespace game
