/*
 * Shows the dive's warnings in two ways. Too deep and low oxygen are polled each frame from the
 * oxygen controller, so they follow its flags. Bag full is driven by the collector's failed-catch
 * event, subscribed in Start and released in OnDestroy, and a delayed call hides it again.
 */
#include "game/diving/ui_gameplay_feedback_animations.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/transitions_master.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

namespace {
// Switches the object only when its state differs, since Update asks for the same state frame
// after frame.
void Show(engine::Animator* anim, bool shown) {
    if (anim && anim->gameObject().activeSelf() != shown) anim->gameObject().SetActive(shown);
}
}  // namespace

void Ui_GameplayFeedbackAnimations::Start() {
    ZorvikBehaviour::Start();
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    // Looked up once: the registry must already hold the collector here, or the bag full warning
    // is never subscribed.
    harpoonFishCollector = registry ? registry->harpoonFishCollector : nullptr;
    if (HarpoonFishCollector* collector = harpoonFishCollector.Get()) {
        bagFullToken_ = collector->actionOnFailedToCollectAFishDueToBagCapacity.Subscribe(
            [this] { EnableAnimBagfull(); });
    }
    Show(animBagFull, false);
}

void Ui_GameplayFeedbackAnimations::OnDestroy() {
    // The collector may be gone before this component, and then there is nothing left to
    // unsubscribe from.
    if (HarpoonFishCollector* collector = harpoonFishCollector.Get()) {
        collector->actionOnFailedToCollectAFishDueToBagCapacity.Unsubscribe(bagFullToken_);
    }
    ZorvikBehaviour::OnDestroy();
}

void Ui_GameplayFeedbackAnimations::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const PlayerOxyzenCylinderController* oxygen =
        registry ? registry->playerOxyzenCylinderController.Get() : nullptr;
    // Without the controller both flags and both graphics stay as they were.
    if (!oxygen) return;
    isLowOxyzen = oxygen->islowOxyzen;
    isPlayerTooDeep = oxygen->isPlayerInTooDeep;
    Show(animTooDeep, isPlayerTooDeep);
    Show(animOxyzenLow, isLowOxyzen);
}

void Ui_GameplayFeedbackAnimations::EnableAnimBagfull() {
    if (!animBagFull) return;
    // Activated before the trigger is set, so that the trigger goes to an active animator.
    Show(animBagFull, true);
    animBagFull->SetTrigger("BagFullTrigger");
    // On this component's object: the graphic's own would pause while it is hidden.
    PellorExtensions::DelayedEventCall(
        &gameObject(), PellorAction(this, [this] { DisbleAnimBagFull(); }), kBagFullSeconds);
}

void Ui_GameplayFeedbackAnimations::DisbleAnimBagFull() {
    Show(animBagFull, false);
}

}  // namespace game
