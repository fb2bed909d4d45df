#pragma once
// Draws the interface's draw list (reference frame) with Dear ImGui into the letterboxed play
// area: textured triangles with the game's sprites as GL textures, and labels in DejaVu Sans.
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"

struct ImDrawList;
struct ImFont;

namespace app {

class GpuCache;

struct InterfaceFonts {
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};

// `fit` maps the reference frame to window points (ImGui's coordinates).
void DrawInterface(const engine::UiDrawList& list, const engine::ReferenceFit& fit,
                   const InterfaceFonts& fonts, GpuCache& cache, ImDrawList& out);

}  // namespace app
