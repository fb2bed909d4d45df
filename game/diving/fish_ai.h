#pragma once
// FishAi: what a fish wants to do. It follows its flock's leader while keeping apart from its
// mates, flees the diver when it comes close and recovers near the flock, and struggles away
// from the diver while hooked. The mover steers the body to the velocity chosen here.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishFlock;
class FishMover;
class FishObj;
class PlayerStates;

class FishAi : public UnderwaterGameBehavior {
public:
    engine::Ref<FishMover> fishMover;
    engine::Ref<FishObj> fishObj;  // fetched at start
    // The tuning of the current state.
    float snapToTargetSpeed = 0.0f;
    float maxVelocityToRush = 0.0f;
    float rotationSnapSpeed = 0.0f;
    engine::Vec3 fishVelocityTar{0.0f};  // the velocity the mover steers to
    engine::Event<FishStatesEnum> actionOnFishStateChange;
    // Designer tuning.
    float snapToTargetSwimming = 0.0f;
    float maxVelocityToRushSwimming = 0.0f;
    float rotationSnapSpeedSwimming = 0.0f;
    float snapToTargetFleeing = 0.0f;
    float maxVelocityToRushFleeing = 0.0f;
    float rotationSnapSpeedFleeing = 0.0f;
    float fleeTriggerRadius = 3.0f;
    float fleeRecoveryFromRadius = 6.0f;
    float fleeRunDistance = 15.0f;
    float strugglingRunDistance = 5.0f;
    float distanceFromEachOther = 3.0f;
    float forceToMaintainDistance = 5.0f;
    engine::Vec2 randomizationRange{0.7f, 1.0f};
    float randomValue = 1.0f;  // drawn at start: scales cruising speed and steering for life
    FishStatesEnum currentFishState = FishStatesEnum::None;
    float distanceFromFlock = 0.0f;
    float velocityFromDistance = 0.0f;
    engine::Vec3 fleePos{0.0f};
    engine::Vec3 strugglingPos{0.0f};
    float disFromFleePos = 0.0f;
    float distanceFromPlayer = 0.0f;
    float fleeTimer = 0.0f;
    float fleeTimerMax = 1.0f;

    // Takes the designer tuning of a kind.
    void ApplyAiValues(const FishAiValue& v);
    void ChangeFistStateTo(FishStatesEnum f);
    // The diver's harpoon: a hooked fish struggles, a released one flees.
    void RespondToPlayerStateChange();

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FunOnDivingUpgradeState() override;
    void OnRestaurantEnter() override;

private:
    engine::Vec3 Toward(const engine::Vec3& target, float speed) const;
    const FishFlock* Flock() const;
    void SwimToLeader(const FishFlock* flock);
    void KeepApart(const FishFlock* flock);
    // The unit vector from the diver to this fish; zero when they coincide.
    engine::Vec3 AwayFromDiver() const;
    engine::Vec3 DiverPosition() const;

    engine::Ref<PlayerStates> diver_;
    engine::EventToken diverToken_ = 0;
};

}  // namespace game
