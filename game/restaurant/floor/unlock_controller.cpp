/*
 * Unlocks building sites, drives the navigation mesh from the game's lifecycle callbacks and runs
 * camera focuses one after another. Camera_Focus starts a focus or queues it; FocusOn aims the
 * follower and schedules EndFocus, which takes the next queued object or, with none left, sends
 * the camera home and unpauses. focusing_ stays true through that whole chain.
 */
#include "game/restaurant/floor/unlock_controller.h"

#include "engine/core/log.h"
#include "engine/core/storage.h"
#include "engine/nav/nav_mesh_surface.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/target_follower.h"

namespace game {

UnlockController* UnlockController::instance = nullptr;

void UnlockController::Awake() {
    ZorvikBehaviour::Awake();
    instance = this;
}

void UnlockController::OnDestroy() {
    // Another controller may have taken over instance in its own Awake; that one must stay
    // registered.
    if (instance == this) instance = nullptr;
    ZorvikBehaviour::OnDestroy();
}

void UnlockController::OnGameDataLoad() {
    ZorvikBehaviour::OnGameDataLoad();
    if (engine::Settings::HasKey(kFirstTimeOpeningCheck)) return;
    if (initialObjectBuilder) initialObjectBuilder->Unlock_This_Item();
    engine::Settings::SetInt(kFirstTimeOpeningCheck, 1);
}

void UnlockController::OnGameInitializing() {
    ZorvikBehaviour::OnGameInitializing();
    // The walk mesh is built a tile a frame while the start screen waits for the first tap.
    if (navMeshSurface) navMeshSurface->PrepareNavMesh();
}

void UnlockController::OnGameStart() {
    ZorvikBehaviour::OnGameStart();
    // Whole from the start: what the start screen did not build yet, and what changed since.
    if (navMeshSurface) navMeshSurface->FinishNavMesh();
}

void UnlockController::OnRestaurantObjectBuild(RestaurantObject* restaurantObject) {
    ZorvikBehaviour::OnRestaurantObjectBuild(restaurantObject);
    // Only the tiles round the new object are built again, over the next frames.
    if (navMeshSurface) navMeshSurface->UpdateNavMesh();
}

void UnlockController::OnCompleteABuilder(ObjectBuilder* objectBuilder) {
    ZorvikBehaviour::OnCompleteABuilder(objectBuilder);
    if (!objectBuilder) return;
    if (objectBuilder->nextObjectBuilder.empty()) {
        engine::Log::Error("No More Builder Found");
        return;
    }
    for (const engine::Ref<ObjectBuilder>& next : objectBuilder->nextObjectBuilder) {
        if (next) next->Unlock_This_Item();
    }
}

void UnlockController::Camera_Focus(engine::Transform* followObject) {
    if (!followObject || !gm || !gm->camTargetFollower) return;
    if (focusing_) {
        // Held as a Ref to the game object, so EndFocus can test it again when its turn comes.
        queued_.emplace_back(&followObject->gameObject());
        return;
    }
    focusing_ = true;
    // A settle still pending from a focus that ended less than a second ago would set
    // followSmoothness to 0 during this one.
    CancelInvoke("settle");
    gm->ChangeGameState(GameState::GAME_PLAY_PAUSED);
    TargetFollower& follower = *gm->camTargetFollower;
    // Read before FocusOn overwrites followTarget, and only at the start of a chain, so it never
    // holds a queued target.
    rememberedTarget_ = follower.followTarget ? &follower.followTarget->gameObject() : nullptr;
    FocusOn(followObject);
}

void UnlockController::FocusOn(engine::Transform* target) {
    TargetFollower& follower = *gm->camTargetFollower;
    follower.followSmoothness = 0.5f;
    follower.followTarget = target;
    Invoke("focus", kFocusSeconds, [this]() { EndFocus(); });
}

void UnlockController::EndFocus() {
    // Starts at most one live target per call and skips empty references. Three requests made
    // together therefore hold the pause for about 9 s, 3 s each.
    while (!queued_.empty()) {
        engine::Ref<engine::GameObject> next = queued_.front();
        queued_.pop_front();
        if (next) {
            FocusOn(&next->transform());
            return;
        }
    }
    focusing_ = false;
    TargetFollower& follower = *gm->camTargetFollower;
    // Back to the player, whatever the camera was following when the requests came in.
    engine::Transform* home = nullptr;
    if (gm->restaurantPlayer && gm->restaurantPlayer->cameraPoint) {
        home = gm->restaurantPlayer->cameraPoint;
    } else if (rememberedTarget_) {
        home = &rememberedTarget_->transform();
    }
    follower.followTarget = home;
    gm->ChangeGameState(GameState::GAME_PLAY_UNPAUSED);
    // The trip home is smoothed at 0.25 for one second, then settle drops it to 0.
    follower.followSmoothness = 0.25f;
    Invoke("settle", 1.0f, [this]() {
        if (gm && gm->camTargetFollower) gm->camTargetFollower->followSmoothness = 0.0f;
    });
}

}  // namespace game
