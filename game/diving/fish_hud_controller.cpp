/*
 * Drives a fish's health bar from the events of its FishAi and FishObj, which Start subscribes to
 * and OnDestroy gives back. State changes decide whether the bar is held on screen, a damage event
 * starts the slide and the floating number, and a collect event shuts the bar for good. Showing
 * and hiding pass through EnableFishHud and DisableFishHud, which weigh isMasterDisabled and
 * isImportantlyEnabled, so callers set those flags before calling them. The bar is not a child of
 * the fish, so FixedUpdate carries it along.
 */
#include "game/diving/fish_hud_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/diving/fish_ai.h"
#include "game/diving/fish_obj.h"
#include "game/diving/transitions_master.h"
#include "game/framework/number_text.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

void FishHudController::Start() {
    UnderwaterGameBehavior::Start();
    fishAi = GetComponent<FishAi>();
    fishObj = GetComponent<FishObj>();
    DisableFishHud();
    if (FishAi* ai = fishAi.Get()) {
        stateToken_ = ai->actionOnFishStateChange.Subscribe(
            [this](FishStatesEnum s) { EnableFishHudOrNot(s); });
    }
    // Under the registry, so the bar does not turn with the fish.
    if (TransitionsMaster* registry = TransitionsMaster::instance.Get(); registry && fishHUdObj) {
        fishHUdObj->transform().SetParent(&registry->transform(), true);
    }
    if (popOuttextHolder) popOuttextHolder->SetActive(false);
    if (fishHUdObj) fishHUdObj->transform().SetRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    if (FishObj* fish = fishObj.Get()) {
        collectToken_ = fish->actionOnFishCollect.Subscribe([this] { MasterDisable(); });
        damageToken_ =
            fish->actionOnFishDamage.Subscribe([this](float damage) { PopOutEffectStart(damage); });
    }
}

// Each token is given back only while its publisher still exists; the callbacks capture this, so
// none may outlive the controller.
void FishHudController::OnDestroy() {
    if (FishAi* ai = fishAi.Get()) ai->actionOnFishStateChange.Unsubscribe(stateToken_);
    if (FishObj* fish = fishObj.Get()) {
        fish->actionOnFishCollect.Unsubscribe(collectToken_);
        fish->actionOnFishDamage.Unsubscribe(damageToken_);
    }
    // The bar lives under the registry: it goes with its fish.
    if (fishHUdObj) engine::Destroy(fishHUdObj);
    fishHUdObj = nullptr;
    UnderwaterGameBehavior::OnDestroy();
}

void FishHudController::FixedUpdate() {
    if (fishHUdObj && fishHUdObj->activeSelf()) {
        fishHUdObj->transform().SetPosition(transform().position());
    }
}

// A bar held by a struggle stays up here, because DisableFishHud hides it only when
// isImportantlyEnabled is clear or the fish was collected.
void FishHudController::OnDisable() {
    UnderwaterGameBehavior::OnDisable();
    DisableFishHud();
}

void FishHudController::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    DisableFishHud();
}

void FishHudController::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    const FishObj* fish = fishObj.Get();
    const float full = fish ? fish->fishHealthAssigned() : 0.0f;
    // A missing fish gives full = 0, so this return also covers the null fish and the division
    // below.
    if (!sliderFishHealth || full <= 0.0f) return;
    sliderFishHealth->SetValue(fish->fishHealthCurrent / full);
    if (SliderFill) SliderFill->SetColor(healthColor.Evaluate(sliderFishHealth->value()));
}

void FishHudController::EnableFishHud() {
    if (isMasterDisabled || !fishHUdObj) return;
    if (!fishHUdObj->activeSelf()) {
        // Placed before it is shown: FixedUpdate moves only an active bar, so it would otherwise
        // appear at its old spot until the next fixed step.
        fishHUdObj->transform().SetPosition(transform().position());
        fishHUdObj->SetActive(true);
    }
    fishHUdObj->transform().SetRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    // The full health, the kind's; the bar shows what is left.
    if (textHealth && fishObj) textHealth->SetText(ShortestText(fishObj->fishHealthAssigned()));
    hudEnabled = true;
}

void FishHudController::DisableFishHud() {
    if (!fishHUdObj) return;
    // Collection overrides the hold of a struggle; without this branch a fish collected while
    // isImportantlyEnabled is set would keep its bar.
    if (isMasterDisabled) fishHUdObj->SetActive(false);
    if (!isImportantlyEnabled) {
        fishHUdObj->SetActive(false);
        hudEnabled = false;
    }
}

// States other than Struggling and Cooldown leave the bar as it is. On Cooldown the hold is
// released first, or DisableFishHud would refuse to hide the bar.
void FishHudController::EnableFishHudOrNot(FishStatesEnum f) {
    if (f == FishStatesEnum::Struggling) {
        isImportantlyEnabled = true;
        if (!hudEnabled) EnableFishHud();
    } else if (f == FishStatesEnum::Cooldown) {
        isImportantlyEnabled = false;
        if (hudEnabled) DisableFishHud();
    }
}

void FishHudController::MasterDisable() {
    isMasterDisabled = true;
    DisableFishHud();
}

// FishObj lowers the health before it publishes the damage, so fishHealthCurrent is already the
// new value here. With a full health of 50, a hit of 20 on a whole fish shows "-20" and slides the
// bar from 1.0 to 0.6. The cast drops the fraction, so 12.7 shows as "-12".
void FishHudController::PopOutEffectStart(float damage) {
    if (popOuttextHolder) popOuttextHolder->SetActive(true);
    if (popOutText) popOutText->SetText("-" + std::to_string(static_cast<int>(damage)));
    // Starts from what the bar shows, not from the health before the hit, so a hit during a slide
    // does not make the bar jump.
    sliderValueFrom = sliderFishHealth ? sliderFishHealth->value() : 1.0f;
    const FishObj* fish = fishObj.Get();
    const float full = fish ? fish->fishHealthAssigned() : 0.0f;
    sliderValueTo = full > 0.0f ? std::max(fish->fishHealthCurrent, 0.0f) / full : 0.0f;
    // Without a popup the event goes on the fish's own object, so the bar can still slide.
    engine::GameObject* holder = popOuttextHolder ? popOuttextHolder : &gameObject();
    PellorExtensions::DelayedEventCallWithInitialAndRunningAct(
        holder,
        PellorAction(this,
                     [this] {
                         if (popOuttextHolder) popOuttextHolder->SetActive(false);
                     }),
        kPopOutSeconds, nullptr, PellorValueAction(this, [this](float p) { PopOutAnim(p); }));
}

// p is the elapsed share of the effect: the text rises by kPopOutRise * p and fades as the bar
// slides. From 1.0 to 0.6, p = 0.5 puts the bar at 0.8.
void FishHudController::PopOutAnim(float p) {
    if (popOuttextHolder) {
        popOuttextHolder->transform().SetLocalPosition(engine::Vec3{0.0f, kPopOutRise * p, 0.0f});
    }
    if (popOutText) popOutText->SetAlpha(1.0f - p);
    if (!sliderFishHealth) return;
    sliderFishHealth->SetValue(sliderValueFrom +
                               (sliderValueTo - sliderValueFrom) * std::clamp(p, 0.0f, 1.0f));
    if (SliderFill) SliderFill->SetColor(healthColor.Evaluate(sliderFishHealth->value()));
}

}  // namespace game
