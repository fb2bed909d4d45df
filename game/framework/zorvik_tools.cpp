/*
 * Sets up the persistent object through which the game reaches its shared managers. The start-up
 * hook loads a template by name and instantiates it, and the template's build function puts the
 * managers on one object and fills the references to them. Awake claims the single instance, keeps
 * the object across scene loads and needs those references to be filled already. Set_Scene_Manager
 * then ties the input and canvas managers to a scene's manager.
 */
#include "game/framework/zorvik_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/framework/camera_manager.h"
#include "game/framework/canvas_manager.h"
#include "game/framework/function_manager.h"
#include "game/framework/input_manager.h"
#include "game/framework/math_manager.h"
#include "game/framework/pool_manager.h"
#include "game/framework/savefile_manager.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zorvik_manager.h"

namespace game {

void ZorvikTools::Awake() {
    // The return comes before instance_ is touched, so a second copy removes its own object and
    // the first locator stays registered.
    if (instance_) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
    sceneManager->owner = this;
    // The device's back button leaves the application: the engine reports it as a quit request.
}

void ZorvikTools::Set_Scene_Manager(ZorvikManager* zorvikManager) {
    for (ZorvikBehaviour* b : {static_cast<ZorvikBehaviour*>(inputManager.Get()),
                               static_cast<ZorvikBehaviour*>(canvasManager.Get())}) {
        if (!b) continue;
        b->gameManager = zorvikManager;
        // A null manager clears both fields, so no record is left behind here.
        b->gameplayData = zorvikManager ? zorvikManager->gameplayData : nullptr;
    }
}

engine::Template ZorvikTools::MakeTemplate() {
    engine::Template t;
    t.name = "ZorvikTools";
    t.build = [](engine::GameObject& root) {
        auto* tools = root.AddComponent<ZorvikTools>();
        tools->sceneManager = root.AddComponent<SceneManager>();
        tools->savefileManager = root.AddComponent<SavefileManager>();
        tools->cameraManager = root.AddComponent<CameraManager>();
        tools->poolManager = root.AddComponent<PoolManager>();
        tools->mathManager = root.AddComponent<MathManager>();
        tools->functionManager = root.AddComponent<FunctionManager>();
        tools->inputManager = root.AddComponent<InputManager>();
        tools->canvasManager = root.AddComponent<CanvasManager>();
    };
    return t;
}

void ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod() {
    const engine::Template* tmpl = engine::Resources::Load("ZorvikTools");
    // Without the template no object is made and Instance() keeps returning nullptr.
    if (tmpl == nullptr) {
        engine::Log::Error("The \"ZorvikTools\" template is not registered; no service locator.");
        return;
    }
    engine::GameObject* tools = engine::Instantiate(*tmpl);
    tools->SetName("ZorvikTools");
}

}  // namespace game
