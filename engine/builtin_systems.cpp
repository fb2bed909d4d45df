#include "engine/builtin_systems.h"

#include "engine/core/engine.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/interface_system.h"

namespace engine {

void InstallBuiltinSystems() {
    Engine::AddSystem(std::make_unique<InterfaceSystem>());
    Engine::AddSystem(std::make_unique<ParticleSystem>());
}

}  // namespace engine
