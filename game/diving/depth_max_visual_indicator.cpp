/*
 * Hides the depth mark at start, then on each jump into the water moves it to the suit's current
 * depth limit and shows it.
 */
#include "game/diving/depth_max_visual_indicator.h"

#include "engine/core/game_object.h"
#include "game/diving/player_suit_controller.h"
#include "game/diving/transitions_master.h"

namespace game {

void DepthMaxVisualIndicator::Start() {
    UnderwaterGameBehavior::Start();
    if (depthmaxVisual) depthmaxVisual->SetActive(false);
}

void DepthMaxVisualIndicator::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    UpdateDepthMaxVisual();
}

void DepthMaxVisualIndicator::UpdateDepthMaxVisual() {
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const PlayerSuitController* suit = registry ? registry->playerSuitController.Get() : nullptr;
    // Without a suit to read, the mark stays as it was.
    if (!depthmaxVisual || !suit) return;
    // Depth counts downwards, so the limit is negated: a depthLimit of 20 puts the mark at local y
    // = -20.
    depthmaxVisual->transform().SetLocalPosition(
        engine::Vec3{0.0f, -suit->suite_Data_Local.depthLimit, 0.0f});
    depthmaxVisual->SetActive(true);
}

}  // namespace game
