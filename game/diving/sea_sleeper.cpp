#include "game/diving/sea_sleeper.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_obj.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"

namespace game {

void SeaSleeper::FunOnUnderwaterNone() {
    UnderwaterGameBehavior::FunOnUnderwaterNone();
    SetAwake(false);
}

void SeaSleeper::FunOnTransitionFromRestaurantToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromRestaurantToDivingState();
    SetAwake(true);
}

void SeaSleeper::SetAwake(bool awake) {
    asleep_ = !awake;
    // The flocks stay on: they refill on the way back to the restaurant, before the sea sleeps.
    for (const engine::Ref<FishFlock>& ref : flocks) {
        FishFlock* flock = ref.Get();
        if (!flock) continue;
        for (const engine::Ref<FishObj>& fish : flock->fishObjsInsideList) {
            FishObj* f = fish.Get();
            if (!f) continue;
            // Ashore a fish comes to rest at its pose; it wakes at rest, as it would have.
            if (!awake) {
                if (auto* body = f->GetComponent<engine::Rigidbody>()) {
                    body->SetVelocity(engine::Vec3{0.0f});
                    body->SetAngularVelocity(engine::Vec3{0.0f});
                }
            }
            f->gameObject().SetActive(awake);
        }
    }
    for (const engine::Ref<SinWaveScriptedAnimation>& ref : sways) {
        if (SinWaveScriptedAnimation* sway = ref.Get()) sway->SetEnabled(awake);
    }
}

}  // namespace game
