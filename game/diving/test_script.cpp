#include "game/diving/test_script.h"

#include "engine/core/log.h"

namespace game {

void TestScript::FunOnChangeUnderwaterGameState(UnderwaterGameStates u) {
    UnderwaterGameBehavior::FunOnChangeUnderwaterGameState(u);
    // Put together in a text that keeps its room: the line comes at every change of the dive.
    static std::string line;
    line.assign("Executing From Underwater GB Inheritance: ");
    AppendUnderwaterGameStatesName(line, u);
    engine::Log::Info(line);
}

}  // namespace game
