/*
 * Plays the boat trips as two routines, Departure and Return, each a chain of tweens where the
 * next step waits for the last. Departure puts the player on the boat and stores the camera pose,
 * and Return puts that pose back before the boat sails in. In between, the player stays a child of
 * playerBoatPoint, until Boat_To_Restaurant_Transition_Done detaches it. Both routines stop early
 * when the player or a point they need is missing.
 */
#include "game/restaurant/floor/restaurant_boat_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/target_follower.h"

namespace game {

namespace {
constexpr float kTurnOntoBoat = 0.25f;
constexpr float kWalkOntoBoat = 1.0f;
constexpr float kSailOut = 1.5f;
constexpr float kSailIn = 1.0f;
constexpr float kWalkOntoJetty = 1.0f;

void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}

// Waits for a tween to end; a routine stops with its owner, so nothing runs for a boat that is
// gone.
engine::Until Finished(engine::TweenHandle tween) {
    // The handle is captured by value because the condition is still polled after this function
    // has returned.
    return engine::Until{[tween] { return !tween.IsActive(); }};
}
}  // namespace

void Restaurant_Boat_Controller::OnRestaurantEnter() {
    ZorvikBehaviour::OnRestaurantEnter();
    if (gm && gm->comingFromVevoDizo) gm->Go_BoatToRestaurant();
}

void Restaurant_Boat_Controller::OnReataurantToBoat() {
    ZorvikBehaviour::OnReataurantToBoat();
    StartRoutine(Departure());
}

void Restaurant_Boat_Controller::OnBoatToRestaurant() {
    ZorvikBehaviour::OnBoatToRestaurant();
    StartRoutine(Return());
}

engine::Routine Restaurant_Boat_Controller::Departure() {
    co_await engine::NextFrame{};
    Show(sailTrigger, false);
    Show(sailBlockage, false);
    RestaurantPlayer* player = gm ? gm->restaurantPlayer.Get() : nullptr;
    if (!player || !playerBoatPoint || !boatObject || !boatExitPoint) co_return;
    if (player->vfx) {
        // Not waited for: the turn takes 0.25 and runs alongside the walk of 1.0, so it is over
        // before the player is aboard.
        engine::Tween::Rotate(*player->vfx, playerBoatPoint->eulerAngles(), kTurnOntoBoat);
    }
    co_await Finished(
        engine::Tween::Move(player->transform(), playerBoatPoint->position(), kWalkOntoBoat)
            .SetEase(engine::Ease::kLinear));

    // From here the player moves with the boat, so the sailing tween needs to move only
    // boatObject.
    player->transform().SetParent(playerBoatPoint, true);
    if (gm->camTargetFollower) {
        // Following stops before the pose is read, so the camera stays behind while the boat
        // leaves and the stored pose is the one last seen on the jetty.
        gm->camTargetFollower->followEnable = false;
        gm->camTargetFollower->lookEnable = false;
    }
    if (engine::Camera* cam = engine::Camera::Main()) {
        cameraPosition = cam->transform().position();
        cameraRotation = cam->transform().eulerAngles();
    }
    co_await Finished(engine::Tween::Move(*boatObject, boatExitPoint->position(), kSailOut)
                          .SetEase(engine::Ease::kInCirc));

    if (player->vfx && playerRestaurantPoint) {
        // The player is turned to the landing direction already now, so Return only has to move
        // it.
        player->vfx->SetEulerAngles(playerRestaurantPoint->eulerAngles());
    }
    gm->TimeForTransitioningIntoVevoDizoState();
}

engine::Routine Restaurant_Boat_Controller::Return() {
    if (engine::Camera* cam = engine::Camera::Main()) {
        cam->transform().SetPosition(cameraPosition);
        cam->transform().SetEulerAngles(cameraRotation);
    }
    co_await engine::NextFrame{};
    RestaurantPlayer* player = gm ? gm->restaurantPlayer.Get() : nullptr;
    if (!player || !boatObject || !boatPreEnterPoint || !boatEnterPoint) co_return;
    boatObject->SetPosition(boatPreEnterPoint->position());
    boatObject->SetEulerAngles(boatPreEnterPoint->eulerAngles());
    // Turn and move both last kSailIn, so waiting for the move covers the turn as well.
    engine::Tween::Rotate(*boatObject, boatEnterPoint->eulerAngles(), kSailIn);
    co_await Finished(engine::Tween::Move(*boatObject, boatEnterPoint->position(), kSailIn)
                          .SetEase(engine::Ease::kOutQuad));

    gm->Set_Camera_Target(player->cameraPoint, nullptr);
    // Without a landing point the walk is skipped, but the player still gets control back below.
    if (playerRestaurantPoint) {
        co_await Finished(engine::Tween::Move(player->transform(),
                                              playerRestaurantPoint->position(), kWalkOntoJetty)
                              .SetEase(engine::Ease::kLinear));
    }
    player->Boat_To_Restaurant_Transition_Done();
    Show(sailBlockage, true);
    Show(sailTrigger, true);
}

}  // namespace game
