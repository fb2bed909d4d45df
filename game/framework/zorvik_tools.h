#pragma once
// ZorvikTools: the process-wide service locator. One persistent object, created by a start-up
// hook before the first scene, carries the utility managers as components and hands them out
// through Instance(). A second copy destroys itself at activation.
#include "engine/core/behaviour.h"
#include "engine/core/resources.h"
#include "game/framework/constant_manager.h"

namespace game {

class SceneManager;
class SavefileManager;
class CameraManager;
class PoolManager;
class MathManager;
class FunctionManager;
class InputManager;
class CanvasManager;
class ZorvikManager;

class ZorvikTools : public engine::Behaviour {
public:
    static constexpr int ExecutionOrder() { return ConstantManager::ZorvikToolOrder; }

    // The managers on the same object, set by the template.
    engine::Ref<game::SceneManager> sceneManager;
    engine::Ref<game::SavefileManager> savefileManager;
    engine::Ref<game::CameraManager> cameraManager;
    engine::Ref<game::PoolManager> poolManager;
    engine::Ref<game::MathManager> mathManager;
    engine::Ref<game::FunctionManager> functionManager;
    engine::Ref<game::InputManager> inputManager;
    engine::Ref<game::CanvasManager> canvasManager;

    // The one live locator, or nullptr before the start-up hook has run.
    static ZorvikTools* Instance() { return instance_.Get(); }

    void Awake() override;
    // Points the input and canvas managers at the given manager and its save record.
    void Set_Scene_Manager(ZorvikManager* zorvikManager);

    // The locator with its managers, named "ZorvikTools". The game's content adds the
    // interface the managers drive (transition cover, message box, tutorial hand).
    static engine::Template MakeTemplate();

private:
    static inline engine::Ref<ZorvikTools> instance_;
};

// The start-up hook.
struct ZorvikAutoSupportClass {
    // Instantiates the "ZorvikTools" template and names the instance "ZorvikTools".
    static void OnBeforeSceneLoadRuntimeMethod();
};

}  // namespace game
