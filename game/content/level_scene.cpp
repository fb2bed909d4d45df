/*
 * Reads the level's basic settings from an asset, builds the shell of the scene from them (floor,
 * sea, camera, sky, canvas, overlays and game manager), and lays out the whole build as a list of
 * functions to be run one after another. The first function of that list makes the shell and
 * stores its pointers in a LevelScene that the rest share. Each later one passes that same
 * LevelScene to one part of the restaurant, the dive or the effects. The list therefore has to run
 * from front to back, since the parts hang their objects on what came before.
 */
#include "game/content/level_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/synth_sounds.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/dive_content.h"
#include "game/content/diver_content.h"
#include "game/content/level_effects.h"
#include "game/content/overlays.h"
#include "game/content/restaurant_floor_content.h"
#include "game/content/restaurant_service_content.h"
#include "game/content/run_counters.h"
#include "game/framework/constant_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/start_camera_shot.h"

namespace game::content {

// Copies the asset's values into a plain struct, so the building code below never touches the
// asset tree. Limits are applied here and not repeated in BuildLevelShell, which uses the numbers
// as they come.
LevelShellData LevelShellData::FromAsset(const AssetNode& root) {
    LevelShellData d;
    const AssetNode floor = root["floor"];
    d.floorSize = floor["size"].Vec2();
    // The walk mesh is built over the floor: a few hundred metres at most.
    if (d.floorSize.x <= 0.0f || d.floorSize.y <= 0.0f) floor["size"].Fail("must be positive");
    // Either side alone is enough to trip the limit, and a side of exactly kMaxFloorSide still
    // passes. The message drops any fraction of the limit when it casts it to int.
    if (d.floorSize.x > kMaxFloorSide || d.floorSize.y > kMaxFloorSide) {
        floor["size"].Fail("must be at most " + std::to_string(static_cast<int>(kMaxFloorSide)) +
                           " m on a side");
    }
    d.floorColor = floor["color"].Color();
    const AssetNode sea = root["sea"];
    d.seaColor = sea["color"].Color();
    // One number serves for both sides, as the sea is a square slab; the bounds given to the
    // reader are 1 and 10000.
    d.seaSize = sea["size"].Float(1.0f, 10000.0f);
    const AssetNode camera = root["camera"];
    d.cameraPosition = camera["position"].Vec3();
    d.cameraEuler = camera["euler"].Vec3();
    d.cameraFieldOfView = camera["field_of_view"].Float(10.0f, 120.0f);
    const AssetNode sky = root["sky"];
    d.sky.zenith = sky["zenith"].Color();
    // Used twice by the shell: as part of the sky and as the camera's background colour.
    d.sky.horizon = sky["horizon"].Color();
    d.sky.sea = sky["sea"].Color();
    const AssetNode start = root["start_screen"];
    d.title = start["title"].String();
    d.startPrompt = start["prompt"].String();
    // A second camera pose, separate from the one above: it goes to the StartCameraShot component,
    // while cameraPosition and cameraEuler are set on the camera's own transform.
    d.startShotPosition = start["camera"]["position"].Vec3();
    d.startShotEuler = start["camera"]["euler"].Vec3();
    return d;
}

namespace {

// Makes a box whose position is its middle, so its top lies half its height above position.y. Each
// slab gets a material of its own, which lets a caller change one slab's colour or shader without
// touching another's.
engine::GameObject* CreateSlab(const std::string& name, engine::Transform* parent,
                               engine::Vec3 size, engine::Vec3 position, engine::Color color,
                               int layer) {
    engine::GameObject* slab = engine::GameObject::Create(name, parent);
    slab->SetLayer(layer);
    slab->transform().SetLocalPosition(position);
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    slab->AddComponent<engine::MeshRenderer>(engine::Mesh::CreateBox(size), material);
    return slab;
}

// The start screen: the game's name and an invitation to the first tap, gently pulsing.
engine::Animator* BuildStartScreen(engine::Transform* canvas, const LevelShellData& data) {
    engine::Animator* overlay = CreateOverlay("GameStartingUI", canvas);
    engine::Image* dim = CreateFullScreenImage("Dim", &overlay->transform(),
                                               engine::Color{0.05f, 0.12f, 0.2f, 0.25f});
    dim->raycastTarget = false;  // the first tap goes through to the floor
    // Cream on deep teal, title and prompt alike: it reads on any floor behind it.
    const engine::Color cream{1.0f, 0.95f, 0.82f, 1.0f};
    // Makes a rounded plate centred on a point given as a fraction of the overlay. Like the dim
    // behind it, the plate takes no raycasts, so a tap on it is not swallowed either.
    auto card = [&](const char* name, engine::Vec2 anchor, engine::Vec2 size) {
        engine::RectTransform* rect = engine::CreateUiObject(name, &overlay->transform());
        rect->Place(anchor, {0, 0}, size);
        auto* image = rect->gameObject().AddComponent<engine::Image>();
        image->SetSprite(engine::SpriteLibrary::Get("rounded_box"));
        image->type = engine::ImageType::kSliced;
        image->SetColor(engine::Color{0.08f, 0.33f, 0.42f, 0.92f});
        image->raycastTarget = false;
        return rect;
    };
    // The title's box is 900 by 170 inside a plate of 940 by 240, which leaves 20 units at each
    // side and 35 above and below. Change the two sizes together.
    engine::RectTransform* banner = card("Banner", {0.5f, 0.68f}, {940, 240});
    UiText("Title", &banner->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
           engine::Vec2{900, 170}, data.title, 120.0f, cream);
    engine::RectTransform* pill = card("PromptPill", {0.5f, 0.3f}, {900, 130});
    UiText("Prompt", &pill->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
           engine::Vec2{860, 100}, data.startPrompt, 60.0f, cream);
    // Built on the first call and kept for the life of the program, so every later load of the
    // level shares this one controller.
    static const auto pulse = [] {
        auto c = std::make_shared<engine::AnimatorController>("prompt");
        c->AddState(engine::clips::Pulse("Pulse", 0.08f, 1.4f, true));
        return c;
    }();
    // This animator sits on the pill, so the plate and its text pulse together. It is separate
    // from the overlay's own animator, which is the one returned for the game manager.
    pill->gameObject().AddComponent<engine::Animator>()->SetController(pulse);
    return overlay;
}

// Used for both the win and the lose screen, which differ only in name and text. The dim is
// heavier than the start screen's (0.6 against 0.25), and its raycastTarget is left as
// CreateFullScreenImage sets it.
engine::Animator* BuildEndScreen(const std::string& name, engine::Transform* canvas,
                                 const std::string& text) {
    engine::Animator* overlay = CreateOverlay(name, canvas);
    CreateFullScreenImage("Dim", &overlay->transform(), engine::Color{0.05f, 0.12f, 0.2f, 0.6f});
    UiText("Message", &overlay->transform(), engine::Vec2{0.5f, 0.55f}, engine::Vec2{0, 0},
           engine::Vec2{1000, 160}, text, 100.0f, engine::Color::White());
    return overlay;
}

}  // namespace

// Builds everything the later parts attach to and returns it as plain pointers. The order inside
// matters: settings are reset before the sky is written, and overlays exist before the game
// manager is given them.
LevelScene BuildLevelShell(engine::Scene& scene, const LevelShellData& data) {
    LevelScene level;
    level.scene = &scene;
    // Has to come before the sky is set further down, or the reset would undo it.
    engine::RenderSettings::Reset();

    engine::GameObject* world = engine::GameObject::Create("Level");
    level.world = &world->transform();
    // The floor's top is at height 0, where characters walk.
    CreateSlab("Floor", level.world, {data.floorSize.x, 0.2f, data.floorSize.y}, {0, -0.1f, 0},
               data.floorColor, ConstantManager::LAYER_GROUND_LAYER);
    // With a height of 0.1 around -0.6, the water's top is at -0.55. The floor slab reaches down
    // to -0.2, so the two never overlap and a gap of 0.35 stays between them.
    engine::GameObject* sea =
        CreateSlab("Sea", level.world, {data.seaSize, 0.1f, data.seaSize}, {0, -0.6f, 0},
                   data.seaColor, ConstantManager::WATER_LAYER);
    // Light goes through water: the surface must not put the whole sea below it in shadow.
    engine::MeshRenderer* seaSurface = sea->GetComponent<engine::MeshRenderer>();
    seaSurface->castShadows = false;
    // Only the sea changes, because CreateSlab gave the floor a different material.
    seaSurface->sharedMaterial()->SetShader("water");

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(data.cameraPosition);
    cameraObject->transform().SetEulerAngles(data.cameraEuler);
    level.camera = cameraObject->AddComponent<engine::Camera>();
    level.camera->fieldOfView = data.cameraFieldOfView;
    auto* shot = cameraObject->AddComponent<StartCameraShot>();
    shot->shotPosition = data.startShotPosition;
    shot->shotEuler = data.startShotEuler;
    level.camera->clearFlags = engine::CameraClear::kSky;
    level.camera->backgroundColor = data.sky.horizon;
    engine::RenderSettings::Current().sky = data.sky;

    level.canvas = CreateScreenCanvas("Canvas", 0);
    // The in-play overlay first, so the screens drawn over it cover the HUD.
    engine::Animator* playOverlay = CreateOverlay("GamePlayUI", level.canvas);
    // The HUD's parent is the play overlay itself, so whatever is placed under it belongs to that
    // overlay and not directly to the canvas.
    level.hud = &playOverlay->transform();
    engine::Animator* customOverlay = CreateOverlay("GameCustomUI", level.canvas);
    engine::Animator* startOverlay = BuildStartScreen(level.canvas, data);
    engine::Animator* successOverlay = BuildEndScreen("GameSuccessUI", level.canvas, "Well done!");
    engine::Animator* failOverlay = BuildEndScreen("GameFaildUI", level.canvas, "Try again");

    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    // The fields are filled in only after AddComponent returns, so nothing that runs during that
    // call can rely on the camera, the overlays or the clips.
    level.gameManager = managerObject->AddComponent<GameManager>();
    level.gameManager->cam = level.camera;
    level.gameManager->gameStartingUI = startOverlay;
    level.gameManager->gamePlayUI = playOverlay;
    level.gameManager->gameSuccessUI = successOverlay;
    level.gameManager->gameFaildUI = failOverlay;
    level.gameManager->gameCustomUI = customOverlay;
    level.gameManager->gameWinAudioClip = engine::sounds::Coin();
    level.gameManager->gameLoseFailAudioClip = engine::sounds::Whoosh();
    return level;
}

// Returns one function for the shell plus one for each part: with 10 parts there would be 11.
// Nothing is built in the scene by this call itself; the work happens as the caller runs the
// functions.
std::vector<std::function<void(engine::Scene&)>> LevelSlices(const LevelShellData& data) {
    // The restaurant's parts, one line each (the floor's come as several).
    std::vector<LevelPart> parts;
    parts.push_back([](LevelScene&) { RegisterServiceTemplates(); });  // what the sites build
    for (LevelPart& part : RestaurantFloorParts()) parts.push_back(std::move(part));
    parts.push_back(&BuildRestaurantService);
    parts.push_back(&BuildDiveHub);
    parts.push_back(&BuildDiver);  // after the dive hub: it registers the diver there
    parts.push_back(&BuildDive);   // around the diver
    // After the money counter and the boat they show off.
    for (LevelPart& part : LevelEffectsParts()) parts.push_back(std::move(part));
    parts.push_back(&BuildRunCounters);

    // What the parts hang their objects on, made by the shell of each load.
    auto level = std::make_shared<LevelScene>();
    // Each function holds a share of the LevelScene, so it lives as long as any of them does, and
    // copies of a function still point to the same one. The shell's function also keeps its own
    // copy of data, so the caller's may be gone by the time it runs.
    std::vector<std::function<void(engine::Scene&)>> slices;
    slices.push_back(
        [level, data](engine::Scene& scene) { *level = BuildLevelShell(scene, data); });
    for (LevelPart& part : parts) {
        // The scene argument is ignored here: a part reaches the scene through the LevelScene,
        // whose pointers are set only once the first function has run. Moving the part leaves the
        // local list with spent entries, which is fine as it is not read again.
        slices.push_back([level, part = std::move(part)](engine::Scene&) { part(*level); });
    }
    return slices;
}

}  // namespace game::content
