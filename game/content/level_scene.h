#pragma once
// The level scene (build index 1): the shell built here (floor, sea, camera, the managers and
// the screen overlays), then the restaurant's content, each part added by its own builder.
//
// To add a part of the level: write `void BuildSomething(LevelScene& level)` in a file of
// your own under game/content/ and add it with one line in LevelSlices (level_scene.cpp).
// Parts run in that order, after the shell, one a frame while the level loads (a costly part
// comes as several, as the floor's do); every component added wakes when the last is built,
// with every field its builder set.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/render_settings.h"
#include "game/content/asset_file.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {
class GameManager;
}  // namespace game

namespace game::content {

// The shell's designer data (assets/level_shell.json).
struct LevelShellData {
    static constexpr float kMaxFloorSide = 200.0f;

    engine::Vec2 floorSize{30.0f, 40.0f};
    engine::Color floorColor;
    engine::Color seaColor;
    float seaSize = 200.0f;
    engine::SkySettings sky;
    engine::Vec3 cameraPosition{0.0f};
    engine::Vec3 cameraEuler{0.0f};
    float cameraFieldOfView = 50.0f;
    std::string title;
    std::string startPrompt;
    engine::Vec3 startShotPosition{0.0f};  // the camera's while the start screen shows
    engine::Vec3 startShotEuler{0.0f};

    static LevelShellData FromAsset(const AssetNode& root);
};

// What the builders of the level's parts get to hang their objects on.
struct LevelScene {
    engine::Scene* scene = nullptr;
    GameManager* gameManager = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* world = nullptr;   // parent of the restaurant's objects
    engine::Transform* canvas = nullptr;  // the screen canvas, parent of the overlays
    engine::Transform* hud = nullptr;     // the in-play overlay: the HUD goes here
};

// One part of the level's build, after the shell.
using LevelPart = std::function<void(LevelScene& level)>;

// Builds the shell into the scene being built and returns its parts.
LevelScene BuildLevelShell(engine::Scene& scene, const LevelShellData& data);
// The whole level as the scene's slices, one a frame while it loads: the shell, then every part.
std::vector<std::function<void(engine::Scene&)>> LevelSlices(const LevelShellData& data);

}  // namespace game::content
