/*
 * Gives dive states their text for the log and decides which state may follow which. Both jobs are
 * plain switches over the enumeration with no stored data, so the answers depend on the arguments
 * alone. A new state needs a case in both: without one it is logged as a number and can never be
 * entered.
 */
#include "game/diving/underwater_game_states.h"

namespace game {

// Appends to the caller's string and leaves what is already there, so a longer message can be
// built in one buffer.
void AppendUnderwaterGameStatesName(std::string& out, UnderwaterGameStates state) {
    using S = UnderwaterGameStates;
    switch (state) {
        case S::UnderwaterNone:
            out += "UnderwaterNone";
            return;
        case S::TransitionFromRestaurantToDivingState:
            out += "TransitionFromRestaurantToDivingState";
            return;
        case S::DivingUpgradeState:
            out += "DivingUpgradeState";
            return;
        case S::TransitionFromDivingToFishingState:
            out += "TransitionFromDivingToFishingState";
            return;
        case S::FishingStatrtedState:
            out += "FishingStatrtedState";
            return;
        case S::LowOxyzenWarningState:
            out += "LowOxyzenWarningState";
            return;
        case S::TransitionFromFishingToDivingState:
            out += "TransitionFromFishingToDivingState";
            return;
        case S::DiveLogSate:
            out += "DiveLogSate";
            return;
        case S::TransitionFromDivingToRestaurantState:
            out += "TransitionFromDivingToRestaurantState";
            return;
    }
    // Reached when no case matched: a value of 12 is written as "12".
    out += std::to_string(static_cast<int>(state));
}

std::string UnderwaterGameStatesName(UnderwaterGameStates state) {
    std::string name;
    AppendUnderwaterGameStatesName(name, state);
    return name;
}

// Looks up the target and compares the source with its permitted predecessors. From 4 to 6 is
// allowed, from 4 to 7 is not, since the dive log must come after surfacing. A state never follows
// itself.
bool IsUnderwaterStateChangeAllowed(UnderwaterGameStates from, UnderwaterGameStates to) {
    using S = UnderwaterGameStates;
    switch (to) {
        case S::UnderwaterNone:
            // Closes the circle: a new dive can begin once the return to the restaurant has led
            // back here.
            return from == S::TransitionFromDivingToRestaurantState;
        case S::TransitionFromRestaurantToDivingState:
            return from == S::UnderwaterNone;
        case S::DivingUpgradeState:
            return from == S::TransitionFromRestaurantToDivingState;
        case S::TransitionFromDivingToFishingState:
            return from == S::DivingUpgradeState;
        case S::FishingStatrtedState:
            return from == S::TransitionFromDivingToFishingState;
        case S::LowOxyzenWarningState:
            return from == S::FishingStatrtedState;
        case S::TransitionFromFishingToDivingState:
            // The one target with two sources, so a dive can surface whether or not the warning
            // was shown.
            return from == S::FishingStatrtedState || from == S::LowOxyzenWarningState;
        case S::DiveLogSate:
            return from == S::TransitionFromFishingToDivingState;
        case S::TransitionFromDivingToRestaurantState:
            return from == S::DiveLogSate;
    }
    // An unknown target is refused from everywhere.
    return false;
}

}  // namespace game
