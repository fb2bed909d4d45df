#pragma once
// The diver's gear: per piece, ten designer-set level records and the lookup by level. The save
// record keeps a copy of the current level's values (Suite_Data, Backpack_Data, ...); the
// controllers read their numbers from the level record.
#include <algorithm>
#include <array>

#include "game/framework/gameplay_data.h"

namespace game {

inline constexpr int kGearLevelCount = 10;

// A saved level as the table has it: a save holding 0 (a new game), a level past the top or
// below 0 loads a level the table describes, never the empty record.
inline int LevelWithinTable(int level) {
    return std::clamp(level, 1, kGearLevelCount);
}

struct Backpack_Data_Local {
    int level = 0;
    float incrementValue = 0.0f;
    float kgCapacity = 0.0f;
    float priceForUpgrade = 100.0f;  // from this level to the next

    Backpack_Data ExtractBackPackData() const;
};

struct Suite_Data_Local {
    int level = 0;
    int incrementValue = 0;
    int boostPower = 0;
    float depthLimit = 0.0f;  // below it the cylinder drains faster
    float priceForUpgrade = 100.0f;

    Suite_Data ExtractSuiteData() const;
};

struct Oxygen_Cylinder_Data_Local {
    int level = 0;
    int incrementValue = 0;
    int gasLiter = 0;
    float priceForUpgrade = 100.0f;
    float defaultDegradationRate = 2.0f;  // litres per second down to the suit's limit
    float maxDegradationRate = 4.0f;      // litres per second from the deepest-drain depth on
    float multiplierForMaxDegradationDepth = 1.5f;  // of the suit's limit

    Oxygen_Cylinder_Data ExtractOxygenCylinderData() const;
};

struct Harpoon_Data_Local {
    int level = 0;
    int incrementValue = 0;
    int damagePower = 0;  // health taken per hold
    float range = 0.0f;   // length of the aim line and of the search
    float priceForUpgrade = 100.0f;

    // The saved copy leaves range at 0: the harpoon reads it from the level record.
    Harpoon_Data ExtractHarpoonData() const;
};

// Ten level slots; slot n (1-based) describes level n.
template <class Record>
struct GearLevels {
    std::array<Record, kGearLevelCount> slots{};

    // Levels 0 and 1 give slot 1, 2 to 10 their own slot, anything else a default record.
    Record ForLevel(int level) const {
        if (level == 0) level = 1;
        if (level < 1 || level > kGearLevelCount) return Record{};
        return slots[static_cast<std::size_t>(level - 1)];
    }
};

struct PlayerBagCapacitySO : GearLevels<Backpack_Data_Local> {
    Backpack_Data_Local GetBackPackPreAssignedDataForLevel(int level) const {
        return ForLevel(level);
    }
};

struct PlayerSuitPreDefinedDataSO : GearLevels<Suite_Data_Local> {
    Suite_Data_Local GetSuitPreAssignedDataForLevel(int level) const { return ForLevel(level); }
};

struct PlayerOxyzenCylinderPredefinedDataSO : GearLevels<Oxygen_Cylinder_Data_Local> {
    Oxygen_Cylinder_Data_Local GetOxyzenPreAssignedDataForLevel(int level) const {
        return ForLevel(level);
    }
};

struct PlayerHarpoonPreDefinedDataSO : GearLevels<Harpoon_Data_Local> {
    Harpoon_Data_Local GetHarpoonPreAssignedDataForLevel(int level) const {
        return ForLevel(level);
    }
};

// The diver's speed factor.
struct PlayerDataToTweak_SO {
    float movementSpeed = 10.0f;
};

}  // namespace game
