/*
 * Turns the harpoon's state changes into damage and catches. Start subscribes to the diver's state
 * event; HarpoonHoocked then damages the fish the searcher last found, and HarpoonRelease collects
 * that same fish if it is dead. Both steps depend on room in the bag and on the list of fish
 * already taken. A catch updates the bag's weight, the save, the screen and the sound at once,
 * while the fish itself is drawn in over a short delay and then hidden.
 */
#include "game/diving/harpoon_fish_collector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_states.h"
#include "game/diving/transitions_master.h"
#include "game/diving/ui_fishing_controller.h"
#include "game/diving/ui_reference_mater_underwater.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

namespace {
PlayerBagCapacityController* Bag() {
    TransitionsMaster* registry = TransitionsMaster::instance.Get();
    return registry ? registry->playerBagCapacityController.Get() : nullptr;
}
HarpoonFishSearcher* Searcher(const HarpoonFishCollector& self) {
    return self.GetComponent<HarpoonFishSearcher>();
}
}  // namespace

void HarpoonFishCollector::Start() {
    UnderwaterGameBehavior::Start();
    const HarpoonController* harpoon = GetComponent<HarpoonController>();
    diver_ = harpoon ? harpoon->playerStates : engine::Ref<PlayerStates>{};
    if (PlayerStates* diver = diver_.Get()) {
        // The callback holds a bare this, so OnDestroy has to unsubscribe with this token.
        diverToken_ =
            diver->actionOnStateChange.Subscribe([this] { RespondToPlayerStateChange(); });
    }
}

void HarpoonFishCollector::OnDestroy() {
    if (PlayerStates* diver = diver_.Get()) diver->actionOnStateChange.Unsubscribe(diverToken_);
    UnderwaterGameBehavior::OnDestroy();
}

// Callers test f for null first: an entry whose fish is gone yields null and would match it.
bool HarpoonFishCollector::AlreadyCollected(const FishObj* f) const {
    return std::any_of(fishesCollectedList.begin(), fishesCollectedList.end(),
                       [f](const engine::Ref<FishObj>& r) { return r.Get() == f; });
}

// Both harpoon states come after the search has stopped, so this relies on the searcher keeping
// fishTargetted until a new search or ForgetTarget.
void HarpoonFishCollector::RespondToPlayerStateChange() {
    const PlayerStates* diver = diver_.Get();
    HarpoonFishSearcher* searcher = Searcher(*this);
    if (!diver || !searcher) return;
    FishObj* target = searcher->fishTargetted.Get();
    if (diver->playerUnderwaterStateCurrent == PlayerUnderwaterStates::HarpoonHoocked) {
        DamageFish(target);
    } else if (diver->playerUnderwaterStateCurrent == PlayerUnderwaterStates::HarpoonRelease &&
               target) {
        CollectAFish(target);
    }
}

void HarpoonFishCollector::DamageFish(FishObj* f) {
    const PlayerBagCapacityController* bag = Bag();
    const HarpoonController* harpoon = GetComponent<HarpoonController>();
    if (!f || !bag || !harpoon || !bag->IsSpaceAvailableInBag() || AlreadyCollected(f)) return;
    f->DamageFishAndDetermineIsDeadOrNot(
        static_cast<float>(harpoon->harpoon_Data_Local.damagePower));
}

void HarpoonFishCollector::CollectAFish(FishObj* f) {
    PlayerBagCapacityController* bag = Bag();
    if (!f || !bag) return;
    // Tested before the fish's death: a full bag also blocks DamageFish, so the fish may still be
    // alive, and the failure event would otherwise be skipped.
    if (!bag->IsSpaceAvailableInBag()) {
        actionOnFailedToCollectAFishDueToBagCapacity.Publish();
        return;
    }
    if (!f->FishDeadOrNot() || AlreadyCollected(f)) return;
    fishFocused = f;
    fishesCollectedList.push_back(f);
    fishJustCollected = f;
    // Collected once: the next throw cannot find this fish again.
    if (HarpoonFishSearcher* searcher = Searcher(*this)) searcher->ForgetTarget();
    f->MakeFishNumb();
    f->CollectFishFunFromFishEnd();
    // The delayed step keeps its own reference, because fishFocused may point at a later catch by
    // then, and checks it for null in case the fish is destroyed during the pull.
    engine::Ref<FishObj> pulled = f;
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this,
                     [this, pulled] {
                         FishObj* fish = pulled.Get();
                         if (!fish) return;
                         if (fishesCollectedHolder)
                             fish->transform().SetParent(fishesCollectedHolder);
                         fish->FishGotIntoBagFuntion();
                         fish->gameObject().SetActive(false);
                     }),
        kPullSeconds, nullptr, PellorValueAction(this, [this](float p) { FishCollectionAnim(p); }));
    // Only the space before the catch is tested, so the last fish may overfill the bag: at 9 of 10
    // kg a 4 kg fish is taken, making 13, and the next one is refused.
    bag->occupiedSpace += f->fishDataCurrent.weight;
    // Saved at once, so the catch survives the game being closed before the return.
    if (gameplayData) gameplayData->underwaterPlayerData.Set_Fish_Data(f->fishDataCurrent);
    SaveGame();
    if (const UiReferenceMaterUnderwater* ui = UiReferenceMaterUnderwater::instance.Get()) {
        if (Ui_Fishing_Controller* panel = ui->uiFishingController.Get()) {
            panel->FishCatchingFeedbackStart(f->fishDataLocalCurrent);
        }
    }
    if (engine::AudioSource* sound = catchSound.Get()) sound->Play();
    actionOnCollectAFish.Publish(f);
}

void HarpoonFishCollector::FishCollectionAnim(float f) {
    FishObj* fish = fishFocused.Get();
    const HarpoonController* harpoon = GetComponent<HarpoonController>();
    if (!fish || !harpoon) return;
    // Read again on each step, so the fish follows the head while it moves.
    fish->transform().SetPosition(harpoon->hookPoint);
    // The scale runs from 1 at f = 0 through 0.75 at 0.5 to 0.5 at 1.
    fish->transform().SetLocalScale(engine::Vec3{1.0f - 0.5f * std::clamp(f, 0.0f, 1.0f)});
}

void HarpoonFishCollector::ResetFishCollector() {
    // A collected fish stays hidden until the next dive; then it goes, or every dive would
    // leave its catch behind in the scene.
    for (const auto& r : fishesCollectedList) {
        if (FishObj* fish = r.Get()) engine::Destroy(&fish->gameObject());
    }
    fishesCollectedList.clear();
}

// Both records are emptied together: the saved catch list and the scene's list that
// AlreadyCollected compares against.
void HarpoonFishCollector::OnVevoDizoEnter() {
    UnderwaterGameBehavior::OnVevoDizoEnter();
    if (gameplayData) gameplayData->underwaterPlayerData.totalFishCapturedList.clear();
    SaveGame();
    ResetFishCollector();
}

}  // namespace game
