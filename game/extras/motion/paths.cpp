/*
 * Collects the way points once on activation and hands them to a looping tween, so moving the
 * children later does not change the collected route.
 */
#include "game/extras/motion/paths.h"

#include "engine/core/game_object.h"

namespace game {

void Paths::Awake() {
    waypoints.clear();
    if (!wayPointsHolder) return;
    for (const engine::Transform* child : wayPointsHolder->children()) {
        waypoints.push_back(child->position());
    }
}

void Paths::Start() {
    if (runOnStart) TravelPath(nullptr);
}

void Paths::TravelPath(std::function<void()> action) {
    if (!target || waypoints.empty()) return;
    engine::PathOptions options;
    options.type = pathType;
    options.closed = closePath;
    options.faceAlongPath = true;
    engine::Tween::Path(*target, waypoints, timeToTravel, options)
        .SetEase(engine::Ease::kLinear)
        .SetLoops(loopCount, loopType)
        .OnComplete([action = std::move(action)] {
            // Start passes no action, and calling an empty std::function would throw.
            if (action) action();
        });
}

}  // namespace game
