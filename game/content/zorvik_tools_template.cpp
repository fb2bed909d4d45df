/*
 * Extends the template made by ZorvikTools with the interface its managers need. The original
 * build step runs first and creates the managers; then two screen canvases are added under the
 * same root, and the finished pieces are stored in the canvas manager's and scene manager's
 * fields.
 */
#include "game/content/zorvik_tools_template.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/content/content_kit.h"
#include "game/content/overlays.h"
#include "game/framework/canvas_manager.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game::content {

namespace {

// Used for the message text and also for the transition cover, so a change here shows in both.
const engine::Color kInk{0.12f, 0.16f, 0.22f, 1.0f};
const engine::Color kPaper{1.0f, 0.97f, 0.9f, 1.0f};
const engine::Color kTeal{0.16f, 0.62f, 0.62f, 1.0f};

void BuildMessageBox(CanvasManager& canvasManager, engine::Transform* canvas) {
    engine::RectTransform* panel = engine::CreateUiObject("MessagePanel", canvas);
    panel->Stretch();
    // The dimming image is a child of the panel, so it appears and goes together with the box.
    CreateFullScreenImage("Dim", &panel->transform(), engine::Color{0, 0, 0, 0.55f});

    engine::RectTransform* box = engine::CreateUiObject("Box", &panel->transform());
    box->Place({0.5f, 0.5f}, {0, 0}, {860, 600});
    auto* boxImage = box->gameObject().AddComponent<engine::Image>();
    boxImage->SetSprite(engine::SpriteLibrary::Get("rounded_box"));
    // Slicing stretches the middle of the sprite and keeps its corners, so the same picture suits
    // both this 860 by 600 box and the 320 by 120 button.
    boxImage->type = engine::ImageType::kSliced;
    boxImage->SetColor(kPaper);

    canvasManager.title = UiText("Title", &box->transform(), engine::Vec2{0.5f, 1.0f},
                                 engine::Vec2{0, -90}, engine::Vec2{780, 100}, "", 64.0f, kInk);
    canvasManager.body =
        UiText("Body", &box->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 10},
               engine::Vec2{760, 260}, "", 44.0f, kInk, false);

    engine::RectTransform* ok = engine::CreateUiObject("OkButton", &box->transform());
    ok->Place({0.5f, 0.0f}, {0, 100}, {320, 120});
    auto* okImage = ok->gameObject().AddComponent<engine::Image>();
    okImage->SetSprite(engine::SpriteLibrary::Get("rounded_box"));
    okImage->type = engine::ImageType::kSliced;
    okImage->SetColor(kTeal);
    canvasManager.okButton = ok->gameObject().AddComponent<engine::Button>();
    UiText("Label", &ok->transform(), engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
           engine::Vec2{300, 100}, "OK", 56.0f, engine::Color::White());
    // The handler keeps a Ref and tests it at the press, so a press after the manager is gone does
    // nothing. A captured plain reference would dangle in that case.
    engine::Ref<CanvasManager> manager(&canvasManager);
    canvasManager.okButton->onClick.Subscribe([manager] {
        if (manager) manager->OnMessageOkPress();
    });
    // The manager gets the outer panel, not the box: switching that one object covers the dim, the
    // texts and the button.
    canvasManager.messagePanel = &panel->gameObject();
}

void BuildTutorialHand(CanvasManager& canvasManager, engine::Transform* canvas) {
    engine::RectTransform* hand = engine::CreateUiObject("TutorialHand", canvas);
    hand->Place({0.0f, 1.0f}, {0, 0}, {110, 110});
    hand->SetPivot({0.5f, 1.0f});  // the tip points at the spot
    // The half turn is made about the pivot at the top middle, so the picture ends up above the
    // spot instead of hanging below it.
    hand->transform().SetLocalEulerAngles({0, 0, 180});
    auto* image = hand->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Get("arrow"));
    image->SetColor(engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
    // The hand lies over the thing it points at, so it must not catch the press meant for that.
    image->raycastTarget = false;
    canvasManager.tutorialHand = &hand->gameObject();
}

}  // namespace

engine::Template ZorvikToolsTemplate() {
    engine::Template t = ZorvikTools::MakeTemplate();
    // The capture copies the old build function before the assignment replaces it, so the new one
    // calls the old one and not itself.
    t.build = [managers = t.build](engine::GameObject& root) {
        // Has to come first: the lines below fetch ZorvikTools from the root and use its manager
        // pointers without a check.
        managers(root);
        auto* tools = root.GetComponent<ZorvikTools>();

        // Above every scene's interface: the message box, then the transition over everything.
        engine::Transform* canvas = CreateScreenCanvas("ToolsCanvas", 100, &root.transform());
        BuildMessageBox(*tools->canvasManager, canvas);
        BuildTutorialHand(*tools->canvasManager, canvas);
        engine::Transform* cover = CreateScreenCanvas("TransitionCanvas", 1000, &root.transform());
        engine::Animator* transition = CreateTransitionPanel(cover);
        // The cover hangs under the animator's own object, and that same animator is what the
        // scene manager receives for its fades.
        CreateFullScreenImage("Cover", &transition->transform(), kInk);
        tools->sceneManager->sceneFadeanimator = transition;
    };
    return t;
}

}  // namespace game::content
