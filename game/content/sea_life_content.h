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

// A kind's size in world units (length nose to tail root), which its collider and the fish hud
// are fitted to. scripts/models/sea_models.py builds the kind's model (assets/models) to the same
// sizes, with the back fin's height "fin" and the kind's own colours.
struct FishLook {
    float length = 1.0f;
    float height = 0.5f;
    float thickness = 0.3f;
    float tail = 0.3f;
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
