#pragma once
// The pool of the service locator, where every carried item, dish, note and marker comes from
// and goes back to.
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

inline PoolManager& Pool() {
    return *ZorvikTools::Instance()->poolManager;
}

}  // namespace game
