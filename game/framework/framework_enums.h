#pragma once
// The framework's enumerations. Values count from 0 in the order written; saves and stored
// settings keep the numbers, so never reorder them.
#include <string>

namespace game {

// The lifecycle states of a scene's manager. Every behaviour keeps a cached copy.
enum class GameState {
    NONE = 0,
    GAME_DATA_LOADED = 1,
    GAME_INITIALIZED = 2,
    GAME_PLAY_STARTED = 3,
    GAME_PLAY_ENDED = 4,
    GAME_PLAY_PAUSED = 5,
    GAME_PLAY_UNPAUSED = 6,
};

// The member name ("GAME_PLAY_STARTED"); a value outside the enumeration gives its number.
std::string GameStateName(GameState state);

enum class KV_TappingType { NONE, TAP_START, TAP_END, SINGLE_TAP, TAP_N_HOLD };
enum class KV_SwippingType { SWIPE_UP, SWIPE_DOWN, SWIPE_LEFT, SWIPE_RIGHT };

enum class LoadSceneType { LOAD_BY_NAME, LOAD_BY_INDEX };
enum class KV_Scene_Transition_Type { FADE, HORIZONTAL_SLIDE, VERTICAL_SLIDE };

enum class KV_Axis { ALL, X, Y, Z };
enum class AcceptedValueType { BOTH, ONLY_POSITIVE, ONLY_NEGETIVE, NONE };
enum class UpdateMethod { UPDATE, FIXED_UPDATE };
enum class MovingMethod { TRANSFORM_POSITION, RIGIDBODY, TRAVEL_PATH };
enum class Pivot {
    TOP_LEFT,
    TOP_CENTER,
    TOP_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT
};
enum class MeshUsingType { ORDINARY, CUTTING, DEFORMING };
enum class WeaponType { MELEE, GUN };

}  // namespace game
