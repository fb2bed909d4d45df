#pragma once
// TransitionsMaster: the registry through which dive components find the diver's parts and the
// scene's reference poses instead of searching the scene. One per level scene.
//
// On a keyboard, T adds 1000 dollars (a development aid; touch devices never reach it).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class PlayerUnderwaterMover;
class PlayerStates;
class HarpoonFishCollector;
class HarpoonFishSearcher;
class PlayerBagCapacityController;
class PlayerOxyzenCylinderController;
class PlayerUnderwaterParticlesController;
class PlayerSuitController;
class HarpoonController;

class TransitionsMaster : public engine::Component {
public:
    static inline engine::Ref<TransitionsMaster> instance;  // set at activation

    // The diver's components.
    engine::Ref<PlayerUnderwaterMover> playerUnderwaterMover;
    engine::Ref<PlayerStates> playerStates;
    engine::Ref<HarpoonFishCollector> harpoonFishCollector;
    engine::Ref<HarpoonFishSearcher> harpoonFishSearcher;
    engine::Ref<PlayerBagCapacityController> playerBagCapacityController;
    engine::Ref<PlayerOxyzenCylinderController> playerOxyzenCylinderController;
    engine::Ref<PlayerUnderwaterParticlesController> playerParticles;
    engine::Ref<PlayerSuitController> playerSuitController;
    engine::Ref<HarpoonController> harpoonController;
    // The water surface: its world height is the highest point fish may reach.
    engine::Transform* waterPlaneTransform = nullptr;
    // The diver's pose on the boat and at the start of fishing.
    engine::Transform* playerTransformRefOnBoat = nullptr;
    engine::Transform* playerTransformRefUnderwater = nullptr;
    // Camera poses of the upgrade screen, the fishing and the dive log.
    engine::Transform* camPointUpgradePoint = nullptr;
    engine::Transform* camPointFishing = nullptr;
    engine::Transform* camPointDiveLog = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace game
