/*
 * Creates one of each built-in system and passes its ownership to the engine.
 */
#include "engine/builtin_systems.h"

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

void InstallBuiltinSystems() {
    // The order of these calls is the frame order, so moving a line changes which systems have
    // already run when another one updates.
    Engine::AddSystem(std::make_unique<PhysicsWorld>());
    Engine::AddSystem(std::make_unique<NavigationSystem>());
    Engine::AddSystem(std::make_unique<InterfaceSystem>());
    Engine::AddSystem(std::make_unique<ParticleSystem>());
    Engine::AddSystem(std::make_unique<TweenSystem>());
    Engine::AddSystem(std::make_unique<AnimatorSystem>());
    Engine::AddSystem(std::make_unique<AudioSystem>());
}

}  // namespace engine
