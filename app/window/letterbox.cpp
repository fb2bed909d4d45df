/*
 * Finds the largest centred rectangle of the reference aspect inside a surface and converts points
 * between that surface and the reference frame. Fit makes the box, and the conversions must get
 * points of the same surface it was fitted to.
 */
#include "app/window/letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"

namespace app {

// A 1920 x 1080 surface is wider than the aspect of 0.5625, so the height stays 1080, the width
// 607.5 rounds to 608 and x is 656.
Letterbox Letterbox::Fit(int surfaceWidth, int surfaceHeight) {
    Letterbox box;
    // The box stays all zero here; Scale and ToReference check for that before they divide.
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return box;
    const float aspect = engine::kReferenceWidth / engine::kReferenceHeight;
    if (static_cast<float>(surfaceWidth) > static_cast<float>(surfaceHeight) * aspect) {
        box.height = surfaceHeight;
        box.width = std::max(1, static_cast<int>(std::lround(surfaceHeight * aspect)));
    } else {
        box.width = surfaceWidth;
        box.height = std::max(1, static_cast<int>(std::lround(surfaceWidth / aspect)));
    }
    box.x = (surfaceWidth - box.width) / 2;
    box.y = (surfaceHeight - box.height) / 2;
    return box;
}

float Letterbox::Scale() const {
    return width > 0 ? engine::kReferenceWidth / static_cast<float>(width) : 1.0f;
}

engine::Vec2 Letterbox::ToReference(engine::Vec2 p) const {
    if (width <= 0 || height <= 0) return engine::Vec2{0.0f};
    return {(p.x - static_cast<float>(x)) * engine::kReferenceWidth / static_cast<float>(width),
            (p.y - static_cast<float>(y)) * engine::kReferenceHeight / static_cast<float>(height)};
}

engine::Vec2 Letterbox::FromReference(engine::Vec2 r) const {
    return {static_cast<float>(x) + r.x * static_cast<float>(width) / engine::kReferenceWidth,
            static_cast<float>(y) + r.y * static_cast<float>(height) / engine::kReferenceHeight};
}

}  // namespace app
