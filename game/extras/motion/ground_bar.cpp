/*
 * Runs a timed fill: FillIt records where the ball is and arms fillStart, then Update raises the
 * fill each frame and disarms it on reaching 1.
 */
#include "game/extras/motion/ground_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void GroundBar::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) matInside = &renderer->material();
}

void GroundBar::FillIt(const engine::Transform& ballT) {
    loc = transform().InverseTransformPoint(ballT.position());
    // Guards the division below; a fill already under way carries on.
    if (horizontalScale == 0.0f) return;
    fill = 0.0f;
    if (matInside) {
        matInside->SetFloat("colorFill", 0.0f);
        // A local x of 0.2 with a scale of 2 gives a centre of 1.
        matInside->SetFloat("center", loc.x * 10.0f / horizontalScale);
    }
    fillStart = true;
}

void GroundBar::Update() {
    if (engine::Input::GetKeyDown(engine::Key::kF) && ball) FillIt(ball->transform());
    if (!fillStart) return;
    fill += engine::Time::DeltaTime() / fillingTime;
    if (matInside) matInside->SetFloat("colorFill", fill);
    if (fill >= 1.0f) {
        fill = 1.0f;
        fillStart = false;
    }
}

}  // namespace game
