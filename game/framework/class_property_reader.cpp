/*
 * Polls two mouse buttons each frame; pressed together, the load runs before the save.
 */
#include "game/framework/class_property_reader.h"

#include "engine/core/input.h"

namespace game {

void ClassPropertyReader::Update() {
    if (engine::Input::GetMouseButtonDown(0)) LoadData(&outPut, "");
    if (engine::Input::GetMouseButtonDown(1)) SaveData(&outPut, "");
}

}  // namespace game
