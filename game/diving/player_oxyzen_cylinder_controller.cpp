/*
 * Runs the oxygen supply of a dive and the request to surface. Each frame of play measures the
 * diver's depth, drains the cylinder at a rate set by that depth while fishing, and then handles a
 * pending request. The request comes from an empty cylinder or from the surface button, and stays
 * pending until the diver is in one of the two swimming states. Capacity and drain rates come from
 * the level record, the depth limit from the suit.
 */
#include "game/diving/player_oxyzen_cylinder_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/diving/player_states.h"
#include "game/diving/player_suit_controller.h"
#include "game/diving/transitions_master.h"
#include "game/diving/underwater_game_manager.h"

namespace game {

namespace {
constexpr float kLowOxyzenSeconds = 3.0f;

const PlayerSuitController* Suit() {
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    return registry ? registry->playerSuitController.Get() : nullptr;
}
}  // namespace

float PlayerOxyzenCylinderController::totalOxyzenCapacity() const {
    return static_cast<float>(current_Oxygen_Cylinder_data_Local.gasLiter);
}
float PlayerOxyzenCylinderController::defaultDegradationRate() const {
    return current_Oxygen_Cylinder_data_Local.defaultDegradationRate;
}
float PlayerOxyzenCylinderController::maxDegradationRate() const {
    return current_Oxygen_Cylinder_data_Local.maxDegradationRate;
}
// With no suit this and the deeper limit are both 0, so Drain uses the full rate at any depth
// above 0. With a limit of 20 and a multiplier of 1.5, the full rate starts at 30.
float PlayerOxyzenCylinderController::depthForDefaultDegradation() const {
    const PlayerSuitController* suit = Suit();
    return suit ? suit->suite_Data_Local.depthLimit : 0.0f;
}
float PlayerOxyzenCylinderController::depthForMaxDegradation() const {
    return depthForDefaultDegradation() *
           current_Oxygen_Cylinder_data_Local.multiplierForMaxDegradationDepth;
}

// A local height of -12 is a depth of 12. Above the origin the depth is negative, which Drain
// treats as shallow.
float PlayerOxyzenCylinderController::PlayerDepthNow() const {
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const PlayerStates* diver = registry ? registry->playerStates.Get() : nullptr;
    return diver ? -diver->transform().localPosition().y : 0.0f;
}

void PlayerOxyzenCylinderController::SetDataAccordingToUpgradedLevel(int level) {
    if (!playerOxyzenPreDefinedData || !gameplayData) return;
    const Oxygen_Cylinder_Data_Local record =
        playerOxyzenPreDefinedData->GetOxyzenPreAssignedDataForLevel(LevelWithinTable(level));
    gameplayData->underwaterPlayerData.oxygenCylinderData = record.ExtractOxygenCylinderData();
    current_Oxygen_Cylinder_data = gameplayData->underwaterPlayerData.oxygenCylinderData;
    current_Oxygen_Cylinder_data_Local = record;
    SaveGame();
}

float PlayerOxyzenCylinderController::GetOxyzenPercentage() const {
    const float full = totalOxyzenCapacity();
    return full > 0.0f ? oxyzenLeft * 100.0f / full : 0.0f;
}

// Not capped: on a scale of 580 a depth of 290 gives 50, and anything deeper than 580 gives more
// than 100.
float PlayerOxyzenCylinderController::GetDepthPercentage() const {
    return maxDepthinScene > 0.0f ? playerCurrentDepth * 100.0f / maxDepthinScene : 0.0f;
}

void PlayerOxyzenCylinderController::ResetOxyzen() {
    isTransitionToBoatPending = false;
    islowOxyzen = false;
    isPlayerInTooDeep = false;
    oxyzenLeftPercentage = 100.0f;
    oxyzenLeft = totalOxyzenCapacity();
    timeLeft = totalOxyzenCapacity();
    maxDepthTravelledThisRun = 0.0f;
}

// Refreshes only the copy of the saved record. Capacity and drain rates are read from the level
// record, which SetDataAccordingToUpgradedLevel sets.
void PlayerOxyzenCylinderController::UpdateCurrentOxyzenDataFromCloud() {
    if (gameplayData) {
        current_Oxygen_Cylinder_data = gameplayData->underwaterPlayerData.oxygenCylinderData;
    }
}

void PlayerOxyzenCylinderController::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    playerCurrentDepth = PlayerDepthNow();
    if (currentUnderwaterGameState == UnderwaterGameStates::FishingStatrtedState) {
        Drain(playerCurrentDepth);
    }
    if (!isTransitionToBoatPending) return;
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const PlayerStates* diver = registry ? registry->playerStates.Get() : nullptr;
    if (!diver) return;
    const PlayerUnderwaterStates s = diver->playerUnderwaterStateCurrent;
    // The request stays set through a throw and is tried again on the next frame, so surfacing
    // does not cut the harpoon's states short.
    if (s != PlayerUnderwaterStates::IdleSwimming && s != PlayerUnderwaterStates::Swimming) return;
    // Cleared before the state change, so one request starts one surfacing.
    isTransitionToBoatPending = false;
    if (UnderwaterGameManager* hub = underwaterGameManager.Get()) {
        hub->ChangeUnderwaterGameState(UnderwaterGameStates::TransitionFromFishingToDivingState,
                                       0.0f);
    }
}

