#include "game/content/diver_gear_content.h"

#include <string>

namespace game::content {

namespace {

constexpr float kBig = 1e9f;
constexpr int kMany = 1 << 30;
// Strictly above zero: a value the dive divides by or drains.
constexpr float kPositive = 1e-3f;

// Reads the ten records of one piece of gear; `read` fills the piece's own fields.
template <class Record, class Read>
void ReadLevels(const AssetNode& list, GearLevels<Record>& out, Read read) {
    if (list.Size() != kGearLevelCount) {
        list.Fail("expected " + std::to_string(kGearLevelCount) + " level records, found " +
                  std::to_string(list.Size()));
    }
    for (std::size_t i = 0; i < out.slots.size(); ++i) {
        const AssetNode r = list[i];
        Record& record = out.slots[i];
        record.level = r["level"].Int();
        // The upgrade cards read the level back from the saved copy.
        if (record.level != static_cast<int>(i) + 1) {
            r["level"].Fail("expected " + std::to_string(i + 1) + ", the record's own slot");
        }
        record.priceForUpgrade = r["priceForUpgrade"].Float(0.0f, kBig);
        read(r, record);
    }
}

}  // namespace

DiverGearAssets DiverGearAssets::FromAsset(const AssetNode& root) {
    DiverGearAssets g;
    g.diver.movementSpeed = root["diver"]["movementSpeed"].Float(kPositive, kBig);
    ReadLevels(root["bag"], g.bag, [](const AssetNode& r, Backpack_Data_Local& d) {
        d.incrementValue = r["incrementValue"].Float(0.0f, kBig);
        d.kgCapacity = r["kgCapacity"].Float(kPositive, kBig);
    });
    ReadLevels(root["suit"], g.suit, [](const AssetNode& r, Suite_Data_Local& d) {
        d.incrementValue = r["incrementValue"].Int(0, kMany);
        d.boostPower = r["boostPower"].Int(0, kMany);
        d.depthLimit = r["depthLimit"].Float(kPositive, kBig);
    });
    ReadLevels(root["oxygenCylinder"], g.oxygenCylinder,
               [](const AssetNode& r, Oxygen_Cylinder_Data_Local& d) {
                   d.incrementValue = r["incrementValue"].Int(0, kMany);
                   // Litres divide the gauge and the rates divide the time left.
                   d.gasLiter = r["gasLiter"].Int(1, kMany);
                   d.defaultDegradationRate = r["defaultDegradationRate"].Float(kPositive, kBig);
                   d.maxDegradationRate = r["maxDegradationRate"].Float(kPositive, kBig);
                   if (d.maxDegradationRate < d.defaultDegradationRate) {
                       r["maxDegradationRate"].Fail("must not be below defaultDegradationRate");
                   }
                   // Above 1, so the drain has a depth range to rise over.
                   d.multiplierForMaxDegradationDepth =
                       r["multiplierForMaxDegradationDepth"].Float(1.0f + kPositive, kBig);
               });
    ReadLevels(root["harpoon"], g.harpoon, [](const AssetNode& r, Harpoon_Data_Local& d) {
        d.incrementValue = r["incrementValue"].Int(0, kMany);
        d.damagePower = r["damagePower"].Int(1, kMany);
        d.range = r["range"].Float(kPositive, kBig);
    });
    return g;
}

}  // namespace game::content
