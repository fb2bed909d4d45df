/*
 * Stores the points of a line and answers what its position, width and colour are for drawing.
 * Point access is by checked index, while width and colour are sampled by a fraction t that is
 * clamped to 0..1.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

ActiveSet<LineRenderer>& LineRenderer::Registry() {
    static ActiveSet<LineRenderer> set;
    return set;
}

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points, and shrinking drops them from the end.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3{0.0f});
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    // Writing past the end does not grow the line; SetPositionCount has to come first.
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3{0.0f};
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    for (const Vec3& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

float LineRenderer::WidthAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return startWidth + (endWidth - startWidth) * t;
}

Color LineRenderer::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (colorKeys.empty()) return Lerp(startColor, endColor, t);
    // The keys are public and may be in any order, so a copy is sorted on every call. The stable
    // sort keeps keys with equal times in their given order.
    std::vector<ColorKey> keys = colorKeys;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t ends the blend. For keys at 0.2 and 0.6, t = 0.3 gives u =
        // 0.1 / 0.4 = 0.25.
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return Lerp(keys[i - 1].color, keys[i].color, u);
        }
    }
    return keys.back().color;
}

}  // namespace engine
