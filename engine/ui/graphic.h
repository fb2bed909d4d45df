#pragma once
// Graphic: an interface element that draws (Image, Text). Its object needs a RectTransform
// (see CreateUiObject). Switching the behaviour off hides it and takes it out of hit testing.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    // The interface's kept lists hold an element's graphic (its images and texts too).
    static constexpr bool kKeptByWatchers = true;
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Whether the pointer can hit this element (and so be blocked by it).
    bool raycastTarget = true;

    // Multiplies the colour while drawing; set by Button for its press and disabled tints.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& t) { tint_ = t; }

    RectTransform* rectTransform() const;

protected:
    Graphic() = default;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace engine
