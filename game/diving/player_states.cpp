/*
 * Holds the diver's current and previous state and announces each change. The game's phase
 * handlers set the boat, jump, fishing and low-oxygen states, while Update uses the joystick to
 * switch between IdleSwimming and Swimming. All of them go through ChangeStateTo, which is what
 * the harpoon's fish collector listens to. The joystick is switched on when fishing starts and off
 * for the dive log.
 */
#include "game/diving/player_states.h"

#include "engine/ui/joystick.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/transitions_master.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

std::string PlayerUnderwaterStatesName(PlayerUnderwaterStates state) {
    switch (state) {
        case PlayerUnderwaterStates::None:
            return "None";
        case PlayerUnderwaterStates::IdleOnBoat:
            return "IdleOnBoat";
        case PlayerUnderwaterStates::JumpFromBoatToWater:
            return "JumpFromBoatToWater";
        case PlayerUnderwaterStates::IdleSwimming:
            return "IdleSwimming";
        case PlayerUnderwaterStates::Swimming:
            return "Swimming";
        case PlayerUnderwaterStates::HarpoonThrow:
            return "HarpoonThrow";
        case PlayerUnderwaterStates::HarpoonHoocked:
            return "HarpoonHoocked";
        case PlayerUnderwaterStates::HarpoonRelease:
            return "HarpoonRelease";
        case PlayerUnderwaterStates::LowInOxyzen:
            return "LowInOxyzen";
    }
    // Reached only by a value outside the enum, which is shown as its number: 42 gives "42".
    return std::to_string(static_cast<int>(state));
}

// Without a default case, a compiler that warns about unhandled enumerators will point here when a
// state is added. LowInOxyzen leaves the switch and is served by the final return.
engine::Event<>& PlayerStates::NotificationOf(PlayerUnderwaterStates p) {
    switch (p) {
        case PlayerUnderwaterStates::None:
            return actionOnNone;
        case PlayerUnderwaterStates::IdleOnBoat:
            return actionOnIdleOnBoat;
        case PlayerUnderwaterStates::JumpFromBoatToWater:
            return actionOnJumpFromBoatToWater;
        case PlayerUnderwaterStates::IdleSwimming:
            return actionOnIdleSwimming;
        case PlayerUnderwaterStates::Swimming:
            return actionOnSwimming;
        case PlayerUnderwaterStates::HarpoonThrow:
            return actionOnHarpoonThrow;
        case PlayerUnderwaterStates::HarpoonHoocked:
            return actionOnHarpoonHoocked;
        case PlayerUnderwaterStates::HarpoonRelease:
            return actionOnHarpoonRelease;
        case PlayerUnderwaterStates::LowInOxyzen:
            break;
    }
    return actionOnLowInOxyzen;
}

// Both fields are set before anything is published, because listeners such as the fish collector
// read the current state from here rather than from the event. The event of the single state goes
// out before the general one. Setting the same state again still publishes both and makes the
// previous state equal to the current one.
void PlayerStates::ChangeStateTo(PlayerUnderwaterStates p) {
    playerUnderwaterStateCurrentPreviuos = playerUnderwaterStateCurrent;
    playerUnderwaterStateCurrent = p;
    NotificationOf(p).Publish();
    actionOnStateChange.Publish();
}

void PlayerStates::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const float m = glm::length(joystickOutput());
    // The joystick acts only on the two swimming states, so moving it cannot interrupt a throw,
    // the jump or the time on the boat.
    if (m > 0.0f && playerUnderwaterStateCurrent == PlayerUnderwaterStates::IdleSwimming) {
        ChangeStateTo(PlayerUnderwaterStates::Swimming);
    } else if (m == 0.0f && playerUnderwaterStateCurrent == PlayerUnderwaterStates::Swimming) {
        // A finger held on a fish keeps the diver swimming, so lifting it throws.
        const TransitionsMaster* registry = TransitionsMaster::instance.Get();
        const HarpoonFishSearcher* searcher =
            registry ? registry->harpoonFishSearcher.Get() : nullptr;
        // Without a searcher there is no fish to hold for, so the diver goes idle as soon as the
        // stick is centred.
        if (!searcher || !searcher->isHittingAFish) {
            ChangeStateTo(PlayerUnderwaterStates::IdleSwimming);
        }
    }
}

void PlayerStates::FunOnUnderwaterNone() {
    UnderwaterGameBehavior::FunOnUnderwaterNone();
    ChangeStateTo(PlayerUnderwaterStates::None);
}

void PlayerStates::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    ChangeStateTo(PlayerUnderwaterStates::IdleOnBoat);
}

void PlayerStates::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    ChangeStateTo(PlayerUnderwaterStates::JumpFromBoatToWater);
}

void PlayerStates::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    ChangeStateTo(PlayerUnderwaterStates::IdleSwimming);
    // The state is already IdleSwimming here, so the next Update can turn joystick movement into
    // Swimming.
    if (gm && gm->joystick) gm->joystick->SetEnabled(true);
}

void PlayerStates::FunOnLowOxyzenWarningState() {
    UnderwaterGameBehavior::FunOnLowOxyzenWarningState();
    ChangeStateTo(PlayerUnderwaterStates::LowInOxyzen);
}

void PlayerStates::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    ChangeStateTo(PlayerUnderwaterStates::IdleOnBoat);
    // Undoes the enabling done when fishing started; the stick is also reset, not just disabled.
    if (gm && gm->joystick) {
        gm->joystick->SetEnabled(false);
        gm->joystick->Reset();
    }
}

}  // namespace game
