/*
 * Answers two separate questions about the aim. FixedUpdate sweeps a sphere along the controller's
 * aim line while the finger is held, and records the fish it meets as the target for the throw.
 * Update prunes the list of nearby fish and tests whether one of them lies within an angle of the
 * aim. The aim line, range and diver all come from the HarpoonController, with harmless defaults
 * when there is none.
 */
#include "game/diving/harpoon_fish_searcher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/player_states.h"

namespace game {

void HarpoonFishSearcher::Awake() {
    UnderwaterGameBehavior::Awake();
    harpoonController = GetComponent<HarpoonController>();
}

engine::Vec3 HarpoonFishSearcher::lineFrom() const {
    return harpoonController ? harpoonController->lineFrom : transform().position();
}
engine::Vec3 HarpoonFishSearcher::lineTo() const {
    return harpoonController ? harpoonController->lineTo : transform().position();
}
float HarpoonFishSearcher::range() const {
    return harpoonController ? harpoonController->range() : 0.0f;
}
PlayerStates* HarpoonFishSearcher::playerStates() const {
    return harpoonController ? harpoonController->playerStates.Get() : nullptr;
}

void HarpoonFishSearcher::AddFishToFishesAroundList(FishObj* f) {
    if (!f) return;
    const auto same = [f](const engine::Ref<FishObj>& r) { return r.Get() == f; };
    if (std::none_of(fishesAroundmeList.begin(), fishesAroundmeList.end(), same)) {
        fishesAroundmeList.push_back(f);
    }
}

void HarpoonFishSearcher::ForgetTarget() {
    isHittingAFish = false;
    fishTargetted = nullptr;
}

bool HarpoonFishSearcher::Searching() const {
    const PlayerStates* diver = playerStates();
    // Only while fishing: a touch during the surfacing fade aims at nothing.
    return diver && diver->playerUnderwaterStateCurrent == PlayerUnderwaterStates::Swimming &&
           currentUnderwaterGameState == UnderwaterGameStates::FishingStatrtedState &&
           engine::Input::GetMouseButton(0);
}

void HarpoonFishSearcher::FixedUpdate() {
    // The last result is left standing when the search stops: PlayerStates::Update still reads
    // isHittingAFish after the finger lifts, and the collector still needs fishTargetted during
    // the throw. Clearing them here would lose the fish.
    if (!Searching()) {
        if (viewConeObj) viewConeObj->gameObject().SetActive(false);
        return;
    }
    const engine::Vec3 from = lineFrom();
    const engine::Vec3 along = lineTo() - from;
    engine::RaycastHit hit;
    FishObj* fish = nullptr;
    if (glm::length(along) > 1e-5f &&
        engine::Physics::SphereCast(from, kSearchSphereRadius, along, hit, range(), layerMask)) {
        if (engine::Transform* t = hit.transform())
            fish = t->gameObject().GetComponentInParent<FishObj>();
    }
    isHittingAFish = fish != nullptr;
    fishTargetted = fish;
    if (fish) hitPoint = hit.point;
    if (viewConeObj) {
        viewConeObj->SetPosition(from);
        if (glm::length(along) > 1e-5f) {
            // The up hint lies on Z because a Y hint would be parallel to an aim pointing straight
            // up or down, which leaves the roll undefined.
            viewConeObj->SetRotation(engine::LookRotation(along, engine::Vec3{0.0f, 0.0f, -1.0f}));
        }
        viewConeObj->SetLocalScale(engine::Vec3{range()});
        viewConeObj->gameObject().SetActive(true);
    }
}

void HarpoonFishSearcher::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    const engine::Vec3 self = transform().position();
    // A fish dropped here returns only through AddFishToFishesAroundList. The pruning also removes
    // null references, which is why the loop below uses its entries unchecked.
    std::erase_if(fishesAroundmeList, [&](const engine::Ref<FishObj>& r) {
        const FishObj* f = r.Get();
        return !f || !f->gameObject().activeInHierarchy() ||
               glm::length(f->transform().position() - self) > searchRadius;
    });
    isFishInsideCone = false;
    const engine::Vec3 aim = lineTo() - self;
    if (glm::length(aim) <= 1e-5f) return;
    for (const auto& r : fishesAroundmeList) {
        const engine::Vec3 toFish = r->transform().position() - self;
        if (glm::length(toFish) <= 1e-5f) continue;
        const float cosine = glm::dot(glm::normalize(aim), glm::normalize(toFish));
        // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. With an
        // aim along (1, 0) and coneAngle 30, a fish at (2, 1) is about 26.6 degrees off and
        // counts, while one at (1, 1) is 45 degrees off and does not.
        if (glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))) < coneAngle) {
            isFishInsideCone = true;
            return;
        }
    }
}

}  // namespace game
