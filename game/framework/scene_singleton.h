#pragma once
// Managers with a static `instance`: the first one survives scene loads, a later one removes its
// own object so the scene it came with cannot replace the running manager. The running one
// takes over the later one's scene first (T::TakeOverSceneFrom): what it held of the scene it
// was loaded with went with that scene.
#include "engine/core/game_object.h"

namespace game {

// Makes `self` the instance unless another one exists; false (and `self` on its way out) then.
template <class T>
bool ClaimSceneSingleton(T*& instance, T& self) {
    if (instance && instance != &self) {
        instance->TakeOverSceneFrom(self);
        engine::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    engine::DontDestroyOnLoad(&self.gameObject());
    return true;
}

template <class T>
void ReleaseSceneSingleton(T*& instance, const T& self) {
    if (instance == &self) instance = nullptr;
}

}  // namespace game
