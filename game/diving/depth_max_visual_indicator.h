#pragma once
// DepthMaxVisualIndicator: a mark in the sea at the suit's depth limit, placed on every jump
// into the water (the suit may have been upgraded on the boat).
#include "game/diving/underwater_game_behavior.h"

namespace game {

class DepthMaxVisualIndicator : public UnderwaterGameBehavior {
public:
    engine::GameObject* depthmaxVisual = nullptr;  // a child of the fishing area

    void UpdateDepthMaxVisual();

    void Start() override;
    void FunOnTransitionFromDivingToFishingState() override;
};

}  // namespace game
