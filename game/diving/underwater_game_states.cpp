#include "game/diving/underwater_game_states.h"

namespace game {

std::string UnderwaterGameStatesName(UnderwaterGameStates state) {
    using S = UnderwaterGameStates;
    switch (state) {
        case S::UnderwaterNone:
            return "UnderwaterNone";
        case S::TransitionFromRestaurantToDivingState:
            return "TransitionFromRestaurantToDivingState";
        case S::DivingUpgradeState:
            return "DivingUpgradeState";
        case S::TransitionFromDivingToFishingState:
            return "TransitionFromDivingToFishingState";
        case S::FishingStatrtedState:
            return "FishingStatrtedState";
        case S::LowOxyzenWarningState:
            return "LowOxyzenWarningState";
        case S::TransitionFromFishingToDivingState:
            return "TransitionFromFishingToDivingState";
        case S::DiveLogSate:
            return "DiveLogSate";
        case S::TransitionFromDivingToRestaurantState:
            return "TransitionFromDivingToRestaurantState";
    }
    return std::to_string(static_cast<int>(state));
}

bool IsUnderwaterStateChangeAllowed(UnderwaterGameStates from, UnderwaterGameStates to) {
    using S = UnderwaterGameStates;
    switch (to) {
        case S::UnderwaterNone:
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
            return from == S::FishingStatrtedState || from == S::LowOxyzenWarningState;
        case S::DiveLogSate:
            return from == S::TransitionFromFishingToDivingState;
        case S::TransitionFromDivingToRestaurantState:
            return from == S::DiveLogSate;
    }
    return false;
}

}  // namespace game
