#include "game/content/boot_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/content/ui_builders.h"
#include "game/framework/boot_manager.h"

namespace game::content {

void BuildBootScene(engine::Scene&, const std::string& title) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color{0.07f, 0.16f, 0.27f, 1.0f};

    engine::Transform* canvas = CreateScreenCanvas("Canvas", 0);
    CreateLabel("Title", canvas, title, 110.0f, {0.5f, 0.55f}, {0, 0}, {1000, 160},
                engine::Color{1.0f, 0.93f, 0.8f, 1.0f})
        ->bold = true;
    CreateLabel("Subtitle", canvas, "a sushi bar by the sea", 48.0f, {0.5f, 0.55f}, {0, -130},
                {1000, 80}, engine::Color{0.6f, 0.8f, 0.9f, 1.0f});

    engine::GameObject::Create("BootManager")->AddComponent<BootManager>();
}

}  // namespace game::content
