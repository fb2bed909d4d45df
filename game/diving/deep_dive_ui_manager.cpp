/*
 * Steps a dive through its states and shows the panel that belongs to each. The Enter_ methods ask
 * underwaterGameManager for a state, and the FunOn handlers react to the new state by switching
 * panels. Transition states close all panels and last for a timer, whose callback requests the
 * next state: upgrade, fishing, dive log, then back to the restaurant.
 */
#include "game/diving/deep_dive_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/transitions_master.h"
#include "game/diving/underwater_game_manager.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

using S = UnderwaterGameStates;

// False means either that there is no manager or that it refused the change; callers treat both
// alike.
bool Deep_Dive_UI_Manager::Request(S state) {
    return underwaterGameManager && underwaterGameManager->ChangeUnderwaterGameState(state, 0.0f);
}

void Deep_Dive_UI_Manager::Enter_VevoDizo() {
    // The canvas comes on before the first request, so the panels are able to show once their
    // state arrives.
    if (deepCanvas) deepCanvas->SetActive(true);
    Enter_TransitionToUpgradeUI();
}

void Deep_Dive_UI_Manager::Enter_TransitionToUpgradeUI() {
    // The timer starts only after an accepted request, so a refused call can't queue another
    // Enter_UpgradeUI.
    if (!Request(S::TransitionFromRestaurantToDivingState)) return;
    Invoke("Enter_UpgradeUI", kToUpgradeSeconds, [this] { Enter_UpgradeUI(); });
}

void Deep_Dive_UI_Manager::Enter_UpgradeUI() {
    if (gm) gm->Enter_VevoDizo();
    Request(S::DivingUpgradeState);
}

// A second press before the state is taken schedules nothing more.
void Deep_Dive_UI_Manager::Enter_TransitionToFishing() {
    if (!Request(S::TransitionFromDivingToFishingState)) return;
    Invoke("Enter_Fishing", kToFishingSeconds, [this] { Enter_Fishing(); });
}

void Deep_Dive_UI_Manager::Enter_Fishing() {
    Request(S::FishingStatrtedState);
}

// The oxygen controller surfaces the diver as soon as he is free (not during a throw).
void Deep_Dive_UI_Manager::Enter_TransitionToDiveLog() {
    // No state is requested here: the oxygen controller decides when to surface. Without a master
    // or a controller the call does nothing.
    TransitionsMaster* master = TransitionsMaster::instance.Get();
    if (master && master->playerOxyzenCylinderController) {
        master->playerOxyzenCylinderController->InitiateTransitionToBoat();
    }
}

// Reached from the timer that FunOnTransitionFromFishingToDivingState starts.
void Deep_Dive_UI_Manager::Enter_DiveLog() {
    Request(S::DiveLogSate);
}

void Deep_Dive_UI_Manager::Enter_TransitionToRestaurant() {
    if (!Request(S::TransitionFromDivingToRestaurantState)) return;
    Invoke("Enter_Restaurant", kToRestaurantSeconds, [this] { Enter_Restaurant(); });
}

void Deep_Dive_UI_Manager::Enter_Restaurant() {
    if (gm) gm->Enter_Restaurant();
    // Ends the sequence; the handler for this state closes whatever panel is left.
    Request(S::UnderwaterNone);
}

// Shows one of the three panels and hides the others; null hides them all. Passing panelFishing
// also makes the restaurant's top bar fully transparent, and any other call brings it back to full
// alpha.
void Deep_Dive_UI_Manager::ShowOnly(engine::GameObject* panel) {
    for (engine::GameObject* p : {panelUpgrade, panelFishing, panelDivelog}) {
        if (p) p->SetActive(p == panel);
    }
    // The null test matters when panelFishing is unset: closing all panels would then compare null
    // with null and hide the top bar.
    const bool fishing = panel && panel == panelFishing;
    if (restaurantTopBar) restaurantTopBar->SetAlpha(fishing ? 0.0f : 1.0f);
}

void Deep_Dive_UI_Manager::OpenUpgradeUiPanel() {
    ShowOnly(panelUpgrade);
}

void Deep_Dive_UI_Manager::OpenFishingUiPanel() {
    ShowOnly(panelFishing);
}

void Deep_Dive_UI_Manager::OpenDiveLogUiPanel() {
    ShowOnly(panelDivelog);
}

void Deep_Dive_UI_Manager::CloseAllUnderwaterPanels() {
    ShowOnly(nullptr);
}

void Deep_Dive_UI_Manager::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    if (deepCanvas) deepCanvas->SetActive(false);
}

void Deep_Dive_UI_Manager::OnRestaurantEnter() {
    UnderwaterGameBehavior::OnRestaurantEnter();
    // Undoes the switch made in Enter_VevoDizo, so the dive's interface is off while the
    // restaurant is played.
    if (deepCanvas) deepCanvas->SetActive(false);
}

void Deep_Dive_UI_Manager::OnTimeForTransitioningIntoVevoDizoState() {
    UnderwaterGameBehavior::OnTimeForTransitioningIntoVevoDizoState();
    // This event is what starts the whole sequence.
    Enter_VevoDizo();
}

void Deep_Dive_UI_Manager::FunOnUnderwaterNone() {
    UnderwaterGameBehavior::FunOnUnderwaterNone();
    CloseAllUnderwaterPanels();
}

void Deep_Dive_UI_Manager::FunOnTransitionFromRestaurantToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromRestaurantToDivingState();
    CloseAllUnderwaterPanels();
}

void Deep_Dive_UI_Manager::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    OpenUpgradeUiPanel();
}

void Deep_Dive_UI_Manager::FunOnTransitionFromDivingToFishingState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToFishingState();
    CloseAllUnderwaterPanels();
}

void Deep_Dive_UI_Manager::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    OpenFishingUiPanel();
}

void Deep_Dive_UI_Manager::FunOnTransitionFromFishingToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromFishingToDivingState();
    CloseAllUnderwaterPanels();
    // The other timed steps start their timer beside their own request. This one starts when the
    // state arrives, so the dive log follows whichever code asked for the surfacing.
    Invoke("Enter_DiveLog", kToDiveLogSeconds, [this] { Enter_DiveLog(); });
}

void Deep_Dive_UI_Manager::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    OpenDiveLogUiPanel();
}

void Deep_Dive_UI_Manager::FunOnTransitionFromDivingToRestaurantState() {
    UnderwaterGameBehavior::FunOnTransitionFromDivingToRestaurantState();
    // Keeps the screen free of dive panels while the timer for Enter_Restaurant runs.
    CloseAllUnderwaterPanels();
}

}  // namespace game
