#include "engine/builtin_systems.h"

#include "engine/core/engine.h"

namespace engine {

void InstallBuiltinSystems() {}

}  // namespace engine
