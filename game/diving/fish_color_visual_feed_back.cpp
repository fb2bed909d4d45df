/*
 * Tints a fish's body and, in each played frame, shows its health bar if the harpoon searcher is
 * hitting this very fish and hides it if not. Start sets the white tint and fetches the bar and
 * the fish from the same object, so Update does nothing before it.
 */
#include "game/diving/fish_color_visual_feed_back.h"

#include "engine/render/material.h"
#include "game/diving/fish_hud_controller.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/transitions_master.h"

namespace game {

void FishColorVisualFeedBack::SetFishColor(const engine::Color& c) {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    // A tint the material has already needs no copy of it: the fish keeps sharing its kind's.
    const std::shared_ptr<engine::Material>& shared = renderer->sharedMaterial();
    if (shared && shared->color() == c) return;
    renderer->material().SetColor(c);
}

void FishColorVisualFeedBack::Start() {
    ZorvikBehaviour::Start();
    SetFishColor(engine::Color::White());
    hud_ = GetComponent<FishHudController>();
    fish_ = GetComponent<FishObj>();
}

void FishColorVisualFeedBack::Update() {
    FishHudController* hud = hud_.Get();
    if (gameState != GameState::GAME_PLAY_STARTED || !hud) return;
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const HarpoonFishSearcher* searcher = registry ? registry->harpoonFishSearcher.Get() : nullptr;
    // The last test matters when there is no fish here and no target either: two null pointers
    // compare equal and would otherwise count as aimed.
    const bool aimed = searcher && searcher->isHittingAFish &&
                       searcher->fishTargetted.Get() == fish_.Get() && fish_.Get();
    if (aimed) {
        hud->EnableFishHud();
    } else {
        hud->DisableFishHud();
    }
}

}  // namespace game
