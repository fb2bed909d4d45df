#pragma once
// The nine dive states, in the order a dive walks them. Stored as int: never reorder.
#include <string>

namespace game {

enum class UnderwaterGameStates {
    UnderwaterNone = 0,
    TransitionFromRestaurantToDivingState = 1,
    DivingUpgradeState = 2,
    TransitionFromDivingToFishingState = 3,
    FishingStatrtedState = 4,
    LowOxyzenWarningState = 5,  // declared; no dive enters it
    TransitionFromFishingToDivingState = 6,
    DiveLogSate = 7,
    TransitionFromDivingToRestaurantState = 8,
};

// The member name ("DiveLogSate"); a value outside the enumeration gives its number.
std::string UnderwaterGameStatesName(UnderwaterGameStates state);
// The same name, added to the end of `out`.
void AppendUnderwaterGameStatesName(std::string& out, UnderwaterGameStates state);

// Whether a dive moves from `from` straight to `to`: 0 -> 1 -> 2 -> 3 -> 4 -> 6 -> 7 -> 8 -> 0,
// with the low-oxygen warning 5 between fishing and surfacing.
bool IsUnderwaterStateChangeAllowed(UnderwaterGameStates from, UnderwaterGameStates to);

}  // namespace game
