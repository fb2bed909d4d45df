/*
 * Keeps a hit point count and mirrors it in the optional bar. Damage and Gain change the number
 * and then call UpdateVisuals, which redraws the fill and hides the display at zero or below.
 */
#include "game/extras/combat/health.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

void Health::OnEnable() {
    ZorvikBehaviour::OnEnable();
    health = healthMaxValue;
}

float Health::Damage(float value) {
    hitTintValue = hitTintValue > 0.0f ? hitTintValue : 1.0f;
    health -= value;
    UpdateVisuals();
    return health;
}

// Has no upper limit: health may pass healthMaxValue, and just the bar's fill stops at full.
void Health::Gain(float value) {
    health += value;
    UpdateVisuals();
}

void Health::UpdateVisuals() {
    if (!healthBar) return;
    const float fill =
        healthMaxValue == 0.0f ? 0.0f : std::clamp(health / healthMaxValue, 0.f, 1.f);
    healthBar->SetFillAmount(fill);
    healthBar->gameObject().SetActive(health > 0.0f);
    if (canvas) canvas->gameObject().SetActive(health > 0.0f);
}

// Refills without showing a hidden bar again; call SetActiveUI(true) for that.
void Health::ResetHealth(float healthPickValue, std::shared_ptr<engine::Material> impact) {
    impactMaterial = std::move(impact);
    healthMaxValue = healthPickValue;
    health = healthPickValue;
    if (healthBar) healthBar->SetFillAmount(healthPickValue == 0.0f ? 0.0f : 1.0f);
}

void Health::SetActiveUI(bool value) {
    if (canvas) canvas->gameObject().SetActive(value);
    if (healthBar) healthBar->gameObject().SetActive(value);
}

}  // namespace game
