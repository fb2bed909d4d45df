/*
 * Keeps a fish's health and tells others of its changes through events. The kind's record is
 * loaded first and the health is then taken from it, on waking and again when fishing starts.
 */
#include "game/diving/fish_obj.h"

#include "engine/physics/rigidbody.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_mover.h"

namespace game {

void FishObj::Awake() {
    UnderwaterGameBehavior::Awake();
    UpdateFishData();
    ResetFishHealth();
}

void FishObj::UpdateFishData() {
    if (!fishDataPreDefined) return;
    fishDataLocalCurrent = fishDataPreDefined->Get_Fish_PreAssignedDataForThisType(fishType);
    fishDataCurrent = fishDataLocalCurrent.ExtractFishDataFromFishDataLocal();
}

// A killing hit publishes the death before the damage, so damage listeners already see isDead and
// a health of 0. A hit of 40 on 30 health leaves 0, yet still publishes 40.
void FishObj::DamageFishAndDetermineIsDeadOrNot(float f) {
    isDead = false;
    fishHealthCurrent -= f;
    if (fishHealthCurrent <= 0.0f) {
        isDead = true;
        fishHealthCurrent = 0.0f;
        FishDeath();
    }
    actionOnFishDamage.Publish(f);
}

void FishObj::FishDeath() {
    isDead = true;
    // The flock drops the fish before death listeners run.
    if (FishFlock* flock = myFlock.Get()) flock->LetsForgetTheFish(this);
    actionOnFishDeath.Publish();
}

void FishObj::MakeFishNumb() {
    if (auto* mover = GetComponent<FishMover>()) mover->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vec3{0.0f});
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

void FishObj::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    UpdateFishData();
}

void FishObj::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    UpdateFishData();
    fishHealthCurrent = fishDataLocalCurrent.fishHealth;
}

}  // namespace game
