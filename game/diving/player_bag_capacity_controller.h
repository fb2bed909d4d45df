#pragma once
// PlayerBagCapacityController: the weight of fish the diver carries. A bag holding its capacity
// or more is full, and a full bag stops the harpoon from damaging or collecting fish.
#include <memory>

#include "game/diving/gear_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerBagCapacityController : public UnderwaterGameBehavior {
public:
    Backpack_Data currentBackpackData;        // the saved record in use
    Backpack_Data_Local backpack_Data_Local;  // the level record in use
    std::shared_ptr<const PlayerBagCapacitySO> backpackDataPreDefined;
    float occupiedSpace = 0.0f;  // kilograms

    float capacity() const { return currentBackpackData.kgCapacity; }
    void SetDataAccordingToUpgradedLevel(int level);
    bool IsSpaceAvailableInBag() const { return occupiedSpace < capacity(); }
    void AddFishWeightToBag(float weight) { occupiedSpace += weight; }
    void ResetBag() { occupiedSpace = 0.0f; }
    void UpdateCurrentbackPackDataFromCloud();

    void OnGameDataLoad() override;
    void FunOnTransitionFromRestaurantToDivingState() override;
    // The jump: an empty bag.
    void FunOnTransitionFromDivingToFishingState() override;
};

}  // namespace game
