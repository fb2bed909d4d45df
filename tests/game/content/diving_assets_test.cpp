// The dive's designer data: the shipped gear and sea life read cleanly and make the gear
// matter; a record the dive would divide by zero or read past an array with is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/content/asset_file.h"
#include "game/content/diver_gear_content.h"
#include "game/content/sea_life_content.h"

namespace {

using game::FishType;
using game::content::AssetError;
using game::content::AssetFile;
using game::content::DiverGearAssets;
using game::content::SeaLifeAssets;
using nlohmann::ordered_json;

// Gives the shipped file as editable JSON, so each refusal case differs from real data by one
// change.
ordered_json Shipped(const std::string& file) {
    return AssetFile::Load(file).root().json();
}

template <class Assets>
std::string ErrorOf(const ordered_json& j, const std::string& file) {
    try {
        // The edited JSON is written out and parsed again, so it takes the same route as text from
        // a file. The file name passed in ends up at the front of the error message.
        Assets::FromAsset(AssetFile::FromText(j.dump(), file).root());
    } catch (const AssetError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(DiverGearAsset, EveryLevelRecordNamesItsSlotAndEachLevelIsBetter) {
    const auto g = DiverGearAssets::FromAsset(AssetFile::Load("diver_gear.json").root());
    // Levels count from 1 while the records sit in slots from 0, so a record whose own level
    // disagrees with the level asked for is in the wrong slot.
    for (int level = 1; level <= game::kGearLevelCount; ++level) {
        EXPECT_EQ(g.bag.GetBackPackPreAssignedDataForLevel(level).level, level);
        EXPECT_EQ(g.suit.GetSuitPreAssignedDataForLevel(level).level, level);
        EXPECT_EQ(g.oxygenCylinder.GetOxyzenPreAssignedDataForLevel(level).level, level);
        EXPECT_EQ(g.harpoon.GetHarpoonPreAssignedDataForLevel(level).level, level);
        // Level 1 has nothing below it to compare with. From level 2 on each value must be
        // strictly greater, so two equal neighbours fail as well.
        if (level == 1) continue;
        EXPECT_GT(g.bag.ForLevel(level).kgCapacity, g.bag.ForLevel(level - 1).kgCapacity);
        EXPECT_GT(g.suit.ForLevel(level).depthLimit, g.suit.ForLevel(level - 1).depthLimit);
        EXPECT_GT(g.oxygenCylinder.ForLevel(level).gasLiter,
                  g.oxygenCylinder.ForLevel(level - 1).gasLiter);
        EXPECT_GT(g.harpoon.ForLevel(level).damagePower, g.harpoon.ForLevel(level - 1).damagePower);
    }
}

TEST(DiverGearAsset, ARecordTheDiveCannotUseIsRefusedWithItsPath) {
    const ordered_json shipped = Shipped("diver_gear.json");
    // Works on a fresh copy each time, so edits do not pile up from case to case. The slot counts
    // from 0: suit slot 4 belongs to level 5, which is why writing level 4 there is refused with
    // "expected 5".
    const auto with = [&](const char* piece, int slot, const char* key, ordered_json value) {
        ordered_json j = shipped;
        j[piece][slot][key] = std::move(value);
        return j;
    };
    ordered_json nine = shipped;
    // Dropping the first record also shifts every later one into the wrong slot. The expected
    // message names the count, so the count has to be checked before the slots.
    nine["bag"].erase(nine["bag"].begin());
    // Each expected text is only the start of the message. Some cases lean on shipped values: a
    // maxDegradationRate of 1 passes as a number and is refused only by comparison, so slot 2 must
    // keep values that make 1 too low.
    const std::vector<std::pair<ordered_json, std::string>> cases = {
        {with("oxygenCylinder", 0, "gasLiter", 0),
         "assets/diver_gear.json: $.oxygenCylinder[0].gasLiter: expected a whole number from 1"},
        {with("oxygenCylinder", 3, "defaultDegradationRate", 0),
         "assets/diver_gear.json: $.oxygenCylinder[3].defaultDegradationRate: expected a number"},
        {with("oxygenCylinder", 3, "maxDegradationRate", -1),
         "assets/diver_gear.json: $.oxygenCylinder[3].maxDegradationRate: expected a number"},
        {with("oxygenCylinder", 2, "maxDegradationRate", 1),
         "assets/diver_gear.json: $.oxygenCylinder[2].maxDegradationRate: must not be below"},
        {with("oxygenCylinder", 1, "multiplierForMaxDegradationDepth", 1),
         "assets/diver_gear.json: $.oxygenCylinder[1].multiplierForMaxDegradationDepth"},
        {with("suit", 4, "level", 4),
         "assets/diver_gear.json: $.suit[4].level: expected 5, the record's own slot"},
        {with("harpoon", 0, "damagePower", 0),
         "assets/diver_gear.json: $.harpoon[0].damagePower: expected a whole number from 1"},
        {with("bag", 9, "kgCapacity", "lots"),
         "assets/diver_gear.json: $.bag[9].kgCapacity: expected a number, found string"},
        {nine, "assets/diver_gear.json: $.bag: expected 10 level records, found 9"},
    };
    // The failing message is printed in full, since the comparison itself reports nothing but a
    // position.
    for (const auto& [j, expected] : cases) {
        const std::string error = ErrorOf<DiverGearAssets>(j, "diver_gear.json");
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

TEST(SeaLifeAsset, DearerKindsLiveDeeperAndNeedMoreHolds) {
    const auto sea = SeaLifeAssets::FromAsset(AssetFile::Load("sea_life.json").root());
    // The shallowest flock of each kind.
    std::array<float, game::kFishTypeCount> depth{};
    // 1e9 stands for "no flock seen yet". It is larger than a real depth, so the first flock of a
    // kind replaces it.
    depth.fill(1e9f);
    for (const auto& f : sea.flocks) {
        float& d = depth[static_cast<std::size_t>(f.fishType)];
        // Height is y up, so a flock at y -12 has depth 12. Taking the minimum keeps the
        // shallowest; deeper flocks of the same kind do not affect the comparison.
        d = std::min(d, -f.position.y);
    }
    for (int i = 0; i < game::kFishTypeCount; ++i) {
        const auto type = static_cast<FishType>(i);
        const auto data = sea.fish.Get_Fish_PreAssignedDataForThisType(type);
        EXPECT_EQ(data.fishType, type);
        // A depth still at 1e9 means the file has no flock of this kind, which would otherwise
        // slip through the "deeper than" check below.
        EXPECT_LT(depth[static_cast<std::size_t>(i)], 1e9f) << "no flock of " << i;
        if (i == 0) continue;
        // The order of the enum is taken as the order of price, so the kind before this one must
        // be cheaper, weaker and shallower. A new kind has to be inserted at the place its price
        // gives it.
        const auto cheaper = sea.fish.Get_Fish_PreAssignedDataForThisType(FishType(i - 1));
        EXPECT_GT(depth[static_cast<std::size_t>(i)], depth[static_cast<std::size_t>(i - 1)]);
        EXPECT_GT(data.fishHealth, cheaper.fishHealth);
        EXPECT_GT(data.sellingPrice, cheaper.sellingPrice);
    }
}

TEST(SeaLifeAsset, AFlockOrKindTheSeaCannotBuildIsRefusedWithItsPath) {
    const ordered_json shipped = Shipped("sea_life.json");
    // Takes a function rather than a path and a value, because the cases change different shapes:
    // a field, a nested array, or a whole record removed. The change is applied to a copy, so the
    // shipped data stays intact for the next case.
    const auto edit = [&](auto change) {
        ordered_json j = shipped;
        change(j);
        return j;
    };
    // The expected texts depend on the shipped file: the first flock has 8 poses, and the record
    // at index 9 is Clown_Fish. Changing that data means updating these cases. Renaming kind 3 to
    // Blue_Tang creates a duplicate and also leaves its former kind without a record; the
    // duplicate has to be reported first.
    const std::vector<std::pair<ordered_json, std::string>> cases = {
        {edit([](ordered_json& j) { j["flocks"][0]["fishCount"] = 11; }),
         "assets/sea_life.json: $.flocks[0].spawnPoses: has 8 poses for fishCount 11"},
        {edit([](ordered_json& j) { j["flocks"][2]["pathPoints"] = ordered_json::array(); }),
         "assets/sea_life.json: $.flocks[2].pathPoints: expected at least one point"},
        {edit([](ordered_json& j) { j["flocks"][1]["fishType"] = "Shark"; }),
         "assets/sea_life.json: $.flocks[1].fishType: unknown fish kind \"Shark\""},
        {edit([](ordered_json& j) { j["kinds"][3]["fishType"] = "Blue_Tang"; }),
         "assets/sea_life.json: $.kinds[3].fishType: a second record for this kind"},
        {edit([](ordered_json& j) { j["kinds"].erase(j["kinds"].begin() + 9); }),
         "assets/sea_life.json: $.kinds: no record for Clown_Fish"},
        {edit([](ordered_json& j) { j["kinds"][0]["weight"] = 0; }),
         "assets/sea_life.json: $.kinds[0].weight: expected a number from"},
        {edit([](ordered_json& j) {
             // The braces become a JSON array of two numbers. Both are numbers, so what is refused
             // here is their order, with the low end above the high end.
             j["kinds"][5]["ai"]["randomizationRange"] = {1.0, 0.5};
         }),
         "assets/sea_life.json: $.kinds[5].ai.randomizationRange: expected [low, high]"},
        {edit([](ordered_json& j) {
             // The array has the right length and type; only z = 5 is off the plane.
             j["fishingArea"]["surface"] = {0, -0.6, 5};
         }),
         "assets/sea_life.json: $.fishingArea.surface: expected z = 0, the dive's plane"},
    };
    for (const auto& [j, expected] : cases) {
        const std::string error = ErrorOf<SeaLifeAssets>(j, "sea_life.json");
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

}  // namespace
