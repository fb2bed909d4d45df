/*
 * Fades a full-screen image in and out for callers that reach it through the shared instance.
 * Awake sets that instance, so a call made earlier finds none, and with several overlays the last
 * one awakened is used.
 */
#include "game/diving/ui_overlay_fade_to_black.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/ui_effects/pellor_extensions.h"
#include "game/ui_effects/ui_obj_scripted_transition.h"

namespace game {

void UiOverlayFadeToBlack::Awake() {
    instance = this;
}

void UiOverlayFadeToBlack::FadeToBlackScreenIn() {
    if (!imageFadeToBlack) return;
    PellorUiTransitionExtensions::UiTransitionFadeIn(&imageFadeToBlack->gameObject(), kFadeSeconds,
                                                     0.0f);
}

void UiOverlayFadeToBlack::FadeToBlackScreenOut() {
    if (!imageFadeToBlack) return;
    PellorUiTransitionExtensions::UiTransitionFadeOut(&imageFadeToBlack->gameObject(), kFadeSeconds,
                                                      0.0f);
}

void UiOverlayFadeToBlack::FadeToBlackScreenInAndOut() {
    // The arguments are not in running order: the fade in is the initial action and runs first,
    // and the fade out follows once kFadeSeconds have passed.
    PellorExtensions::DelayedEventCallWithInitialAndRunningAct(
        &gameObject(), PellorAction(this, [this] { FadeToBlackScreenOut(); }), kFadeSeconds,
        PellorAction(this, [this] { FadeToBlackScreenIn(); }), nullptr);
}

}  // namespace game
