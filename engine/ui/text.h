#pragma once
// Text: a label drawn in its rectangle. The window draws it with DejaVu Sans; headless layout
// measures it approximately (a fixed advance per character for the font size).
#include <string>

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

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let presses through to what they sit on

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 40.0f;  // reference pixels
    TextAlignment alignment = TextAlignment::kMiddleCenter;
    bool bold = false;
    bool wrap = true;  // break lines at the rectangle's width

    // Approximate size of the text on one line per '\n' (no wrapping), in reference pixels.
    Vec2 PreferredSize() const { return MeasureApprox(text_, fontSize); }
    static Vec2 MeasureApprox(const std::string& text, float fontSize);
    static constexpr float kAdvancePerSize = 0.55f;  // character advance / font size
    static constexpr float kLineHeightPerSize = 1.2f;

private:
    std::string text_;
};

}  // namespace engine
