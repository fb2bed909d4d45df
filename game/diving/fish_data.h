#pragma once
// The fish kinds' designer data: per kind its catch record (weight, health, price, icon) and its
// swimming tuning, in the order of FishType.
#include <array>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "game/framework/gameplay_data.h"

namespace game {

enum class FishStatesEnum { None = 0, Swimming, Fleeing, Struggling, Cooldown, Dead };
enum class FishVelocitySnapMode { MoveTowards = 0, Lerping, InstantSnap };
enum class FishRotationSnapMode { NoChange = 0, AlongVelicity, DefinedRotation };

struct FishDataLocal {
    FishType fishType = FishType::Blue_Tang;
    float weight = 0.0f;  // kilograms
    float fishHealth = 5.0f;
    int sellingPrice = 0;
    engine::SpritePtr fishIcon;

    // The record a catch saves: kind, weight and price, one of it, at level 1.
    FishData ExtractFishDataFromFishDataLocal() const;
};

struct FishAiValue {
    float movementVelocity = 0.0f;
    float snapToTargetSwimming = 0.0f;
    float maxVelocityToRushSwimming = 0.0f;
    float rotationSnapSpeedSwimming = 0.0f;
    float snapToTargetFleeing = 0.0f;
    float maxVelocityToRushFleeing = 0.0f;
    float rotationSnapSpeedFleeing = 0.0f;
    float fleeTriggerRadius = 3.0f;
    float fleeRecoveryFromRadius = 6.0f;
    float fleeRunDistance = 15.0f;
    float strugglingRunDistance = 5.0f;
    float distanceFromEachOther = 3.0f;
    float forceToMaintainDistance = 5.0f;
    engine::Vec2 randomizationRange{0.7f, 1.0f};
    float randomValue = 0.0f;
};

struct FishDataPredefinedSO {
    std::array<FishDataLocal, kFishTypeCount> fishDataLocal{};  // slot n - 1 for kind value n - 1
    std::array<FishAiValue, kFishTypeCount> fishAiValues{};

    // The kind's slot; a value outside FishType gives a default record.
    FishDataLocal Get_Fish_PreAssignedDataForThisType(FishType type) const;
    FishAiValue Get_Fish_PreAssignedAiValuesForThisType(FishType type) const;
};

// The catch list's record at `index`, or nullptr past its end.
const FishData* CaughtRecordAt(const GameplayData& data, int index);

}  // namespace game
