/*
 * Copies the scene loading progress into the fill image on every update, while that image exists.
 */
#include "game/framework/loading_bar.h"

#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace game {

void LoadingBar::Update() {
    if (engine::Image* image = fill.Get())
        image->SetFillAmount(engine::SceneManager::LoadProgress());
}

}  // namespace game
