#pragma once
// FishColorVisualFeedBack: the tint of a fish's body; its colours come from the model, so the
// tint starts white.
#include "engine/render/mesh_renderer.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class FishColorVisualFeedBack : public ZorvikBehaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void SetFishColor(const engine::Color& c);
    void Start() override;
};

}  // namespace game
