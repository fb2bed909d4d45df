#pragma once
// BoneController: an empty behaviour to start a bone-driven component from; it takes part in
// the lifecycle like every behaviour and does nothing of its own.
#include "game/framework/zorvik_behaviour.h"

namespace game {

class BoneController : public ZorvikBehaviour {};

}  // namespace game
