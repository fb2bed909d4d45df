#include "game/diving/test_script.h"

#include "engine/core/log.h"

namespace game {

void TestScript::FunOnChangeUnderwaterGameState(UnderwaterGameStates u) {
    UnderwaterGameBehavior::FunOnChangeUnderwaterGameState(u);
    engine::Log::Info("Executing From Underwater GB Inheritance: " + UnderwaterGameStatesName(u));
}

}  // namespace game
