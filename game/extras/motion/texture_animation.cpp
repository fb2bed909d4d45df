/*
 * Adds a time-scaled step to the material's texture offset each frame, through the renderer set in
 * the scene or else the one found on activation.
 */
#include "game/extras/motion/texture_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

void TextureAnimation::Awake() {
    ZorvikBehaviour::Awake();
    if (!renderer) renderer = GetComponent<engine::Renderer>();
}

void TextureAnimation::Update() {
    if (!renderer) return;
    engine::Material& material = renderer->material();
    material.SetMainTextureOffset(material.mainTextureOffset() +
                                  animationSpeed * engine::Time::DeltaTime());
}

}  // namespace game
