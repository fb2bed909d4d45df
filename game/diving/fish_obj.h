#pragma once
// FishObj: one fish's kind, health and catch record. The harpoon damages it; at zero health it
// dies and leaves its flock; the collector then makes it numb and takes it into the bag.
#include <memory>

#include "engine/core/event.h"
#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishFlock;
class SinWaveScriptedAnimation;

class FishObj : public UnderwaterGameBehavior {
public:
    engine::Ref<SinWaveScriptedAnimation> sinAnimForStruggle;  // the wriggle while hooked
    engine::Ref<FishFlock> myFlock;                            // set by the flock
    FishType fishType = FishType::Blue_Tang;
    std::shared_ptr<const FishDataPredefinedSO> fishDataPreDefined;
    FishData fishDataCurrent;  // what a catch puts into the save record
    FishDataLocal fishDataLocalCurrent;
    float fishHealthCurrent = 0.0f;
    bool isDead = false;
    engine::Event<> actionOnFishDeath;
    engine::Event<> actionOnFishGotIntoBag;
    engine::Event<> actionOnFishCollect;
    engine::Event<float> actionOnFishDamage;

    float fishHealthAssigned() const { return fishDataLocalCurrent.fishHealth; }
    void UpdateFishData();
    void ResetFishHealth() { fishHealthCurrent = fishHealthAssigned(); }
    void DamageFishAndDetermineIsDeadOrNot(float f);
    void FishDeath();
    bool FishDeadOrNot() const { return isDead; }
    // Stops swimming: no mover, no velocity, no physics pushing it.
    void MakeFishNumb();
    void CollectFishFunFromFishEnd() { actionOnFishCollect.Publish(); }
    void FishGotIntoBagFuntion() { actionOnFishGotIntoBag.Publish(); }

    // A fish made after the data was loaded (a flock refilling) knows its kind at once.
    void Awake() override;
    void OnGameDataLoad() override;
    void FunOnFishingStatrtedState() override;
};

}  // namespace game
