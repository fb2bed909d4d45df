/*
 * Turns lifecycle states into readable text through one switch with a case for each enumerator.
 * The function keeps no state.
 */
#include "game/framework/framework_enums.h"

namespace game {

std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::NONE:
            return "NONE";
        case GameState::GAME_DATA_LOADED:
            return "GAME_DATA_LOADED";
        case GameState::GAME_INITIALIZED:
            return "GAME_INITIALIZED";
        case GameState::GAME_PLAY_STARTED:
            return "GAME_PLAY_STARTED";
        case GameState::GAME_PLAY_ENDED:
            return "GAME_PLAY_ENDED";
        case GameState::GAME_PLAY_PAUSED:
            return "GAME_PLAY_PAUSED";
        case GameState::GAME_PLAY_UNPAUSED:
            return "GAME_PLAY_UNPAUSED";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number: 9 gives
    // "9".
    return std::to_string(static_cast<int>(state));
}

}  // namespace game
