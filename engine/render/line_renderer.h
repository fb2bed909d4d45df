#pragma once
// LineRenderer: a strip through points, drawn as a camera-facing ribbon whose width and colour
// run from the first point (t = 0) to the last (t = 1).
#include <vector>

#include "engine/render/active_set.h"
#include "engine/render/renderer.h"

namespace engine {

struct ColorKey {
    float time = 0.0f;  // 0..1 along the line
    Color color;
};

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points start at the origin; negative counts as 0
    void SetPosition(int index, const Vec3& position);  // ignored out of range
    Vec3 GetPosition(int index) const;                  // origin out of range
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }
    // Positions in world space (transformed by the object when not in world space).
    std::vector<Vec3> WorldPositions() const;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // Colour along the line: the keys, sorted by time, blended linearly; the nearest key holds
    // before the first and after the last. With no keys, startColor to endColor.
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::vector<ColorKey> colorKeys;

    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    static const std::vector<LineRenderer*>& Visible() { return Registry().items(); }
    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<LineRenderer>;
    static ActiveSet<LineRenderer>& Registry();
    std::vector<Vec3> positions_;
    std::size_t active_slot_ = ActiveSet<LineRenderer>::kNone;
};

}  // namespace engine
