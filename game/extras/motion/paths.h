#pragma once
// Paths: sends a transform round a closed path through the children of a way-point holder.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace game {

// Our path tween moves in full 3D.
enum class PathMode { Full3D };

class Paths : public engine::Behaviour {
public:
    bool runOnStart = false;
    engine::Transform* target = nullptr;
    int loopCount = -10;  // negative: until stopped
    engine::LoopType loopType = engine::LoopType::kRestart;
    PathMode pathMode = PathMode::Full3D;
    engine::PathType pathType = engine::PathType::kCatmullRom;
    bool closePath = true;
    float timeToTravel = 5.0f;
    engine::Transform* wayPointsHolder = nullptr;
    std::vector<engine::Vec3> waypoints;

    // Takes the holder's children's world positions, in child order.
    void Awake() override;
    void Start() override;

    // `action` runs when the tween completes (never, while it loops without end).
    void TravelPath(std::function<void()> action);
};

}  // namespace game
