#pragma once
// The diver's designer data (assets/diver_gear.json): the speed factor and the ten level
// records of the bag, the suit, the oxygen cylinder and the harpoon.
#include "game/content/asset_file.h"
#include "game/diving/gear_data.h"

namespace game::content {

struct DiverGearAssets {
    PlayerDataToTweak_SO diver;
    PlayerBagCapacitySO bag;
    PlayerSuitPreDefinedDataSO suit;
    PlayerOxyzenCylinderPredefinedDataSO oxygenCylinder;
    PlayerHarpoonPreDefinedDataSO harpoon;

    // Every list holds ten records, each naming its own slot as its level; the values the dive
    // divides by or counts down from are positive. Throws AssetError otherwise.
    static DiverGearAssets FromAsset(const AssetNode& root);
};

}  // namespace game::content
