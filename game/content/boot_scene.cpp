/*
 * Builds the first screen in code: a camera, a canvas with the title and a loading bar, and last
 * the object that runs the boot. The bar is two images, a track and a fill inside it, and
 * LoadingBar on the track is handed the fill. The title text comes from the caller; the other
 * words are fixed here.
 */
#include "game/content/boot_scene.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/interface_style.h"
#include "game/framework/boot_manager.h"
#include "game/framework/loading_bar.h"

namespace game::content {

void BuildBootScene(engine::Scene&, const std::string& title) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The sheet colour's own alpha is replaced by 1 here and on the backdrop, so both are solid.
    camera->backgroundColor = style::kSheet.WithAlpha(1.0f);

    // The loading screen: the game's name over the dive's sea-blue, and a bar that fills as
    // the level is built behind it.
    engine::Transform* canvas = CreateScreenCanvas("Canvas", 0);
    CreateFullScreenImage("Backdrop", canvas, style::kSheet.WithAlpha(1.0f))->raycastTarget = false;
    UiText("Title", canvas, engine::Vec2{0.5f, 0.55f}, engine::Vec2{0, 0}, engine::Vec2{1000, 160},
           title, 110.0f, style::kGold);
    UiText("Subtitle", canvas, engine::Vec2{0.5f, 0.55f}, engine::Vec2{0, -130},
           engine::Vec2{1000, 80}, "a sushi bar by the sea", 48.0f, style::kPaper, false);
    engine::Image* track =
        UiImage("LoadingTrack", canvas, engine::Vec2{0.5f, 0.3f}, engine::Vec2{0, 0},
                engine::Vec2{640, 44}, "rounded_box", style::kPanel);
    track->raycastTarget = false;
    // 624 by 28 centred in 640 by 44 leaves an 8 pixel rim of track on every side.
    engine::Image* fill = UiImage("LoadingFill", &track->transform(), engine::Vec2{0.5f, 0.5f},
                                  engine::Vec2{0, 0}, engine::Vec2{624, 28}, "white", style::kGold);
    fill->type = engine::ImageType::kFilled;
    fill->fillMethod = engine::FillMethod::kHorizontal;
    // A filled image shows just its filled share, so 0 starts the bar empty.
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    UiText("LoadingLabel", canvas, engine::Vec2{0.5f, 0.3f}, engine::Vec2{0, -70},
           engine::Vec2{640, 60}, "Loading...", style::kMinText, style::kPaper, false);
    track->gameObject().AddComponent<LoadingBar>()->fill = fill;

    // Created last, so the whole screen exists before the manager does.
    engine::GameObject::Create("BootManager")->AddComponent<BootManager>();
}

}  // namespace game::content
