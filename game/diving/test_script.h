#pragma once
// TestScript: a diagnostic dive component that logs every dive state change.
#include "game/diving/underwater_game_behavior.h"

namespace game {

class TestScript : public UnderwaterGameBehavior {
public:
    // Logs "Executing From Underwater GB Inheritance: " and the state's name.
    void FunOnChangeUnderwaterGameState(UnderwaterGameStates u) override;
};

}  // namespace game
