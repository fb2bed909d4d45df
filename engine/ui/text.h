#pragma once
// Text: a label drawn in its rectangle. The window draws it with DejaVu Sans; headless layout
// measures it approximately (a fixed advance per character for the font size).
// A label may colour parts of its text with tags: <color=#RRGGBB>, <color=#RRGGBBAA> or a colour
// name (<color=red>), closed by </color>; tags nest. Other text in angle brackets shows as written.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    kUpperLeft,
    kUpperCenter,
    kUpperRight,
    kMiddleLeft,
    kMiddleCenter,
    kMiddleRight,
    kLowerLeft,
    kLowerCenter,
    kLowerRight,
};

// A run of the visible text in one colour: bytes [begin, end) of RichText::plain.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    Color color;
};

// A label's text without its tags, and the colour of every part of it: the spans cover the
// plain text in order, untagged parts in the label's own colour.
struct RichText {
    std::string plain;
    std::vector<TextSpan> spans;
};

// Tag colours keep their own alpha times the label's, so a fading label fades its tags too.
RichText ParseRichText(const std::string& text, const Color& base);

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let presses through to what they sit on

    const std::string& text() const { return text_; }
    // A copy into the text's own room: setting the same label again each time allocates nothing.
    void SetText(const std::string& text) { text_ = text; }
    void SetText(std::string&& text) { text_ = std::move(text); }

    float fontSize = 40.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::kMiddleCenter;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width
    // Drawn round the glyphs when not clear, so a label over the 3D scene reads on anything.
    Color outline = Color::Clear();
    // The outline's width for a font size, in reference pixels.
    static float OutlineWidth(float fontSize) { return std::max(2.0f, fontSize * 0.06f); }

    // Approximate size of the visible text (tags left out) on one line per '\n' (no wrapping),
    // in reference pixels.
    // Bold runs wider (DejaVu Sans Bold's digits are about 0.7 of the size).
    Vec2 PreferredSize() const {
        Vec2 size = MeasureApprox(text_, fontSize);
        if (bold) size.x *= kBoldWidthFactor;
        return size;
    }
    static Vec2 MeasureApprox(const std::string& text, float fontSize);
    static constexpr float kAdvancePerSize = 0.55f;  // character advance / font size
    static constexpr float kLineHeightPerSize = 1.2f;
    static constexpr float kBoldWidthFactor = 1.27f;

private:
    std::string text_;
};

}  // namespace engine
