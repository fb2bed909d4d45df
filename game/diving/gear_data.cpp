/*
 * Copies a gear level record into the smaller record kept in the save.
 */
#include "game/diving/gear_data.h"

namespace game {

Backpack_Data Backpack_Data_Local::ExtractBackPackData() const {
    Backpack_Data d;
    d.level = level;
    d.incrementValue = incrementValue;
    d.kgCapacity = kgCapacity;
    return d;
}

// depthLimit and priceForUpgrade are not copied, so they must be read from the level record.
Suite_Data Suite_Data_Local::ExtractSuiteData() const {
    Suite_Data d;
    d.level = level;
    d.incrementValue = incrementValue;
    d.boostPower = boostPower;
    return d;
}

// The drain rates and their depth multiplier stay in the level record only.
Oxygen_Cylinder_Data Oxygen_Cylinder_Data_Local::ExtractOxygenCylinderData() const {
    Oxygen_Cylinder_Data d;
    d.level = level;
    d.incrementValue = incrementValue;
    d.gasLiter = gasLiter;
    return d;
}

Harpoon_Data Harpoon_Data_Local::ExtractHarpoonData() const {
    Harpoon_Data d;
    d.level = level;
    d.incrementValue = incrementValue;
    d.damagePower = damagePower;
    return d;
}

}  // namespace game
