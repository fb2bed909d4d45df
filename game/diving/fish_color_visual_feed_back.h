#pragma once
// FishColorVisualFeedBack: the tint of a fish's body, and the highlight of the fish under the
// aim: its health bar shows while the harpoon's aim is on it. Its colours come from the model,
// so the tint starts white.
#include "engine/render/mesh_renderer.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class FishHudController;
class FishObj;

class FishColorVisualFeedBack : public ZorvikBehaviour {
public:
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void SetFishColor(const engine::Color& c);
    void Start() override;
    void Update() override;

private:
    engine::Ref<FishHudController> hud_;
    engine::Ref<FishObj> fish_;
};

}  // namespace game
