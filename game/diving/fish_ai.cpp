/*
 * Runs a fish as a state machine: during play, Update measures the distance to the diver, lets the
 * current state choose a target velocity, and changes state when a distance or a timer calls for
 * it. State changes here go through ChangeFistStateTo, which loads the state's tuning, sets the
 * mover's modes, fixes the flee or struggle point and then publishes the change. The diver's hook
 * and release events and the game's phases enter through the same function. Start has to run
 * first, since it finds the fish, its mover and the diver.
 */
#include "game/diving/fish_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/diving/fish_flock.h"
#include "game/diving/fish_mover.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/player_states.h"
#include "game/diving/player_underwater_mover.h"
#include "game/diving/transitions_master.h"
#include "game/framework/math_manager.h"
#include "game/ui_effects/pellor_extensions.h"
#include "game/ui_effects/sin_wave_scripted_animation.h"

namespace game {

namespace {
// The flee speed fades with the distance left, so a fish would only creep towards its exact goal;
// coming this close counts as arrival.
constexpr float kFleeArrival = 0.5f;
constexpr float kFleeSpread = 60.0f;  // degrees either side of straight away
constexpr float kStruggleAfterHook = 0.1f;

HarpoonFishSearcher* Searcher() {
    TransitionsMaster* registry = TransitionsMaster::instance.Get();
    return registry ? registry->harpoonFishSearcher.Get() : nullptr;
}
}  // namespace

// Only stores the tuning. The values in use (snapToTargetSpeed, maxVelocityToRush,
// rotationSnapSpeed) change at the next ChangeFistStateTo, and randomValue is drawn from
// randomizationRange in Start, so a range applied after that does not alter it.
void FishAi::ApplyAiValues(const FishAiValue& v) {
    snapToTargetSwimming = v.snapToTargetSwimming;
    maxVelocityToRushSwimming = v.maxVelocityToRushSwimming;
    rotationSnapSpeedSwimming = v.rotationSnapSpeedSwimming;
    snapToTargetFleeing = v.snapToTargetFleeing;
    maxVelocityToRushFleeing = v.maxVelocityToRushFleeing;
    rotationSnapSpeedFleeing = v.rotationSnapSpeedFleeing;
    fleeTriggerRadius = v.fleeTriggerRadius;
    fleeRecoveryFromRadius = v.fleeRecoveryFromRadius;
    fleeRunDistance = v.fleeRunDistance;
    strugglingRunDistance = v.strugglingRunDistance;
    distanceFromEachOther = v.distanceFromEachOther;
    forceToMaintainDistance = v.forceToMaintainDistance;
    randomizationRange = v.randomizationRange;
}

void FishAi::Start() {
    UnderwaterGameBehavior::Start();
    fishObj = GetComponent<FishObj>();
    if (!fishMover) fishMover = GetComponent<FishMover>();
    randomValue = engine::Random::Range(randomizationRange.x, randomizationRange.y);
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    diver_ = registry ? registry->playerStates : engine::Ref<PlayerStates>{};
    if (PlayerStates* diver = diver_.Get()) {
        diverToken_ =
            diver->actionOnStateChange.Subscribe([this] { RespondToPlayerStateChange(); });
    }
}

void FishAi::OnDestroy() {
    // The subscribed callback captures this fish, so it must be removed before the fish goes;
    // otherwise the diver's next state change would call into a destroyed object.
    if (PlayerStates* diver = diver_.Get()) diver->actionOnStateChange.Unsubscribe(diverToken_);
    UnderwaterGameBehavior::OnDestroy();
}

// With no diver registered the fish's own position stands in, which makes the distance to the
// diver zero.
engine::Vec3 FishAi::DiverPosition() const {
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const PlayerUnderwaterMover* mover = registry ? registry->playerUnderwaterMover.Get() : nullptr;
    return mover ? mover->transform().position() : transform().position();
}

engine::Vec3 FishAi::Toward(const engine::Vec3& target, float speed) const {
    return MathManager::GetDirectionToPosition(transform().position(), target) * speed;
}

engine::Vec3 FishAi::AwayFromDiver() const {
    return MathManager::GetDirectionToPosition(DiverPosition(), transform().position());
}

const FishFlock* FishAi::Flock() const {
    const FishObj* self = fishObj.Get();
    return self ? self->myFlock.Get() : nullptr;
}

// The speed equals the distance to the leader up to a personal cap, so a fish slows down as it
// catches up. With maxVelocityToRush 4 and randomValue 0.8 the cap is 3.2: a fish 10 away swims at
// 3.2, one 1 away at 1. It also refreshes distanceFromFlock, which Cooldown tests.
void FishAi::SwimToLeader(const FishFlock* flock) {
    if (!flock || !flock->fishTargetToFollow) {
        fishVelocityTar = engine::Vec3{0.0f};
        return;
    }
    const engine::Vec3 leader = flock->fishTargetToFollow->position();
    distanceFromFlock = glm::length(leader - transform().position());
    velocityFromDistance = std::min(distanceFromFlock, maxVelocityToRush * randomValue);
    fishVelocityTar = Toward(leader, velocityFromDistance);
}

// Adds to fishVelocityTar, so it must follow SwimToLeader, which overwrites that value. Each mate
// nearer than distanceFromEachOther adds a push of about length 1, and the sum is scaled to
// forceToMaintainDistance however many mates there are. With one mate to the left, one below and a
// force of 5, the sum (1, 1) becomes a push of about (3.5, 3.5).
void FishAi::KeepApart(const FishFlock* flock) {
    if (!flock) return;
    const engine::Vec3 self = transform().position();
    // Read once: the walk below changes neither.
    const FishObj* me = fishObj.Get();
    const float apart = distanceFromEachOther;
    engine::Vec3 s{0.0f};
    for (const auto& ref : flock->fishObjsInsideList) {
        const FishObj* mate = ref.Get();
        if (!mate || mate == me) continue;
        const engine::Vec3 d = self - mate->transform().position();
        const float distance = glm::length(d);
        // Two fish at one point push nothing: the difference is zero, and the 0.001 keeps the
        // division finite.
        if (distance < apart) s += d * (1.0f / (distance + 0.001f));
    }
    const float length = glm::length(s);
    // With no mate in range the sum is zero and normalising it would divide by zero, so the
    // velocity is left alone.
    if (length > 1e-5f) fishVelocityTar += s / length * forceToMaintainDistance;
}

void FishAi::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    // Measured before the switch because the searcher test, Swimming and Cooldown all read it in
    // this frame.
    distanceFromPlayer = glm::length(DiverPosition() - transform().position());
    if (HarpoonFishSearcher* searcher = Searcher()) {
        // The fish offers itself to the harpoon searcher in every played frame it is within the
        // search radius, whatever its state.
        if (distanceFromPlayer < searcher->searchRadius && fishObj) {
            searcher->AddFishToFishesAroundList(fishObj.Get());
        }
    }
    // A state change made inside a case takes effect on the velocity in the next frame; until then
    // fishVelocityTar keeps what the old state chose.
    switch (currentFishState) {
        case FishStatesEnum::None:
            fishVelocityTar = engine::Vec3{0.0f};
            break;
        case FishStatesEnum::Swimming: {
            const FishFlock* flock = Flock();
            SwimToLeader(flock);
            KeepApart(flock);
            if (distanceFromPlayer < fleeTriggerRadius) ChangeFistStateTo(FishStatesEnum::Fleeing);
            break;
        }
        case FishStatesEnum::Fleeing:
            disFromFleePos = glm::length(fleePos - transform().position());
            // Full speed until 2 units remain, then a linear fade: with maxVelocityToRushFleeing
            // 6, a fish 5 away swims at 6 and one 1 away at 1 * 6 * 0.5 = 3.
            velocityFromDistance = std::clamp(disFromFleePos * maxVelocityToRushFleeing * 0.5f,
                                              0.0f, maxVelocityToRushFleeing);
            fishVelocityTar = Toward(fleePos, velocityFromDistance);
            fleeTimer += engine::Time::DeltaTime();
            // The timer ends the run even when the goal is not reached, so a fish that is held up
            // still gets to Cooldown.
            if (disFromFleePos < kFleeArrival || fleeTimer > fleeTimerMax) {
                ChangeFistStateTo(FishStatesEnum::Cooldown);
            }
            break;
        case FishStatesEnum::Struggling:
            // The same fade as in Fleeing, towards the struggle point. Nothing in this case ends
            // the state; a release does that, through RespondToPlayerStateChange.
            velocityFromDistance = std::clamp(glm::length(strugglingPos - transform().position()) *
                                                  maxVelocityToRushFleeing * 0.5f,
                                              0.0f, maxVelocityToRushFleeing);
            fishVelocityTar = Toward(strugglingPos, velocityFromDistance);
            break;
        case FishStatesEnum::Cooldown:
            // Heads back to the leader without keeping apart from the mates.
            SwimToLeader(Flock());
            if (distanceFromFlock < fleeRecoveryFromRadius) {
                ChangeFistStateTo(FishStatesEnum::Swimming);
            }
            // Tested after the recovery so that a near diver wins: when both conditions hold, the
            // fish goes through Swimming and ends the frame in Fleeing, and both changes are
            // published.
            if (distanceFromPlayer < fleeTriggerRadius) ChangeFistStateTo(FishStatesEnum::Fleeing);
            break;
        // Leaves fishVelocityTar at its last value.
        case FishStatesEnum::Dead:
            break;
    }
}

