#pragma once
// The interface as the window draws it: commands in draw order, each either textured triangles
// (every three vertices one triangle, no culling) or a text label. Positions are in the
// reference frame (1080 x 1920, top-left origin, y down); the window maps them with
// ReferenceFit. Colours already carry the element's colour, tint and canvas-group alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Texture;
enum class TextAlignment;

struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Color color = Color::White();
};

struct UiDrawCommand {
    enum class Kind { kTriangles, kText };
    Kind kind = Kind::kTriangles;
    // Triangles: vertices [firstVertex, firstVertex + vertexCount) of the list; the texture to
    // sample, or nullptr for plain colour.
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    // Text: the label in `box` (screen), at `fontSize` reference pixels.
    std::string text;
    Rect box;
    float fontSize = 0.0f;
    Color color = Color::White();
    TextAlignment alignment{};
    bool bold = false;
    bool wrap = true;
    // Text: drawn round the glyphs first, `outlineWidth` reference pixels wide, when not clear.
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        commands.clear();
    }
};

}  // namespace engine
