/*
 * Gives the pointer one job at a time. Choose stores the tool and switches the joystick, canvas
 * painter and button looks to match; Update then casts a ray through the pointer and turns a hit
 * on the grid into a MeshDoctor edit. Renew rebuilds the grid and sets up the canvas painter's
 * texture again.
 */
#include "game/extras/paint_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/joystick.h"
#include "game/extras/mesh_doctor.h"
#include "game/extras/tex_paint.h"

namespace game {

void PaintTools::Choose(Tool tool) {
    const bool walkingBefore = tool_ == Tool::Walk;
    tool_ = tool;
    // The finger either walks or works, never both; a walk under way goes on.
    if (joystick && (tool != Tool::Walk || !walkingBefore || !joystick->enabled())) {
        joystick->Reset();
        joystick->SetEnabled(tool == Tool::Walk);
    }
    if (canvasPainter) canvasPainter->SetEnabled(tool == Tool::Paint);
    for (std::size_t i = 0; i < toolButtons.size(); ++i) {
        if (const auto& button = toolButtons[i]) {
            // Buttons are matched by position, so toolButtons must follow the order of the Tool
            // values.
            const bool chosen = static_cast<std::size_t>(tool) == i;
            button->SetColor(button->color().WithAlpha(chosen ? 1.0f : 0.45f));
            button->transform().SetLocalScale(engine::Vec3{chosen ? 1.08f : 1.0f});
        }
    }
}

void PaintTools::Renew() {
    if (grid) grid->CreateEditorPlane();
    if (canvasPainter && canvasPainter->mrend) canvasPainter->texPaint.Init(*canvasPainter->mrend);
}

void PaintTools::Update() {
    if (tool_ == Tool::Walk || !grid) return;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    if (pressed && engine::Interface::IsPointerOverInterface()) return;
    if (pressed) ++stroke_;
    // Painting continues while the button is held. Split and cut act once per press, since holding
    // would change the triangles again every frame.
    if (!(tool_ == Tool::Paint ? engine::Input::GetMouseButton(0) : pressed)) return;
    const engine::Camera* camera = engine::Camera::Main();
    // Looked up on each use, because rebuilding the grid can replace the collider.
    const auto* collider = grid->GetComponent<engine::MeshCollider>();
    if (!camera || !collider) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    engine::RaycastHit hit;
    // The mask limits the ray to the grid's layer, and the collider comparison rejects other
    // objects on that layer.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, Corvel_MeshPainter::kRayLength,
                                  engine::LayerBit(grid->gameObject().layer())) ||
        hit.collider != collider) {
        return;
    }
    switch (tool_) {
        case Tool::Paint:
            if (!palette.empty())
                grid->PaintMesh(hit.point, palette[stroke_ % palette.size()], brushSize);
            break;
        case Tool::Split:
            grid->SubDivideTriangleWithVertex(
                hit.triangleIndex, hit.point + engine::axis::kUp * splitHeight, splitInfluence);
            break;
        case Tool::Cut:
            grid->DeleteTriangle(hit.triangleIndex);
            break;
        case Tool::Walk:
            break;
    }
}

}  // namespace game
