// Engine::Init: the core set up, then every built-in service in the order the frame runs them.
// It lives here, above engine/core, because it is the one place that knows all the services.
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/interface_system.h"

namespace engine {

bool Engine::Init(const EngineConfig& config) {
    if (!InitCore(config)) return false;
    AddSystem(std::make_unique<PhysicsWorld>());
    AddSystem(std::make_unique<NavigationSystem>());
    AddSystem(std::make_unique<InterfaceSystem>());
    AddSystem(std::make_unique<ParticleSystem>());
    AddSystem(std::make_unique<TweenSystem>());
    AddSystem(std::make_unique<AnimatorSystem>());
    AddSystem(std::make_unique<AudioSystem>());
    return true;
}

}  // namespace engine
