/*
 * Turns the engine's interface draw list into ImGui draw calls. DrawInterface clips to the
 * reference frame and takes the commands in order, so later ones lie on top; each goes to
 * DrawTriangles or DrawText, which map positions to the window through the same fit. Text is
 * stripped of its tags first, then cut into lines by CutLines, and each line is drawn as the
 * colour runs that overlap it. Textures come from the GpuCache, so drawing also marks them as
 * used.
 */
#include "app/window/interface_drawer.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/window/gpu_cache.h"
#include "engine/core/input.h"
#include "engine/ui/text.h"

namespace app {
namespace {

using engine::TextAlignment;

ImU32 ToImColor(const engine::Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// The handle carries the GL name itself, widened to pointer size, and not an address.
ImTextureID ToImTexture(GLuint id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

void DrawTriangles(const engine::UiDrawList& list, const engine::UiDrawCommand& cmd,
                   const engine::ReferenceFit& fit, GpuCache& cache, ImDrawList& out) {
    if (cmd.vertexCount < 3 || cmd.firstVertex + cmd.vertexCount > list.vertices.size()) return;
    // Leftover vertices that do not fill a triangle are dropped: 8 vertices draw as 6.
    const std::uint32_t count = cmd.vertexCount - cmd.vertexCount % 3;
    // Plain colour samples the white pixel of ImGui's own font texture.
    const bool textured = cmd.texture != nullptr;
    const GLuint texture = textured ? cache.TextureFor(*cmd.texture) : 0;
    if (textured && texture == 0) return;
    // No texture is pushed for plain colour, so the font texture must already be the current one
    // of `out`.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    if (textured) out.PushTextureID(ToImTexture(texture));
    out.PrimReserve(static_cast<int>(count), static_cast<int>(count));
    // Read after PrimReserve, which may restart the numbering when 16-bit indices run out, and
    // before PrimWriteVtx, which moves it on.
    const ImDrawIdx base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);
    for (std::uint32_t i = 0; i < count; ++i) {
        const engine::UiVertex& v = list.vertices[cmd.firstVertex + i];
        const engine::Vec2 p = fit.ToWindow(v.position);
        const ImVec2 uv = textured ? ImVec2(v.uv.x, v.uv.y) : white;
        out.PrimWriteVtx(ImVec2(p.x, p.y), uv, ToImColor(v.color));
    }
    for (std::uint32_t i = 0; i < count; ++i) out.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    if (textured) out.PopTextureID();
}

// Alignments count along the rows, three to a row: value 5 gives column 2 and row 1, so right and
// middle.
int Column(TextAlignment a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

void DrawText(const engine::UiDrawCommand& cmd, const engine::ReferenceFit& fit,
              const InterfaceFonts& fonts, ImDrawList& out) {
    ImFont* font = cmd.bold && fonts.bold ? fonts.bold : fonts.regular;
    if (!font || cmd.text.empty() || cmd.fontSize <= 0.0f) return;
    const float size = cmd.fontSize * fit.scale;
    const float lineHeight = size * engine::Text::kLineHeightPerSize;
    const engine::Vec2 origin = fit.ToWindow(cmd.box.min());
    const float width = cmd.box.width * fit.scale;
    const float height = cmd.box.height * fit.scale;

    // Lines are cut from the visible text; colour tags only change the colour of their runs.
    const engine::RichText rich = engine::ParseRichText(cmd.text, cmd.color);
    const std::vector<TextLine> lines = CutLines(*font, size, rich.plain, width, cmd.wrap);
    const char* text = rich.plain.c_str();

    // The whole block of lines is placed by its height: two lines of 20 in a box of 100 start 30
    // down when in the middle and 60 down when at the bottom. A block taller than the box starts
    // above it in both cases.
    const float block = lineHeight * static_cast<float>(lines.size());
    float y = origin.y;
    if (Row(cmd.alignment) == 1) y += (height - block) * 0.5f;
    if (Row(cmd.alignment) == 2) y += height - block;
    for (const TextLine& line : lines) {
        const float lineWidth =
            font->CalcTextSizeA(size, FLT_MAX, 0.0f, text + line.begin, text + line.end).x;
        float x = origin.x;
        if (Column(cmd.alignment) == 1) x += (width - lineWidth) * 0.5f;
        if (Column(cmd.alignment) == 2) x += width - lineWidth;
        // The glyphs are centred in the line's height, with the spare space split above and below.
        const float top = y + (lineHeight - size) * 0.5f;
        // The outline: the line in its colour, moved round a circle, under the glyphs.
        if (cmd.outline.a > 0.0f) {
            const float r = cmd.outlineWidth * fit.scale;
            const ImU32 colour = ToImColor(cmd.outline);
            // Eight copies stand 45 degrees apart (0.785398 radians). They are drawn before the
            // spans because later text covers earlier text.
            for (int i = 0; i < 8; ++i) {
                const float angle = static_cast<float>(i) * 0.785398f;
                out.AddText(font, size, ImVec2(x + r * std::cos(angle), top + r * std::sin(angle)),
                            colour, text + line.begin, text + line.end);
            }
        }
        for (const engine::TextSpan& span : rich.spans) {
            // Only the overlap of span and line is drawn: a span of 5 to 14 on a line of 10 to 20
            // gives 10 to 14. Each run starts where the last one ended, so the spans must be in
            // text order.
            const std::size_t from = std::max(span.begin, line.begin);
            const std::size_t to = std::min(span.end, line.end);
            if (from >= to) continue;
            out.AddText(font, size, ImVec2(x, top), ToImColor(span.color), text + from, text + to);
            x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, text + from, text + to).x;
        }
        y += lineHeight;
    }
}

}  // namespace

// Takes the text one newline-separated paragraph at a time and returns byte ranges into `plain`,
// end exclusive, which DrawText can compare with the colour spans. Empty text still gives one
// empty line.
std::vector<TextLine> CutLines(const ImFont& font, float size, const std::string& plain,
                               float width, bool wrap) {
    std::vector<TextLine> lines;
    const char* text = plain.c_str();
    const char* end = text + plain.size();
    const float glyphScale = size / font.FontSize;
    auto at = [text](const char* p) { return static_cast<std::size_t>(p - text); };
    for (const char* p = text;;) {
        const char* stop = p;
        while (stop < end && *stop != '\n') ++stop;
        // An empty paragraph is kept as an empty range, so blank lines take up their height.
        if (!wrap || width <= 0.0f || p == stop) {
            lines.push_back({at(p), at(stop)});
        } else {
            while (p < stop) {
                const char* cut = font.CalcWordWrapPositionA(glyphScale, p, stop, width);
                if (cut == p) cut = p + 1;  // a word wider than the box still moves on
                // Cut inside a word: back to just after its last underscore or hyphen, or
                // between its last two joined words ("Pyramid" over "Butter"), if any.
                auto breaksAt = [](const char* q) {
                    // The character before `q` is read, so `q` must lie past the start of the
                    // text; `cut` does, being at least p + 1. The unsigned casts are needed
                    // because the character tests are undefined for negative values.
                    const auto c = static_cast<unsigned char>(q[-1]);
                    return c == '_' || c == '-' ||
                           (std::islower(c) && std::isupper(static_cast<unsigned char>(*q)));
                };
                if (cut < stop && *cut != ' ' && cut[-1] != ' ' && !breaksAt(cut)) {
                    // For "PyramidButter" cut after "PyramidBut", the walk goes back to the B,
                    // giving "Pyramid" and then "Butter". It stays past `p`, so the line keeps at
                    // least one character and the outer loop moves on. If no break is found, the
                    // cut stays where it was.
                    for (const char* q = cut - 1; q > p && q[-1] != ' '; --q) {
                        if (breaksAt(q)) {
                            cut = q;
                            break;
                        }
                    }
                }
                // Spaces round a cut belong to neither line, so they do not shift centred or
                // right-aligned text. Spaces that open a paragraph are kept.
                const char* last = cut;
                while (last > p && last[-1] == ' ') --last;
                lines.push_back({at(p), at(last)});
                p = cut;
                while (p < stop && *p == ' ') ++p;
            }
        }
        // The test comes after the paragraph is stored, so a newline at the very end still adds a
        // last empty line.
        if (stop == end) break;
        p = stop + 1;
    }
    return lines;
}

void DrawInterface(const engine::UiDrawList& list, const engine::ReferenceFit& fit,
                   const InterfaceFonts& fonts, GpuCache& cache, ImDrawList& out) {
    // Nothing of the interface spills into the letterbox bars, world-space labels included.
    const engine::Vec2 frameEnd = fit.ToWindow({engine::kReferenceWidth, engine::kReferenceHeight});
    // The last argument intersects this rectangle with the clip already set on `out`, so it can
    // only narrow it.
    out.PushClipRect(ImVec2(fit.offset.x, fit.offset.y), ImVec2(frameEnd.x, frameEnd.y), true);
    for (const engine::UiDrawCommand& cmd : list.commands) {
        if (cmd.kind == engine::UiDrawCommand::Kind::kTriangles) {
            DrawTriangles(list, cmd, fit, cache, out);
        } else {
            DrawText(cmd, fit, fonts, out);
        }
    }
    out.PopClipRect();
}

}  // namespace app
