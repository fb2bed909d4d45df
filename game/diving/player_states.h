#pragma once
// PlayerStates: the diver's own state machine. It follows the dive states (on the boat, the
// jump, swimming), switches between idle and swimming by the joystick, and is driven through
// the harpoon states by the harpoon. Every change is announced, the state's own notification
// first, then actionOnStateChange.
#include <string>

#include "engine/core/event.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

enum class PlayerUnderwaterStates {
    None = 0,
    IdleOnBoat,
    JumpFromBoatToWater,
    IdleSwimming,
    Swimming,
    HarpoonThrow,
    HarpoonHoocked,
    HarpoonRelease,
    LowInOxyzen,
};
// The member name ("HarpoonHoocked"); a value outside the enumeration gives its number.
std::string PlayerUnderwaterStatesName(PlayerUnderwaterStates state);

class PlayerStates : public UnderwaterGameBehavior {
public:
    PlayerUnderwaterStates playerUnderwaterStateCurrent = PlayerUnderwaterStates::None;
    PlayerUnderwaterStates playerUnderwaterStateCurrentPreviuos = PlayerUnderwaterStates::None;

    engine::Event<> actionOnNone;
    engine::Event<> actionOnIdleOnBoat;
    engine::Event<> actionOnJumpFromBoatToWater;
    engine::Event<> actionOnIdleSwimming;
    engine::Event<> actionOnSwimming;
    engine::Event<> actionOnHarpoonThrow;
    engine::Event<> actionOnHarpoonHoocked;
    engine::Event<> actionOnHarpoonRelease;
    engine::Event<> actionOnLowInOxyzen;
    engine::Event<> actionOnStateChange;  // after every change

    void ChangeStateTo(PlayerUnderwaterStates p);

    // Idle and swimming by the joystick, while play runs.
    void Update() override;

    void FunOnUnderwaterNone() override;
    void FunOnDivingUpgradeState() override;
    void FunOnTransitionFromDivingToFishingState() override;
    // Swimming starts idle, with the joystick on.
    void FunOnFishingStatrtedState() override;
    void FunOnLowOxyzenWarningState() override;
    // Back on the boat: the joystick off and centred.
    void FunOnDiveLogSate() override;

private:
    engine::Event<>& NotificationOf(PlayerUnderwaterStates p);
};

}  // namespace game
