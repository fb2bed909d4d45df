#pragma once
// TrailRenderer: a line that follows its object, leaving a point wherever the object has moved
// `minVertexDistance` since the last one and dropping points older than `time` seconds.
#include <vector>

#include "engine/render/line_renderer.h"

namespace engine {

class TrailRenderer : public LineRenderer {
public:
    float time = 0.25f;  // seconds a point lives
    float minVertexDistance = 0.05f;

    // Forgets every point, so a reused object does not draw a streak from where it was.
    void Clear();
    void LateUpdate() override;

private:
    std::vector<double> born_;  // when each point was left, in game time
};

}  // namespace engine
