#pragma once
// Ui_GameplayFeedbackAnimations: the fishing panel's warnings. "Too deep" and "low oxygen" show
// while the cylinder says so; "bag full" flashes for 2 s when a fish does not fit.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class HarpoonFishCollector;

class Ui_GameplayFeedbackAnimations : public ZorvikBehaviour {
public:
    static constexpr float kBagFullSeconds = 2.0f;

    engine::Animator* animTooDeep = nullptr;
    engine::Animator* animBagFull = nullptr;
    engine::Animator* animOxyzenLow = nullptr;
    engine::Ref<HarpoonFishCollector> harpoonFishCollector;  // taken from the registry at start
    bool isLowOxyzen = false;
    bool isPlayerTooDeep = false;

    void EnableAnimBagfull();
    void DisbleAnimBagFull();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::EventToken bagFullToken_ = 0;
};

}  // namespace game
