#include "app/autopilot/autopilot.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/ui/interface_system.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

// Candidate spots for the finger: low on the screen first, where the floor around the cook
// shows; high up when a panel fills the lower part.
constexpr Vec2 kFingerSpots[] = {
    {540.0f, 1450.0f}, {540.0f, 1700.0f}, {220.0f, 1700.0f}, {860.0f, 1700.0f},
    {540.0f, 1180.0f}, {220.0f, 1250.0f}, {860.0f, 1250.0f}, {540.0f, 600.0f},
    {220.0f, 450.0f},  {860.0f, 450.0f},  {540.0f, 330.0f},
};

// The patrol grid: every few metres over the floor's extent, kept where the mesh is.
constexpr float kPatrolStep = 4.0f;
constexpr float kPatrolExtent = 24.0f;
constexpr float kOnMesh = 0.5f;
// How long a press may go without the stick showing before the finger tries again.
constexpr double kPressAgainSeconds = 0.3;

}  // namespace

Vec2 Autopilot::FreeSpot() {
    // Nothing has changed since the look: its capture of the pointer targets answers.
    for (const Vec2& spot : kFingerSpots) {
        if (!eye_.HitAt(spot)) return spot;
    }
    return kFingerSpots[0];
}

void Autopilot::RefreshPatrol(const Vec3& cook) {
    auto* navigation = engine::NavigationSystem::Active();
    if (!navigation || !navigation->HasMesh() || navigation->meshVersion() == patrol_mesh_) return;
    patrol_mesh_ = navigation->meshVersion();
    // Only places the cook can walk to from where it stands.
    std::vector<Vec3> points;
    for (float z = -kPatrolExtent; z <= kPatrolExtent; z += kPatrolStep) {
        for (float x = -kPatrolExtent; x <= kPatrolExtent; x += kPatrolStep) {
            engine::NavMeshHit hit;
            engine::NavMeshPath path;
            if (engine::NavMesh::SamplePosition(Vec3{x, 0.0f, z}, hit, kOnMesh) &&
                engine::NavMesh::CalculatePath(cook, hit.position, path) &&
                path.status == engine::NavMeshPathStatus::kPathComplete) {
                points.push_back(Vec3{hit.position.x, 0.0f, hit.position.z});
            }
        }
    }
    plan_.SetPatrol(std::move(points));
}

void Autopilot::Poll(double time, std::vector<engine::InputEvent>& events) {
    const Sight& sight = eye_.Look(time);
    if (sight.player) RefreshPatrol(*sight.player);
    const Action action = plan_.Next(sight);
    if (plan_.task() != logged_task_) {
        logged_task_ = plan_.task();
        if (logged_task_ != Plan::TaskKind::kNone) {
            char line[128];
            std::snprintf(line, sizeof line, "autopilot: %s at (%.1f, %.1f)",
                          Plan::TaskName(logged_task_), plan_.taskSpot().x, plan_.taskSpot().z);
            engine::Log::Info(line);
        }
    }
    switch (action.kind) {
        case Action::Kind::kTap:
            walker_.Stop();
            hand_.Tap(action.point);
            break;
        case Action::Kind::kSwim:
            walker_.Stop();
            if (!hand_.dragging()) hand_.SetAnchor(action.point);
            hand_.Steer(action.stick);
            break;
        case Action::Kind::kWalk:
            if (sight.player) {
                // The stick went away under the finger (play paused a moment): press again.
                if (hand_.dragging() && !hand_.busy() && !sight.stickShown &&
                    time - last_press_ > kPressAgainSeconds) {
                    hand_.Release();
                }
                if (!hand_.dragging()) {
                    hand_.SetAnchor(FreeSpot());
                    last_press_ = time;
                }
                hand_.Steer(walker_.Stick(*sight.player, action.target, time));
            }
            break;
        case Action::Kind::kIdle:
            walker_.Stop();
            hand_.Release();
            break;
    }
    hand_.Emit(events);
}

}  // namespace app