// Asking for the state the fish is already in is not filtered out: a fleeing fish told to flee
// again draws a new fleePos and restarts its timer.
void FishAi::ChangeFistStateTo(FishStatesEnum f) {
    currentFishState = f;
    FishMover* mover = fishMover.Get();
    SinWaveScriptedAnimation* wriggle = fishObj ? fishObj->sinAnimForStruggle.Get() : nullptr;
    const auto tune = [this](float snap, float rush, float turn) {
        snapToTargetSpeed = snap;
        maxVelocityToRush = rush;
        rotationSnapSpeed = turn;
    };
    const auto modes = [mover](FishVelocitySnapMode v, FishRotationSnapMode r) {
        if (!mover) return;
        mover->currentFishVelocitySnapMode = v;
        mover->currentFishRotationSnapMode = r;
    };
    switch (f) {
        case FishStatesEnum::Swimming:
            modes(FishVelocitySnapMode::MoveTowards, FishRotationSnapMode::AlongVelicity);
            tune(snapToTargetSwimming, maxVelocityToRushSwimming, rotationSnapSpeedSwimming);
            if (wriggle) wriggle->StopAnim();
            break;
        case FishStatesEnum::Fleeing: {
            modes(FishVelocitySnapMode::Lerping, FishRotationSnapMode::AlongVelicity);
            tune(snapToTargetFleeing, maxVelocityToRushFleeing, rotationSnapSpeedFleeing);
            const engine::Vec3 u = AwayFromDiver();
            // The clamp keeps a rounding error just past 1 from turning the arcsine into NaN. For
            // u = (-0.8, 0.6) the base angle is about 37 degrees; a random draw of 0.5 adds 30,
            // giving 67. The side is -1, so with fleeRunDistance 15 the goal lies about (-5.9,
            // 13.8) from the fish.
            const float theta = glm::radians(glm::degrees(std::asin(std::clamp(u.y, -1.0f, 1.0f))) +
                                             engine::Random::Range(-1.0f, 1.0f) * kFleeSpread);
            // The arcsine keeps only the vertical part: the side comes from u, so a fish on
            // either side of the diver runs away from it.
            const float side = u.x < 0.0f ? -1.0f : 1.0f;
            fleePos = transform().position() +
                      engine::Vec3{side * std::cos(theta), std::sin(theta), 0.0f} * fleeRunDistance;
            if (wriggle) wriggle->StopAnim();
            // Without the restart, time left over from an earlier flight would cut this one short.
            fleeTimer = 0.0f;
            break;
        }
        case FishStatesEnum::Struggling:
            tune(snapToTargetFleeing, maxVelocityToRushFleeing, rotationSnapSpeedFleeing);
            modes(FishVelocitySnapMode::Lerping, FishRotationSnapMode::DefinedRotation);
            // The point is fixed once, on entry, straight away from the diver. The rotation mode
            // set above does not follow the velocity, so the mover is told here which way to face.
            strugglingPos = transform().position() + AwayFromDiver() * strugglingRunDistance;
            if (mover) mover->SetFishRotationFacingAt(strugglingPos);
            if (wriggle) wriggle->StartAnim();
            break;
        case FishStatesEnum::Cooldown:
            modes(FishVelocitySnapMode::Lerping, FishRotationSnapMode::AlongVelicity);
            tune(snapToTargetSwimming, maxVelocityToRushSwimming, rotationSnapSpeedSwimming);
            break;
        // These two keep the previous tuning and mover modes; the change is only recorded and
        // published.
        case FishStatesEnum::None:
        case FishStatesEnum::Dead:
            break;
    }
    // Published last, so that listeners find the new state, its tuning and its target point
    // already in place.
    actionOnFishStateChange.Publish(f);
}

