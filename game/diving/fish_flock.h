#pragma once
// FishFlock: a school of one kind. It makes its fish at their spawn poses, runs an invisible
// leader back and forth along its path for them to follow, forgets a fish when it dies, and
// fills up again with new fish when the diver is back in the restaurant.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/diving/underwater_game_behavior.h"

namespace game {

class FishObj;

class FishFlock : public UnderwaterGameBehavior {
public:
    std::vector<engine::Transform*> fishTransformReferences;  // one spawn pose per fish
    const engine::Template* fishPrefab = nullptr;
    int fishCount = 0;
    std::vector<engine::Ref<FishObj>> fishObjsInsideList;  // the living members
    engine::Transform* fishTargetToFollow = nullptr;       // the leader
    std::vector<engine::Transform*> pathPoints;
    int currentPathIndex = 0;
    engine::Vec3 previousPos{0.0f};
    int reverseSign = 1;
    float movementSpeed = 1.0f;  // the leader's, units per second

    void CreateFishesInitially();
    // Survivors back on the first poses, new fish on the rest.
    void FillUpDeadFishes();
    void FollowPathCommuting();
    void LetsForgetTheFish(FishObj* f);

    void Awake() override;
    void Update() override;
    void OnRestaurantEnter() override;

private:
    FishObj* MakeFish(std::size_t pose);
    void AdoptMembers();
};

}  // namespace game
