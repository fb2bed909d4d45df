#pragma once
// Draws the interface's draw list (reference frame) with Dear ImGui into the letterboxed play
// area: textured triangles with the game's sprites as GL textures, and labels in DejaVu Sans.
#include <cstddef>
#include <string>
#include <vector>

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

// One line of a label: the bytes [begin, end) of its visible text.
struct TextLine {
    std::size_t begin;
    std::size_t end;
};

// The lines `plain` falls into at `size` pixels in a box `width` wide: at each line break, and
// where `wrap` asks, between words. A word wider than the box breaks after its last underscore or
// hyphen that fits ("Rainbow_" over "Wrasse") or between two joined words ("Pyramid" over
// "Butter_Fish"), and only where it has none of these, between letters.
std::vector<TextLine> CutLines(const ImFont& font, float size, const std::string& plain,
                               float width, bool wrap);

// `fit` maps the reference frame to window points (ImGui's coordinates).
void DrawInterface(const engine::UiDrawList& list, const engine::ReferenceFit& fit,
                   const InterfaceFonts& fonts, GpuCache& cache, ImDrawList& out);

}  // namespace app
