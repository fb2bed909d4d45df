/*
 * Builds a flock from a prefab, one fish per pose, and moves the leader to and fro along the path
 * points during play. Every member gets a link back to the flock, through which its FishAi finds
 * the leader and its mates. Entering the restaurant makes up for fish lost in the dive.
 */
#include "game/diving/fish_flock.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/diving/dive_math.h"
#include "game/diving/fish_obj.h"

namespace game {

void FishFlock::Awake() {
    UnderwaterGameBehavior::Awake();
    CreateFishesInitially();
}

FishObj* FishFlock::MakeFish(std::size_t pose) {
    // The content refuses a flock with fewer poses than fish; a flock made in code that does
    // so anyway makes the fish it has poses for.
    if (!fishPrefab || pose >= fishTransformReferences.size()) return nullptr;
    const engine::Transform* at = fishTransformReferences[pose];
    engine::GameObject* go =
        engine::Instantiate(*fishPrefab, at->position(), at->rotation(), &transform());
    return go ? go->GetComponent<FishObj>() : nullptr;
}

void FishFlock::AdoptMembers() {
    for (const auto& ref : fishObjsInsideList) {
        if (FishObj* fish = ref.Get()) fish->myFlock = this;
    }
}

void FishFlock::CreateFishesInitially() {
    fishObjsInsideList.clear();
    for (int i = 0; i < fishCount; ++i) {
        if (FishObj* fish = MakeFish(static_cast<std::size_t>(i)))
            fishObjsInsideList.push_back(fish);
    }
    AdoptMembers();
}

// Lost fish are dropped first, which closes the gaps, so survivors may take another pose. With
// fishCount 4 and the second fish gone, the three left move to poses 0, 1 and 2 and a new fish is
// made at pose 3. A full flock is left where it is.
void FishFlock::FillUpDeadFishes() {
    std::erase_if(fishObjsInsideList, [](const engine::Ref<FishObj>& f) { return !f; });
    if (static_cast<int>(fishObjsInsideList.size()) >= fishCount) return;
    for (int i = 0; i < fishCount; ++i) {
        const auto pose = static_cast<std::size_t>(i);
        if (pose < fishObjsInsideList.size()) {
            FishObj* fish = fishObjsInsideList[pose].Get();
            if (fish && pose < fishTransformReferences.size()) {
                fish->transform().SetPosition(fishTransformReferences[pose]->position());
                fish->transform().SetRotation(fishTransformReferences[pose]->rotation());
            }
        } else if (FishObj* fish = MakeFish(pose)) {
            fishObjsInsideList.push_back(fish);
        }
    }
    // New fish have no link yet; setting it again on the old ones changes nothing.
    AdoptMembers();
}

// The pointer is only compared, not followed.
void FishFlock::LetsForgetTheFish(FishObj* f) {
    std::erase_if(fishObjsInsideList, [f](const engine::Ref<FishObj>& r) { return r.Get() == f; });
}

void FishFlock::FollowPathCommuting() {
    if (pathPoints.empty() || !fishTargetToFollow) return;
    const int last = static_cast<int>(pathPoints.size()) - 1;
    // Keeps the lookup below in range if the index was set wrongly or the path became shorter.
    currentPathIndex = std::clamp(currentPathIndex, 0, last);
    const engine::Vec3 p = pathPoints[static_cast<std::size_t>(currentPathIndex)]->position();
    // The direction turns only at the ends: three points are visited as 0, 1, 2, 1, 0.
    if (glm::length(fishTargetToFollow->position() - p) < 0.1f) {
        if (currentPathIndex >= last) {
            reverseSign = -1;
        } else if (currentPathIndex <= 0) {
            reverseSign = 1;
        }
        previousPos = p;
        // A path of one point keeps the leader there.
        currentPathIndex = std::clamp(currentPathIndex + reverseSign, 0, last);
    }
    // Still aims at p, even when the index has just moved on; the leader sets off for the next
    // point in the following frame. The bounded step cannot overshoot.
    fishTargetToFollow->SetPosition(dive_math::MoveTowards(
        fishTargetToFollow->position(), p, engine::Time::DeltaTime() * movementSpeed));
}

void FishFlock::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    FollowPathCommuting();
}

void FishFlock::OnRestaurantEnter() {
    UnderwaterGameBehavior::OnRestaurantEnter();
    FillUpDeadFishes();
}

}  // namespace game
