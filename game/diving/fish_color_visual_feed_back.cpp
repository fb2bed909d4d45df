#include "game/diving/fish_color_visual_feed_back.h"

#include "engine/render/material.h"

namespace game {

void FishColorVisualFeedBack::SetFishColor(const engine::Color& c) {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->material().SetColor(c);
}

void FishColorVisualFeedBack::Start() {
    ZorvikBehaviour::Start();
    SetFishColor(engine::Color::White());
}

}  // namespace game
