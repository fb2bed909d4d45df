/*
 * Turns the parsed sea life asset into a SeaLifeAssets value and checks it on the way, so a bad
 * entry is reported at its own node. FromAsset is the way in: it reads the fishing area, then the
 * kinds, then the flocks, and each Read helper takes one node and returns one filled struct. Kind
 * records are stored by enum value and not by their order in the file, so the catch, swimming and
 * look tables share one slot index.
 */
#include "game/content/sea_life_content.h"

#include <utility>

namespace game::content {

namespace {

// Upper limit for values that need no real ceiling; the lower limit passed beside it is the one
// that matters.
constexpr float kBig = 1e9f;
// 1,048,576, the ceiling for whole numbers such as fish counts and prices.
constexpr int kMany = 1 << 20;
// Lower limit for values that must not be zero, such as a weight or a body length.
constexpr float kPositive = 1e-3f;

// The accepted spellings are exactly what FishTypeName returns, letter case included. Nothing is
// returned after Fail, so this relies on Fail throwing.
FishType ReadFishType(const AssetNode& node) {
    const std::string name = node.String();
    for (int i = 0; i < kFishTypeCount; ++i) {
        if (FishTypeName(static_cast<FishType>(i)) == name) return static_cast<FishType>(i);
    }
    node.Fail("unknown fish kind \"" + name + "\"");
}

FishAiValue ReadAi(const AssetNode& a) {
    FishAiValue v;
    v.snapToTargetSwimming = a["snapToTargetSwimming"].Float(0.0f, kBig);
    v.maxVelocityToRushSwimming = a["maxVelocityToRushSwimming"].Float(0.0f, kBig);
    v.rotationSnapSpeedSwimming = a["rotationSnapSpeedSwimming"].Float(0.0f, kBig);
    v.snapToTargetFleeing = a["snapToTargetFleeing"].Float(0.0f, kBig);
    v.maxVelocityToRushFleeing = a["maxVelocityToRushFleeing"].Float(0.0f, kBig);
    v.rotationSnapSpeedFleeing = a["rotationSnapSpeedFleeing"].Float(0.0f, kBig);
    v.fleeTriggerRadius = a["fleeTriggerRadius"].Float(0.0f, kBig);
    v.fleeRecoveryFromRadius = a["fleeRecoveryFromRadius"].Float(0.0f, kBig);
    v.fleeRunDistance = a["fleeRunDistance"].Float(0.0f, kBig);
    v.strugglingRunDistance = a["strugglingRunDistance"].Float(0.0f, kBig);
    v.distanceFromEachOther = a["distanceFromEachOther"].Float(0.0f, kBig);
    v.forceToMaintainDistance = a["forceToMaintainDistance"].Float(0.0f, kBig);
    v.randomizationRange = a["randomizationRange"].Vec2();
    // Two comparisons cover the whole rule, since a high at or above a non-negative low can't be
    // negative. [2, 2] passes; [3, 2] and [-1, 2] fail.
    if (v.randomizationRange.x < 0.0f || v.randomizationRange.x > v.randomizationRange.y) {
        a["randomizationRange"].Fail("expected [low, high] with 0 <= low <= high");
    }
    return v;
}

FishLook ReadLook(const AssetNode& l) {
    FishLook look;
    look.length = l["length"].Float(kPositive, 100.0f);
    look.height = l["height"].Float(kPositive, 100.0f);
    look.thickness = l["thickness"].Float(kPositive, 100.0f);
    // Unlike the three body sizes, the tail may be zero.
    look.tail = l["tail"].Float(0.0f, 100.0f);
    return look;
}

std::vector<engine::Vec2> ReadPoints(const AssetNode& list) {
    std::vector<engine::Vec2> points;
    for (std::size_t i = 0; i < list.Size(); ++i) points.push_back(list[i].Vec2());
    return points;
}

FlockPlan ReadFlock(const AssetNode& f) {
    FlockPlan plan;
    plan.fishType = ReadFishType(f["fishType"]);
    plan.position = f["position"].Vec2();
    plan.fishCount = f["fishCount"].Int(1, kMany);
    plan.movementSpeed = f["movementSpeed"].Float(0.0f, kBig);
    plan.spawnPoses = ReadPoints(f["spawnPoses"]);
    // Each fish is made at its own pose.
    if (plan.spawnPoses.size() < static_cast<std::size_t>(plan.fishCount)) {
        // Too few poses is an error, but spare ones are kept: for fishCount 5, four poses fail and
        // seven pass.
        f["spawnPoses"].Fail("has " + std::to_string(plan.spawnPoses.size()) +
                             " poses for fishCount " + std::to_string(plan.fishCount));
    }
    plan.pathPoints = ReadPoints(f["pathPoints"]);
    if (plan.pathPoints.empty()) f["pathPoints"].Fail("expected at least one point");
    return plan;
}

}  // namespace

SeaLifeAssets SeaLifeAssets::FromAsset(const AssetNode& root) {
    SeaLifeAssets sea;
    const AssetNode area = root["fishingArea"];
    sea.fishingArea.surface = area["surface"].Vec3();
    // The harpoon aims and searches in the plane z = 0.
    if (sea.fishingArea.surface.z != 0.0f) area["surface"].Fail("expected z = 0, the dive's plane");
    sea.fishingArea.shallowest = area["shallowest"].Float(0.0f, kBig);
    // The lower limit comes from the value read just above, so shallowest must be read first. With
    // shallowest 1.5, deepest must be at least 1.501, which keeps the depth band from being empty
    // or inverted.
    sea.fishingArea.deepest = area["deepest"].Float(sea.fishingArea.shallowest + kPositive, kBig);
    sea.fishingArea.cameraDistance = area["cameraDistance"].Float(kPositive, kBig);
    const AssetNode kinds = root["kinds"];
    std::array<bool, kFishTypeCount> seen{};
    for (std::size_t i = 0; i < kinds.Size(); ++i) {
        const AssetNode k = kinds[i];
        const FishType type = ReadFishType(k["fishType"]);
        const auto slot = static_cast<std::size_t>(type);
        // A repeated kind is refused here; otherwise the later record would silently overwrite the
        // earlier one in all three tables.
        if (seen[slot]) k["fishType"].Fail("a second record for this kind");
        seen[slot] = true;
        FishDataLocal& data = sea.fish.fishDataLocal[slot];
        data.fishType = type;
        data.weight = k["weight"].Float(kPositive, kBig);
        data.fishHealth = k["fishHealth"].Float(kPositive, kBig);
        data.sellingPrice = k["sellingPrice"].Int(0, kMany);
        sea.fish.fishAiValues[slot] = ReadAi(k["ai"]);
        sea.looks[slot] = ReadLook(k["look"]);
    }
    // With repeats already refused, this leaves exactly one record per kind, so no slot keeps its
    // default values. The first gap in enum order is the one reported.
    for (int i = 0; i < kFishTypeCount; ++i) {
        if (!seen[static_cast<std::size_t>(i)]) {
            kinds.Fail("no record for " + FishTypeName(static_cast<FishType>(i)));
        }
    }
    const AssetNode flocks = root["flocks"];
    for (std::size_t i = 0; i < flocks.Size(); ++i) sea.flocks.push_back(ReadFlock(flocks[i]));
    return sea;
}

}  // namespace game::content
