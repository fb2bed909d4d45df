/*
 * Turns a walk from one floor point to another into a stick direction for each frame. Stick plans
 * again when the goal shifts or the plan ages, drops the corners already passed and heads for the
 * next one. A timer then bends that heading sideways for a moment when the position stops
 * changing.
 */
#include "app/autopilot/walker.h"

#include <algorithm>

#include "engine/nav/navigation.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCornerReached = 0.25f;  // metres
constexpr float kSlowDownDistance = 1.0f;
constexpr float kSlowestPush = 0.2f;
constexpr double kReplanSeconds = 0.5;
constexpr float kGoalMoved = 0.2f;
constexpr double kStuckSeconds = 0.6;
constexpr double kSidestepSeconds = 0.4;
constexpr float kMovedEnough = 0.03f;

Vec2 Flat(const Vec3& v) {
    return Vec2{v.x, v.z};
}

}  // namespace

void Walker::Stop() {
    planned_ = false;
    corners_.clear();
}

void Walker::Replan(const Vec3& from, const Vec3& to, double time) {
    corners_.clear();
    engine::NavMeshPath path;
    if (engine::NavMesh::HasData() && engine::NavMesh::CalculatePath(from, to, path)) {
        // The first corner is the start itself and is dropped. Without a path the goal pushed
        // below is the only corner, so the cook heads straight for it.
        corners_.assign(path.corners.begin() + (path.corners.empty() ? 0 : 1), path.corners.end());
    }
    // The walk mesh keeps a margin off the counters; the spot itself may lie just past it.
    corners_.push_back(to);
    goal_ = to;
    planned_ = true;
    planned_at_ = time;
}

Vec2 Walker::Stick(const Vec3& from, const Vec3& to, double time) {
    if (!planned_ || glm::length(Flat(to - goal_)) > kGoalMoved ||
        time - planned_at_ > kReplanSeconds) {
        Replan(from, to, time);
    }
    // The last corner, the goal, is never erased, so front() below has something to read.
    while (corners_.size() > 1 && glm::length(Flat(corners_.front() - from)) < kCornerReached) {
        corners_.erase(corners_.begin());
    }
    const Vec2 ahead = Flat(corners_.front() - from);
    const float toGoal = glm::length(Flat(to - from));
    if (glm::length(ahead) < 1e-4f || toGoal < 1e-3f) return Vec2{0.0f};

    if (glm::length(Flat(from - last_from_)) > kMovedEnough) {
        last_from_ = from;
        last_moved_ = time;
    } else if (time - last_moved_ > kStuckSeconds && time >= sidestep_until_) {
        // Pushed against something: step sideways a moment, the other way next time.
        sidestep_until_ = time + kSidestepSeconds;
        sidestep_sign_ = -sidestep_sign_;
        last_moved_ = time;
    }
    Vec2 direction = glm::normalize(ahead);
    if (time < sidestep_until_) {
        // Heading up the screen, (0, 1), the first sidestep has sign -1 and gives (1, 0.3) before
        // normalizing: right and slightly ahead.
        direction =
            glm::normalize(Vec2{-direction.y, direction.x} * sidestep_sign_ + direction * 0.3f);
    }
    const float push = std::clamp(toGoal / kSlowDownDistance, kSlowestPush, 1.0f);
    return direction * push;
}

}  // namespace app
