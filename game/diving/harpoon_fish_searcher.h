#pragma once
// HarpoonFishSearcher: finds the fish under the aim while the finger is held and the diver
// swims, and keeps the list of fish near the diver for the aim cone.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishObj;
class HarpoonController;
class PlayerStates;

class HarpoonFishSearcher : public UnderwaterGameBehavior {
public:
    static constexpr float kSearchSphereRadius = 2.0f;

    bool isHittingAFish = false;
    engine::Ref<FishObj> fishTargetted;  // found by the last search
    engine::Vec3 hitPoint{0.0f};
    engine::LayerMask layerMask = 0;
    engine::Ref<HarpoonController> harpoonController;  // fetched at activation
    std::vector<engine::Ref<FishObj>> fishesAroundmeList;
    bool isFishInsideCone = false;
    float searchRadius = 10.0f;
    float coneAngle = 30.0f;                   // half-angle, degrees
    engine::Transform* viewConeObj = nullptr;  // shown along the aim while searching

    engine::Vec3 lineFrom() const;
    engine::Vec3 lineTo() const;
    float range() const;
    PlayerStates* playerStates() const;

    void AddFishToFishesAroundList(FishObj* f);
    // Nothing under the aim and no target: a throw after this hits nothing it found before.
    void ForgetTarget();

    void Awake() override;
    // Whatever the game's state: a search while the finger is held.
    void FixedUpdate() override;
    // The fish around the diver and the aim cone.
    void Update() override;

private:
    bool Searching() const;
};

}  // namespace game
