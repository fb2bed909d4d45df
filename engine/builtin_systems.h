#pragma once
// The engine services that plug into every frame (physics, navigation, tweens, audio, ...).

namespace engine {

// Called by Engine::Init; adds each built-in system in the order the frame should run them.
void InstallBuiltinSystems();

}  // namespace engine
