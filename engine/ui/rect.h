#pragma once
// Rect: an axis-aligned rectangle given by its minimum corner and its size. On the screen
// (y down) the minimum corner is the top-left; in an element's local space (y up) it is the
// bottom-left.
#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    static Rect FromMinMax(const Vec2& mn, const Vec2& mx) {
        return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
