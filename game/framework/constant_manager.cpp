/*
 * Holds the one definition of the layer name table, whose numbers must be kept in step by hand
 * with the header's layer constants.
 */
#include "game/framework/constant_manager.h"

namespace game {

// Being const, the map has no operator[]; use at() or find(). It is filled during static
// initialization, so other files' static initializers can't count on it.
const std::map<int, std::string> ConstantManager::layerNames = {
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {3, ""},
    {4, "Water"},
    {5, "UI"},
    {6, ""},
    {7, ""},
    {8, "LAYER_PLAYER"},
    {9, "LAYER_PLAYER_WEAPON"},
    {10, "LAYER_ENEMY"},
    {11, "LAYER_ENEMY_WEAPON"},
    {12, "LAYER_GROUND_LAYER"},
    {13, "LAYER_BOUNDARY"},
    {14, "LAYER_PICKUPS"},
    {15, "LAYER_DESTINATION"},
    {16, "LAYER_SENSOR"},
    {17, "LAYER_NON_RENDERING"},
    {18, "LAYER_BUILDER"},
    {19, "LAYER_INPUT_SENSOR"},
    {20, "LAYER_OUTPUT_SENSOR"},
    {21, "LAYER_WAITER"},
    {22, "LAYER_CUSTOMER"},
    {23, "LAYER_DOLLAR"},
    {24, "LAYER_KITCHEN"},
    {25, "LAYER_UNDEFINED_25"},
    {26, "LAYER_UNDEFINED_26"},
    {27, "LAYER_UNDEFINED_27"},
    {28, "LAYER_UNDEFINED_28"},
    {29, "LAYER_UNDEFINED_29"},
    {30, "LAYER_UNDEFINED_30"},
    {31, "LAYER_UNDEFINED_31"},
};

}  // namespace game
