#pragma once
// Autopilot: a player program, used by --autoplay. Each frame it looks at the screen (Eye),
// decides what to do (Plan), and does it with its finger (Walker and Hand): joystick drags,
// taps on buttons, the first tap, and the secondary button's fish aid. It is an InputSource,
// so the game gets its input exactly as it gets a person's. Everything it sees follows from
// the seed, so the same seed gives the same run, frame for frame.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autopilot/eye.h"
#include "app/autopilot/hand.h"
#include "app/autopilot/plan.h"
#include "app/autopilot/walker.h"
#include "engine/core/input.h"

namespace app {

class Autopilot : public engine::InputSource {
public:
    explicit Autopilot(PlanTuning tuning = {}) : plan_(tuning) {}
    void Poll(double time, std::vector<engine::InputEvent>& events) override;

    const Plan& plan() const { return plan_; }

private:
    // A point of the play area that no interface element covers, for drags and clicks.
    engine::Vec2 FreeSpot();
    // Spots on the walk mesh worth a look, refreshed when the mesh changes.
    void RefreshPatrol(const engine::Vec3& cook);

    Eye eye_;
    Plan plan_;
    Walker walker_;
    Hand hand_;
    std::uint64_t patrol_mesh_ = 0;
    double last_press_ = -1.0;
    Plan::TaskKind logged_task_ = Plan::TaskKind::kNone;
};

}  // namespace app
