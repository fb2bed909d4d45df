#pragma once
// PlayerSuitController: the suit's depth limit, below which the cylinder drains faster.
#include <memory>

#include "game/diving/gear_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerSuitController : public UnderwaterGameBehavior {
public:
    std::shared_ptr<const PlayerSuitPreDefinedDataSO> playerSuitPredefinedData;
    Suite_Data suite_Data;              // the saved record in use
    Suite_Data_Local suite_Data_Local;  // the level record in use

    void SetDataAccordingToUpgradedLevel(int level);
    void OnGameDataLoad() override;
};

}  // namespace game
