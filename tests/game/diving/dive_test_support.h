#pragma once
// Helpers for the dive tests: a dive component that writes down every dive hub event.
#include <string>
#include <vector>

#include "game/diving/underwater_game_behavior.h"
#include "game/diving/underwater_game_manager.h"

namespace dive_test {

// Writes "<label>:<event>" into a shared journal for each dive hub event it receives; per-state
// entries carry the cached state seen at that moment.
class DiveProbe : public game::UnderwaterGameBehavior {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "probe";

    void Note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    std::string Cached() const {
        return game::UnderwaterGameStatesName(currentUnderwaterGameState);
    }

    void FunOnChangeUnderwaterGameState(game::UnderwaterGameStates u) override {
        UnderwaterGameBehavior::FunOnChangeUnderwaterGameState(u);
        Note("change " + game::UnderwaterGameStatesName(u));
    }
    void FunOnUnderwaterNone() override { Note("0 seen " + Cached()); }
    void FunOnTransitionFromRestaurantToDivingState() override { Note("1"); }
    void FunOnDivingUpgradeState() override { Note("2"); }
    void FunOnTransitionFromDivingToFishingState() override { Note("3"); }
    void FunOnFishingStatrtedState() override { Note("4"); }
    void FunOnLowOxyzenWarningState() override { Note("5"); }
    void FunOnTransitionFromFishingToDivingState() override { Note("6"); }
    void FunOnDiveLogSate() override { Note("7 seen " + Cached()); }
    void FunOnTransitionFromDivingToRestaurantState() override { Note("8"); }
};

}  // namespace dive_test
