/*
 * Rebuilds the line on each late update: expired points leave the front, the object's current
 * position may join the back, and born_ stays index-matched with the points.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

void TrailRenderer::Clear() {
    SetPositions({});
    born_.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::TimeSinceStart();
    std::vector<Vec3> points = positions();
    // Points older than the trail's time fall off its tail.
    std::size_t stale = 0;
    while (stale < born_.size() && now - born_[stale] > time) ++stale;
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(stale));
    born_.erase(born_.begin(), born_.begin() + static_cast<std::ptrdiff_t>(stale));
    const Vec3 here = transform().position();
    // An object that stays within minVertexDistance adds no point until its trail has emptied,
    // which seeds a new one.
    if (points.empty() || glm::distance(points.back(), here) >= minVertexDistance) {
        points.push_back(here);
        born_.push_back(now);
    }
    useWorldSpace = true;
    SetPositions(std::move(points));
}

}  // namespace engine
