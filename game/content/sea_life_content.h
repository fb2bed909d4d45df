#pragma once
// The sea's life (assets/sea_life.json): the ten fish kinds (catch record, swimming tuning and
// look) and the flocks placed at their depths.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/content/asset_file.h"
#include "game/diving/fish_data.h"

namespace game::content {

// How a kind's second colour is laid on its body.
enum class FishPattern { kPlain, kTail, kBelly, kStripes, kSpots, kSpot, kBack, kBands };

// A kind's shape and colours, in world units (length nose to tail root).
struct FishLook {
    engine::Color color;
    engine::Color accent;
    FishPattern pattern = FishPattern::kPlain;
    float length = 1.0f;
    float height = 0.5f;
    float thickness = 0.3f;
    float tail = 0.3f;
    float fin = 0.2f;
};

// One flock: where it swims (x along the sea, y up from the water surface), its fish and the
// path its leader runs back and forth along, both relative to the flock's position.
struct FlockPlan {
    FishType fishType = FishType::Blue_Tang;
    engine::Vec2 position{0.0f};
    int fishCount = 0;
    float movementSpeed = 1.0f;
    std::vector<engine::Vec2> spawnPoses;
    std::vector<engine::Vec2> pathPoints;
};

// Where the diver fishes: a point on the water surface above it (on z = 0, the plane the dive
// is drawn in), the depth band it swims in and
// how far from the diver the camera keeps.
struct FishingArea {
    engine::Vec3 surface{0.0f};
    float deepest = 150.0f;
    float shallowest = 1.5f;
    float cameraDistance = 16.0f;
};

struct SeaLifeAssets {
    FishingArea fishingArea;
    FishDataPredefinedSO fish;  // icons are set when the level is built
    std::array<FishLook, kFishTypeCount> looks{};
    std::vector<FlockPlan> flocks;

    // Every kind listed once; a flock has a spawn pose for each of its fish and a path of at
    // least one point. Throws AssetError otherwise.
    static SeaLifeAssets FromAsset(const AssetNode& root);
};

}  // namespace game::content
