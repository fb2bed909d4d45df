/*
 * Turns the dive's state events into scene moves: each handler first runs its base, then starts a
 * boat transition, a screen fade or a change of the diver's place. The fades go through the one
 * overlay held in UiOverlayFadeToBlack::instance. A null overlay, diver or transition skips just
 * the move that needs it, and the rest of the handler still runs.
 */
#include "game/diving/transitions_to_call.h"

#include "engine/core/game_object.h"
#include "game/diving/ui_overlay_fade_to_black.h"
#include "game/ui_effects/pellor_extensions.h"
#include "game/ui_effects/transforms_update_as_defined.h"

namespace game {

void TransitionsToCall::FadeToBlackScreenInAndOut() {
    if (UiOverlayFadeToBlack::instance) UiOverlayFadeToBlack::instance->FadeToBlackScreenInAndOut();
}

void TransitionsToCall::PlayerSnapPosOnBoat() {
    if (!playerObj || !playerTransformRefOnBoat) return;
    playerObj->transform().SetPositionAndRotation(playerTransformRefOnBoat->position(),
                                                  playerTransformRefOnBoat->rotation());
    playerObj->transform().SetParent(playerTransformRefOnBoat, true);
}

void TransitionsToCall::PlayerJumpIn() {
    if (playerObj) playerObj->transform().SetParent(playerParentWhenFishing, true);
    if (transitionPlayerJumpIn) transitionPlayerJumpIn->TransitionStart(kJumpDelay, nullptr, false);
}

void TransitionsToCall::FunOnTransitionFromRestaurantToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromRestaurantToDivingState();
    if (transitionBoatGoOut) transitionBoatGoOut->TransitionStart(0.0f);
    // The lambda needs no capture because the fade function is static, so the delayed call uses no
    // state of this object.
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(), [] { FadeToBlackScreenInAndOut(); }, 0.0f);
    PlayerSnapPosOnBoat();
}

void TransitionsToCall::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    PlayerJumpIn();
}

void TransitionsToCall::FunOnTransitionFromFishingToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromFishingToDivingState();
    FadeToBlackScreenInAndOut();
}

void TransitionsToCall::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    PlayerSnapPosOnBoat();
}

void TransitionsToCall::FunOnTransitionFromDivingToRestaurantState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToRestaurantState();
    FadeToBlackScreenInAndOut();
    // Copied to a local so the delayed call uses the transition assigned now, even if the member
    // changes during the wait.
    TransformsUpdateAsDefined* goIn = transitionBoatGoIn;
    // The fade starts at 0 s and is black at 0.5 s, when the boat starts in; the screen is clear
    // at 1 s. Change kBoatGoInDelay together with the overlay's kFadeSeconds, or the boat's start
    // no longer falls on black.
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this,
                     [goIn] {
                         if (goIn) goIn->TransitionStart(0.0f);
                     }),
        kBoatGoInDelay);
}

}  // namespace game