void PlayerOxyzenCylinderController::Drain(float depth) {
    // An empty cylinder stops here until ResetOxyzen refills it, so actionOnOxyzenFinished is
    // published once per filling.
    if (oxyzenLeft <= 0.0f) return;
    const float shallow = depthForDefaultDegradation();
    const float deep = depthForMaxDegradation();
    float rate = defaultDegradationRate();
    if (depth <= shallow) {
        isPlayerInTooDeep = false;
    } else {
        // The assets keep the deepest-drain depth below the limit, so this never divides by 0.
        const float t =
            deep > shallow ? std::clamp((depth - shallow) / (deep - shallow), 0.0f, 1.0f) : 1.0f;
        // The rate rises linearly between the two depths. With limits 20 and 40 and rates 1 and 3,
        // a depth of 30 gives t = 0.5 and a rate of 2 litres per second; from 40 down it stays at
        // 3.
        rate = defaultDegradationRate() + t * (maxDegradationRate() - defaultDegradationRate());
        isPlayerInTooDeep = true;
    }
    degradationRateCurrent = rate;
    oxyzenLeft -= rate * engine::Time::DeltaTime();
    timeLeft = rate > 0.0f ? oxyzenLeft / rate : 0.0f;
    if (oxyzenLeft <= 0.0f) {
        oxyzenLeft = 0.0f;
        timeLeft = 0.0f;
        isTransitionToBoatPending = true;
        actionOnOxyzenFinished.Publish();
    }
    const float full = totalOxyzenCapacity();
    oxyzenLeftPercentage = full > 0.0f ? oxyzenLeft / full * 100.0f : 0.0f;
    // The warning goes by time, not litres: 6 litres last 6 seconds at a rate of 1 but only 2
    // seconds at 3, so diving deeper can raise it and rising can lift it again.
    islowOxyzen = timeLeft < kLowOxyzenSeconds;
    maxDepthTravelledThisRun = std::max(maxDepthTravelledThisRun, depth);
}

void PlayerOxyzenCylinderController::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    if (gameplayData) {
        SetDataAccordingToUpgradedLevel(
            gameplayData->underwaterPlayerData.oxygenCylinderData.level);
    }
    // Comes after the level record is set, because the refill takes its capacity from that record.
    ResetOxyzen();
}

void PlayerOxyzenCylinderController::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    ResetOxyzen();
}

void PlayerOxyzenCylinderController::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    UpdateCurrentOxyzenDataFromCloud();
}

}  // namespace game