// The event carries no state, so it is read from the diver. Every subscribed fish hears it: on a
// release the struggling one recognises itself by its own state, on a hook by being the searcher's
// target.
void FishAi::RespondToPlayerStateChange() {
    const PlayerStates* diver = diver_.Get();
    if (!diver) return;
    const PlayerUnderwaterStates s = diver->playerUnderwaterStateCurrent;
    if (s == PlayerUnderwaterStates::HarpoonRelease) {
        if (currentFishState == FishStatesEnum::Struggling) {
            ChangeFistStateTo(FishStatesEnum::Fleeing);
        }
        return;
    }
    if (s != PlayerUnderwaterStates::HarpoonHoocked) return;
    const HarpoonFishSearcher* searcher = Searcher();
    // Only the hooked fish waits to struggle; the others have nothing to do.
    if (!searcher || !fishObj || searcher->fishTargetted.Get() != fishObj.Get()) return;
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this,
                     [this] {
                         const HarpoonFishSearcher* now = Searcher();
                         // Checked again because the target may have changed during the delay; a
                         // fish that is no longer the target must not begin to struggle.
                         if (now && fishObj && now->fishTargetted.Get() == fishObj.Get()) {
                             ChangeFistStateTo(FishStatesEnum::Struggling);
                         }
                     }),
        kStruggleAfterHook);
}

// Wakes the fish while the diver is still on the boat, so the flock is already swimming before the
// jump.
void FishAi::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    ChangeFistStateTo(FishStatesEnum::Swimming);
}

void FishAi::OnRestaurantEnter() {
    UnderwaterGameBehavior::OnRestaurantEnter();
    ChangeFistStateTo(FishStatesEnum::None);
}

}  // namespace game
