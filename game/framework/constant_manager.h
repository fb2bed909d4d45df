#pragma once
// Shared constants: physics layer numbers and names, animator parameter and stored-setting names,
// timing and gesture thresholds, and the update-order priorities of the framework classes.
#include <map>
#include <string>

namespace game {

struct ConstantManager {
    // Physics layers. Zones and characters are told apart by these numbers.
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int TRANSPARENT_FX_LAYER = 1;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    static constexpr int WATER_LAYER = 4;
    static constexpr int UI_LAYER = 5;
    static constexpr int LAYER_PLAYER = 8;
    static constexpr int LAYER_PLAYER_WEAPON = 9;
    static constexpr int LAYER_ENEMY = 10;
    static constexpr int LAYER_ENEMY_WEAPON = 11;
    static constexpr int LAYER_GROUND_LAYER = 12;
    static constexpr int LAYER_BOUNDARY = 13;
    static constexpr int LAYER_PICKUPS = 14;
    static constexpr int LAYER_DESTINATION = 15;
    static constexpr int LAYER_SENSOR = 16;
    static constexpr int LAYER_NON_RENDERING = 17;
    static constexpr int LAYER_BUILDER = 18;
    static constexpr int LAYER_INPUT_SENSOR = 19;
    static constexpr int LAYER_OUTPUT_SENSOR = 20;
    static constexpr int LAYER_WAITER = 21;
    static constexpr int LAYER_CUSTOMER = 22;
    static constexpr int LAYER_DOLLAR = 23;
    static constexpr int LAYER_KITCHEN = 24;
    static constexpr int LAYER_UNDEFINED_25 = 25;
    static constexpr int LAYER_UNDEFINED_26 = 26;
    static constexpr int LAYER_UNDEFINED_27 = 27;
    static constexpr int LAYER_UNDEFINED_28 = 28;
    static constexpr int LAYER_UNDEFINED_29 = 29;
    static constexpr int LAYER_UNDEFINED_30 = 30;
    static constexpr int LAYER_UNDEFINED_31 = 31;

    // Layer number to name, every layer 0-31; layers 3, 6 and 7 have empty names.
    static const std::map<int, std::string> layerNames;

    // Tutorial progress keys (stored settings).
    static constexpr const char* UNLOCK_kITCHEN_DONE = "UNLOCK_kITCHEN_DONE";
    static constexpr const char* UNLOCK_TABLE_DONE = "UNLOCK_TABLE_DONE";
    static constexpr const char* SET_KITCHEN_MENU = "SET_KITCHEN_MENU";
    static constexpr const char* TAKE_SUSHI_DONE = "TAKE_SUSHI_DONE";
    static constexpr const char* SERVE_CUSTOMER = "SERVE_CUSTOMER";
    static constexpr const char* GO_FOR_FISHING_AGAIN = "GO_FOR_FISHING_AGAIN";

    // Animator parameter names.
    static constexpr const char* CARRY = "CARRY";
    static constexpr const char* WEAPON_ID = "WEAPON_ID";
    static constexpr const char* ATTACK_LEFT = "ATTACK_LEFT";
    static constexpr const char* ATTACK_RIGHT = "ATTACK_RIGHT";
    static constexpr const char* HITTED_ID = "HITTED_ID";
    static constexpr const char* HIT_FROM_lEFT = "HIT_FROM_lEFT";
    static constexpr const char* HIT_FROM_RIGHT = "HIT_FROM_RIGHT";
    static constexpr const char* PLAY_WEAPON_ANIM = "PLAY_WEAPON_ANIM";
    static constexpr const char* VELOCITY = "VELOCITY";
    static constexpr const char* IS_GROUNDED = "IS_GROUNDED";
    static constexpr const char* HIDE = "Hide";

    // Setting names.
    static constexpr const char* SOUND = "SOUND";
    static constexpr const char* MUSIC = "MUSIC";
    static constexpr const char* CURRENT_SCORE = "CURRENT_SCORE";
    static constexpr const char* HIGH_SCORE = "HIGH_SCORE";

    // The save file, relative to the data folder.
    static constexpr const char* ZORVIK_SAVE_DATA_PATH = "/gamedata.json";

    // Save-record key names.
    static constexpr const char* gameScore = "gameScore";
    static constexpr const char* currentLevelNumber = "currentLevelNumber";
    static constexpr const char* gameStartTime = "gameStartTime";
    static constexpr const char* gameEndTime = "gameEndTime";
    static constexpr const char* totalCoin = "totalCoin";
    static constexpr const char* totalLevelCompletedTime = "totalLevelCompletedTime";
    static constexpr const char* isGameoverSuccess = "isGameoverSuccess";

    static constexpr int TOTAL_GAME_LEVELS = 1;
    static constexpr float DEFAULT_ANIMATION_TIME = 1.0f;
    static constexpr float ONE_HALF_TIME = 0.5f;
    static constexpr float ONE_FORTH_TIME = 0.25f;
    static constexpr float SINGLE_TAP_THRESHOLD = 0.25f;
    static constexpr float TAP_N_HOLD_THRESHOLD = 0.25f;
    static constexpr float DRAGGING_THRESHOLD = 0.1f;
    static constexpr float SWIPPING_THRESHOLD = 0.5f;

    // Update-order priorities: lower runs earlier within a frame step, so the lifecycle manager
    // wakes before the game's components of the same scene.
    static constexpr int ConstantManagerOrder = -30;
    static constexpr int ZorvikManagerOrder = -25;
    static constexpr int ZorvikToolOrder = -20;
    static constexpr int ZorvikBehaviourOrder = -10;
};

}  // namespace game
