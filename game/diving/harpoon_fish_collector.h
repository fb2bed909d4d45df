#pragma once
// HarpoonFishCollector: every hold damages the hooked fish by the harpoon's power; a dead fish
// is pulled into the bag when the harpoon comes back, and its catch is saved at once.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishObj;
class HarpoonController;
class PlayerStates;

class HarpoonFishCollector : public UnderwaterGameBehavior {
public:
    static constexpr float kPullSeconds = 0.25f;

    engine::Ref<FishObj> fishJustCollected;
    std::vector<engine::Ref<FishObj>> fishesCollectedList;  // this dive's
    engine::Transform* fishesCollectedHolder = nullptr;     // where collected fish are kept
    engine::Ref<FishObj> fishFocused;                       // being pulled in
    engine::Ref<engine::AudioSource> catchSound;            // heard as a fish goes into the bag
    engine::Event<FishObj*> actionOnCollectAFish;
    engine::Event<> actionOnFailedToCollectAFishDueToBagCapacity;

    void CollectAFish(FishObj* f);
    void DamageFish(FishObj* f);
    // Empties this dive's list; the fish kept from the last dive are removed for good.
    void ResetFishCollector();
    // The pull: the fish rides the harpoon's head, shrinking to half its size.
    void FishCollectionAnim(float f);

    void Start() override;
    void OnDestroy() override;
    // A new dive: the catch list of the save starts empty.
    void OnVevoDizoEnter() override;

private:
    void RespondToPlayerStateChange();
    bool AlreadyCollected(const FishObj* f) const;
    engine::Ref<PlayerStates> diver_;
    engine::EventToken diverToken_ = 0;
};

}  // namespace game
