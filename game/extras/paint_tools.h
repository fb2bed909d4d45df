#pragma once
// PaintTools: the painting station's tools. With a tool chosen the stick rests and the pointer
// works on the station: Paint colours the grid's vertices and the canvas's texture where it is
// held, Split raises a new vertex in the triangle it presses, Cut removes that triangle.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Graphic;
class Joystick;
}  // namespace engine

namespace game {

class Corvel_MeshPainter;
class MeshDoctor;

class PaintTools : public engine::Behaviour {
public:
    enum class Tool { Walk, Paint, Split, Cut };

    engine::Ref<MeshDoctor> grid;
    engine::Ref<Corvel_MeshPainter> canvasPainter;
    engine::Ref<engine::Joystick> joystick;
    std::vector<engine::Color> palette;  // one colour per stroke, in turn
    // One per tool, in the order of Tool: the chosen one stands out, the others fade.
    std::vector<engine::Ref<engine::Graphic>> toolButtons;
    float brushSize = 0.3f;    // squared metres, as the grid's painting takes it
    float splitHeight = 1.0f;  // how far above the press a split's vertex rises
    float splitInfluence = 0.3f;

    Tool tool() const { return tool_; }
    void Choose(Tool tool);
    // Builds the grid again and gives the easel a clean canvas.
    void Renew();

    void Start() override { Choose(Tool::Walk); }
    void Update() override;

private:
    Tool tool_ = Tool::Walk;
    std::size_t stroke_ = 0;
};

}  // namespace game
