#pragma once
// The locator's template "ZorvikTools": one persistent object with a component of each manager
// (the locator's fields point at them), the scene transition cover, the message box and the
// tutorial hand.
#include "engine/core/resources.h"

namespace game::content {

engine::Template ZorvikToolsTemplate();

}  // namespace game::content
