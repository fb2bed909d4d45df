// Gear levels: the lookups by level and the records the save keeps.
#include <gtest/gtest.h>

#include "game/diving/fish_data.h"
#include "game/diving/gear_data.h"

namespace {

using namespace game;

// Slot i holds level i + 1 and 60 + 10 * i litres, so slot 0 is level 1 with 60 and slot 9 is
// level 10 with 150. Price, maximum rate and depth multiplier are left as the type sets them.
PlayerOxyzenCylinderPredefinedDataSO Cylinders() {
    PlayerOxyzenCylinderPredefinedDataSO so;
    for (int i = 0; i < kGearLevelCount; ++i) {
        so.slots[static_cast<std::size_t>(i)].level = i + 1;
        so.slots[static_cast<std::size_t>(i)].gasLiter = 60 + 10 * i;
        so.slots[static_cast<std::size_t>(i)].defaultDegradationRate = 1.0f;
    }
    return so;
}

TEST(GearLevels, LevelZeroReadsAsOneAndLevelsOutsideTheTableGiveTheDefaults) {
    const auto so = Cylinders();
    // The filled slots all have rate 1, while the defaults have 2 and no gas, so a row shows
    // whether its level was found: 10 is the last that is, 11 and -1 are not.
    const struct {
        int level;
        int gasLiter;
        float rate;
    } cases[] = {{0, 60, 1.0f},   {1, 60, 1.0f}, {2, 70, 1.0f},
                 {10, 150, 1.0f}, {11, 0, 2.0f}, {-1, 0, 2.0f}};
    for (const auto& c : cases) {
        const auto r = so.GetOxyzenPreAssignedDataForLevel(c.level);
        EXPECT_EQ(r.gasLiter, c.gasLiter) << c.level;
        EXPECT_EQ(r.defaultDegradationRate, c.rate) << c.level;
    }
    const auto past = so.GetOxyzenPreAssignedDataForLevel(11);
    EXPECT_EQ(past.priceForUpgrade, 100.0f);
    EXPECT_EQ(past.maxDegradationRate, 4.0f);
    EXPECT_EQ(past.multiplierForMaxDegradationDepth, 1.5f);
}

TEST(GearLevels, TheSavedCopiesCarryTheirFieldsAndTheHarpoonsRangeStaysZero) {
    // Every number passed in is non-zero, so the range of 0 below comes from the extraction and
    // not from the input.
    const Harpoon_Data h = Harpoon_Data_Local{4, 2, 7, 9.5f, 300.0f}.ExtractHarpoonData();
    EXPECT_EQ(h.level, 4);
    EXPECT_EQ(h.incrementValue, 2);
    EXPECT_EQ(h.damagePower, 7);
    EXPECT_EQ(h.range, 0.0f);
    const Backpack_Data b = Backpack_Data_Local{3, 1.5f, 12.0f, 50.0f}.ExtractBackPackData();
    EXPECT_EQ(b.level, 3);
    EXPECT_EQ(b.kgCapacity, 12.0f);
    const Suite_Data s = Suite_Data_Local{5, 1, 2, 60.0f, 10.0f}.ExtractSuiteData();
    EXPECT_EQ(s.boostPower, 2);
}

TEST(FishKinds, ACatchRecordIsOneFishAtLevelOneAndAnUnknownKindGetsDefaults) {
    FishDataPredefinedSO so;
    // None of these numbers is 1, so the quantity and level of 1 checked below are not copied from
    // them.
    so.fishDataLocal[3] = FishDataLocal{FishType::Ornate_Wrasse, 1.25f, 8.0f, 11, nullptr};
    const FishData d = so.Get_Fish_PreAssignedDataForThisType(FishType::Ornate_Wrasse)
                           .ExtractFishDataFromFishDataLocal();
    EXPECT_EQ(d.fishType, FishType::Ornate_Wrasse);
    EXPECT_EQ(d.weight, 1.25f);
    EXPECT_EQ(d.sellingPrice, 11);
    EXPECT_EQ(d.quantity, 1);
    EXPECT_EQ(d.currentLvl, 1);
    // No slot was given kind 42, so the lookup answers with a default record instead of failing.
    EXPECT_EQ(so.Get_Fish_PreAssignedDataForThisType(static_cast<FishType>(42)).fishHealth, 5.0f);
}

}  // namespace
