/*
 * Checks at each fixed update whether its object is out of the camera's view, and drives two
 * things from the answer: the listed objects, active only while it is in view, and a pooled
 * indicator, held only while it is not. FixedUpdate borrows and places the indicator;
 * DropIndicator gives it back, also when Dispose removes the component.
 */
#include "game/restaurant/floor/off_screen_handler.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/zorvik_extensions.h"
#include "game/restaurant/floor/pool.h"

namespace game {

void OffScreenHandler::Start() {
    ZorvikBehaviour::Start();
    if (!camera) camera = engine::Camera::Main();
    if (!canvasParent) {
        if (auto* canvas = engine::GameObject::FindObjectOfType<engine::Canvas>()) {
            canvasParent = &canvas->transform();
        }
    }
}

void OffScreenHandler::FixedUpdate() {
    if (!camera) return;
    isOffScreen = ZorvikExtensions::KVE_IsOffScreen(transform(), *camera, offset);
    for (engine::GameObject* go : offScreenDisables) {
        if (go) go->SetActive(!isOffScreen);
    }
    if (!offScreenUIIndicatorPrefab || !showOffScreenIndicator || !isOffScreen) {
        DropIndicator();
        return;
    }
    // One indicator is borrowed when the object leaves the view and reused until it is dropped.
    if (!offScreenIndicator) {
        engine::GameObject* made =
            Pool().Instantiate(*offScreenUIIndicatorPrefab, engine::Vec3{0.0f},
                               engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, canvasParent);
        made->transform().SetLocalScale(engine::Vec3{1.0f});
        offScreenIndicator = made;
    }
    const engine::Vec3 point =
        ZorvikExtensions::KVE_OffScreenIndicatorPoint(transform(), *camera, iconOffset);
    engine::GameObject& icon = *offScreenIndicator;
    if (auto* rt = icon.GetComponent<engine::RectTransform>()) {
        rt->SetScreenPosition(engine::Vec2{point.x, point.y});
    }
    // The icon turns from its own point towards the target. A target 100 pixels right of the point
    // and 100 below it gives atan2(-100, 100), an angle of -45 degrees.
    if (rotateIcon) {
        const engine::Vec3 target = camera->WorldToScreenPoint(transform().position());
        // Screen y grows downwards; the icon's angle is measured with y up.
        const float angle = std::atan2(-(target.y - point.y), target.x - point.x);
        icon.transform().SetLocalEulerAngles(engine::Vec3{0.0f, 0.0f, glm::degrees(angle)});
    }
}

void OffScreenHandler::DropIndicator() {
    if (!offScreenIndicator) return;
    Pool().Destroy(offScreenIndicator.Get(), 0.0f);
    // Forgetting the returned indicator makes the next off-screen spell borrow a new one.
    offScreenIndicator.Reset();
}

void OffScreenHandler::Dispose() {
    DropIndicator();
    engine::Destroy(this);
}

}  // namespace game
