/*
 * Keeps the bag's level data in step with the save and empties the bag for each jump. Loading a
 * game looks up the saved level in the predefined table and writes that record back to the save,
 * so the table's values replace the saved ones. Later transitions only copy the saved record.
 */
#include "game/diving/player_bag_capacity_controller.h"

namespace game {

void PlayerBagCapacityController::SetDataAccordingToUpgradedLevel(int level) {
    if (!backpackDataPreDefined || !gameplayData) return;
    const Backpack_Data_Local record =
        backpackDataPreDefined->GetBackPackPreAssignedDataForLevel(LevelWithinTable(level));
    gameplayData->underwaterPlayerData.backpackData = record.ExtractBackPackData();
    // capacity() reads this copy, so it has to follow every change to the saved record.
    currentBackpackData = gameplayData->underwaterPlayerData.backpackData;
    backpack_Data_Local = record;
    SaveGame();
}

void PlayerBagCapacityController::UpdateCurrentbackPackDataFromCloud() {
    if (gameplayData) currentBackpackData = gameplayData->underwaterPlayerData.backpackData;
}

void PlayerBagCapacityController::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    if (gameplayData)
        SetDataAccordingToUpgradedLevel(gameplayData->underwaterPlayerData.backpackData.level);
}

void PlayerBagCapacityController::FunOnTransitionFromRestaurantToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromRestaurantToDivingState();
    UpdateCurrentbackPackDataFromCloud();
}

void PlayerBagCapacityController::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    UpdateCurrentbackPackDataFromCloud();
    occupiedSpace = 0.0f;
}

}  // namespace game
