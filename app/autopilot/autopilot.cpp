#include "app/autopilot/autopilot.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/navigation.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/joystick.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {

// Candidate spots for the finger, low on the screen first, where the floor around the cook
// shows and panels rarely reach.
constexpr Vec2 kFingerSpots[] = {
    {540.0f, 1450.0f}, {540.0f, 1700.0f}, {220.0f, 1700.0f}, {860.0f, 1700.0f},
    {540.0f, 1180.0f}, {220.0f, 1250.0f}, {860.0f, 1250.0f},
};

// The patrol grid: every few metres over the floor's extent, kept where the mesh is.
constexpr float kPatrolStep = 4.0f;
constexpr float kPatrolExtent = 24.0f;
constexpr float kOnMesh = 0.5f;

}  // namespace

Vec2 Autopilot::FreeSpot() {
    for (const Vec2& spot : kFingerSpots) {
        if (!engine::Interface::RaycastAt(spot)) return spot;
    }
    return kFingerSpots[0];
}

void Autopilot::RefreshPatrol() {
    auto* navigation = engine::NavigationSystem::Active();
    if (!navigation || !navigation->HasMesh() || navigation->meshVersion() == patrol_mesh_) return;
    patrol_mesh_ = navigation->meshVersion();
    std::vector<Vec3> points;
    for (float z = -kPatrolExtent; z <= kPatrolExtent; z += kPatrolStep) {
        for (float x = -kPatrolExtent; x <= kPatrolExtent; x += kPatrolStep) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::SamplePosition(Vec3{x, 0.0f, z}, hit, kOnMesh)) {
                points.push_back(Vec3{hit.position.x, 0.0f, hit.position.z});
            }
        }
    }
    plan_.SetPatrol(std::move(points));
}

void Autopilot::Poll(double time, std::vector<engine::InputEvent>& events) {
    RefreshPatrol();
    const Sight sight = eye_.Look(time);
    const Action action = plan_.Next(sight);
    if (std::getenv("KAIYO_AP_DEBUG") && static_cast<int>(time * 60) % 60 == 0) {
        char line[512];
        std::snprintf(
            line, sizeof line,
            "dbg t=%.1f player=%s (%.2f,%.2f) money=%lld carried=%d full=%d prompt=%d task=%s "
            "act=%d target=(%.2f,%.2f) sites=%zu kitchens=%zu orders=%zu menu=%zu upg=%zu dlg=%zu",
            time, sight.player ? "y" : "n", sight.player ? sight.player->x : 0.f,
            sight.player ? sight.player->z : 0.f, sight.money.value_or(-1), sight.carried,
            sight.handsFull, sight.startPrompt, Plan::TaskName(plan_.task()),
            static_cast<int>(action.kind), action.target.x, action.target.z, sight.sites.size(),
            sight.kitchens.size(), sight.orders.size(), sight.recipeButtons.size(),
            sight.upgradeButtons.size(), sight.dialogButtons.size());
        engine::Log::Info(line);
        if (auto* j = engine::GameObject::FindObjectOfType<engine::Joystick>()) {
            std::snprintf(line, sizeof line, "  joy %.2f %.2f drag=%d en=%d", j->Horizontal(),
                          j->Vertical(), j->isDragging(), j->enabled());
            engine::Log::Info(line);
        }
        for (const auto& s : sight.sites) {
            std::snprintf(line, sizeof line, "  site %s %s (%.2f,%.2f) price=%lld", s.name.c_str(),
                          s.title.c_str(), s.spot.x, s.spot.z, s.price.value_or(-1));
            engine::Log::Info(line);
        }
        for (const auto& k : sight.kitchens) {
            std::snprintf(line, sizeof line,
                          "  kitchen (%.2f,%.2f) cooking=%d dishes=%d in=%d out=%d", k.spot.x,
                          k.spot.z, k.cooking, k.dishes, k.inputZone, k.outputZone);
            engine::Log::Info(line);
        }
        for (const auto& b : sight.recipeButtons) {
            std::snprintf(line, sizeof line, "  recipe (%.0f,%.0f) ready=%d %s", b.centre.x,
                          b.centre.y, b.ready, b.label.c_str());
            engine::Log::Info(line);
        }
        for (const auto& b : sight.dialogButtons) {
            std::snprintf(line, sizeof line, "  dialog (%.0f,%.0f) ready=%d %s", b.centre.x,
                          b.centre.y, b.ready, b.label.c_str());
            engine::Log::Info(line);
        }
    }
    if (plan_.task() != logged_task_) {
        logged_task_ = plan_.task();
        engine::Log::Info(std::string("autopilot: ") + Plan::TaskName(logged_task_));
    }
    switch (action.kind) {
        case Action::Kind::kTap:
            walker_.Stop();
            hand_.Tap(action.point);
            break;
        case Action::Kind::kAidClick:
            walker_.Stop();
            hand_.SecondaryClick(FreeSpot());
            break;
        case Action::Kind::kWalk:
            if (sight.player) {
                if (!hand_.dragging()) hand_.SetAnchor(FreeSpot());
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
