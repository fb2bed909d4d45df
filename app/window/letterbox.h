#pragma once
// The portrait 9:16 play area inside a window of any shape: the largest centred rectangle of the
// reference aspect, with bars on the long sides. Window and GL drawable sizes can differ (high
// density displays), so each is fitted on its own.
#include "engine/core/math.h"

namespace app {

struct Letterbox {
    // The play area in pixels of the surface it was fitted to, origin top-left.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static Letterbox Fit(int surfaceWidth, int surfaceHeight);

    // Reference frame units (1080 x 1920) per surface pixel.
    float Scale() const;
    engine::Vec2 ToReference(engine::Vec2 surfacePoint) const;
    engine::Vec2 FromReference(engine::Vec2 referencePoint) const;
    bool operator==(const Letterbox&) const = default;
};

}  // namespace app
