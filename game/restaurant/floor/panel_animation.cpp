/*
 * Scales a panel between nothing and full size, keeping a blocker active during the movement and
 * finishing the change in a completion callback.
 */
#include "game/restaurant/floor/panel_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void OpenPanel(engine::GameObject& view, engine::GameObject& blocker) {
    engine::Tween::Kill(view.transform());
    view.transform().SetLocalScale(engine::Vec3{0.0f});
    view.SetActive(true);
    blocker.SetActive(true);
    engine::Ref<engine::GameObject> b(&blocker);
    engine::Tween::Scale(view.transform(), engine::Vec3{1.0f}, kPanelSeconds).OnComplete([b]() {
        if (b) b->SetActive(false);
    });
}

void ClosePanel(engine::GameObject& view, engine::GameObject& blocker) {
    engine::Tween::Kill(view.transform());
    // Closing leaves the blocker itself active inside the hidden panel; OpenPanel switches it off
    // once the panel is fully open.
    blocker.SetActive(true);
    engine::Ref<engine::GameObject> v(&view);
    engine::Tween::Scale(view.transform(), engine::Vec3{0.0f}, kPanelSeconds).OnComplete([v]() {
        if (v) v->SetActive(false);
    });
}

}  // namespace game
