/*
 * Turns a suit level into the records in use, on loading from the saved level and otherwise for
 * the level a caller passes, and then saves.
 */
#include "game/diving/player_suit_controller.h"

namespace game {

void PlayerSuitController::SetDataAccordingToUpgradedLevel(int level) {
    if (!playerSuitPredefinedData || !gameplayData) return;
    const Suite_Data_Local record =
        playerSuitPredefinedData->GetSuitPreAssignedDataForLevel(LevelWithinTable(level));
    gameplayData->underwaterPlayerData.suitData = record.ExtractSuiteData();
    // Read back from the game data just written, so both hold the same record.
    suite_Data = gameplayData->underwaterPlayerData.suitData;
    suite_Data_Local = record;
    SaveGame();
}

void PlayerSuitController::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    if (gameplayData)
        SetDataAccordingToUpgradedLevel(gameplayData->underwaterPlayerData.suitData.level);
}

}  // namespace game
