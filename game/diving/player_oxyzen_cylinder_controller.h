#pragma once
// PlayerOxyzenCylinderController: the oxygen cylinder. It drains only while fishing, faster
// below the suit's depth limit, and asks to surface when it is empty or the player asks; the
// surfacing waits until the harpoon is back and the diver swims freely.
#include <memory>

#include "engine/core/event.h"
#include "game/diving/gear_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class PlayerOxyzenCylinderController : public UnderwaterGameBehavior {
public:
    std::shared_ptr<const PlayerOxyzenCylinderPredefinedDataSO> playerOxyzenPreDefinedData;
    Oxygen_Cylinder_Data current_Oxygen_Cylinder_data;              // the saved record in use
    Oxygen_Cylinder_Data_Local current_Oxygen_Cylinder_data_Local;  // the level record in use
    float oxyzenLeft = 0.0f;                                        // litres
    float timeLeft = 0.0f;                                          // seconds at the current rate
    float oxyzenLeftPercentage = 100.0f;
    float degradationRateCurrent = 0.0f;  // litres per second in the last frame
    float maxDepthinScene = 580.0f;       // the depth gauge's full scale
    float playerCurrentDepth = 0.0f;
    engine::Event<> actionOnOxyzenFinished;
    bool isTransitionToBoatPending = false;
    bool islowOxyzen = false;        // fewer than 3 seconds left
    bool isPlayerInTooDeep = false;  // below the suit's depth limit
    float maxDepthTravelledThisRun = 0.0f;

    float totalOxyzenCapacity() const;
    float defaultDegradationRate() const;
    float maxDegradationRate() const;
    float depthForDefaultDegradation() const;
    float depthForMaxDegradation() const;
    // The diver's depth now: minus its local height.
    float PlayerDepthNow() const;

    // Loads the level's record, writes its values into the save record and saves.
    void SetDataAccordingToUpgradedLevel(int level);
    float GetOxyzenPercentage() const;
    float GetDepthPercentage() const;
    // A full cylinder and no warnings.
    void ResetOxyzen();
    void UpdateCurrentOxyzenDataFromCloud();
    // The surface button: surface as soon as the diver is free.
    void InitiateTransitionToBoat() { isTransitionToBoatPending = true; }

    void Update() override;
    void OnGameDataLoad() override;
    void FunOnDivingUpgradeState() override;
    void FunOnTransitionFromDivingToFishingState() override;

private:
    void Drain(float depth);
};

}  // namespace game
