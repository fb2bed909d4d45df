#pragma once
// Walker: how to hold the stick to get the cook somewhere. It plans a walk around the counters
// and tables on the floor's walk mesh (as a person sees where one can go), follows its corners,
// slows down on the last metre so the cook stops on the spot, and sidesteps when it bumps into
// something.
//
// The stick is not turned with the camera: pushing it up walks the cook up the screen, which
// is the floor's +z; right is +x.
#include <vector>

#include "engine/core/math.h"

namespace app {

class Walker {
public:
    // The stick to hold now (x right, y up the screen; length at most 1) to walk from `from` to
    // `to`; zero when there.
    engine::Vec2 Stick(const engine::Vec3& from, const engine::Vec3& to, double time);
    // Forgets the planned walk.
    void Stop();

private:
    void Replan(const engine::Vec3& from, const engine::Vec3& to, double time);

    std::vector<engine::Vec3> corners_;  // still ahead, the goal last
    engine::Vec3 goal_{0.0f};
    bool planned_ = false;
    double planned_at_ = 0.0;
    engine::Vec3 last_from_{0.0f};
    double last_moved_ = 0.0;
    double sidestep_until_ = -1.0;
    float sidestep_sign_ = 1.0f;
};

}  // namespace app
