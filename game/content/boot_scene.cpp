#include "game/content/boot_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/framework/boot_manager.h"

namespace game::content {

void BuildBootScene(engine::Scene&, const std::string& title) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    const engine::Color night{0.07f, 0.16f, 0.27f, 1.0f};
    camera->backgroundColor = night;

    engine::Transform* canvas = CreateScreenCanvas("Canvas", 0);
    // The backdrop the names stand on, as the interface's own.
    CreateFullScreenImage("Backdrop", canvas, night)->raycastTarget = false;
    UiText("Title", canvas, engine::Vec2{0.5f, 0.55f}, engine::Vec2{0, 0}, engine::Vec2{1000, 160},
           title, 110.0f, engine::Color{1.0f, 0.93f, 0.8f, 1.0f});
    UiText("Subtitle", canvas, engine::Vec2{0.5f, 0.55f}, engine::Vec2{0, -130},
           engine::Vec2{1000, 80}, "a sushi bar by the sea", 48.0f,
           engine::Color{0.6f, 0.8f, 0.9f, 1.0f}, false);

    engine::GameObject::Create("BootManager")->AddComponent<BootManager>();
}

}  // namespace game::content
