#pragma once
// Deep_Dive_UI_Manager: drives a dive from the boat's departure to the restaurant's return and
// switches the three dive panels: the gear upgrades on the boat, the fishing panel and the dive
// log. The operations without callers in code are the panels' buttons.
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class Deep_Dive_UI_Manager : public UnderwaterGameBehavior {
public:
    static constexpr float kToUpgradeSeconds = 0.5f;
    static constexpr float kToFishingSeconds = 3.0f;
    static constexpr float kToDiveLogSeconds = 0.5f;
    static constexpr float kToRestaurantSeconds = 0.5f;

    engine::GameObject* deepCanvas = nullptr;
    engine::GameObject* panelUpgrade = nullptr;
    engine::GameObject* panelFishing = nullptr;
    engine::GameObject* panelDivelog = nullptr;
    // The restaurant's top bar (the money counter): see-through while fishing, where the gauges
    // sit, and shown again on the boat, where the gear is bought with it. It stays active, so
    // the payments that come in meanwhile keep counting up on it.
    engine::CanvasGroup* restaurantTopBar = nullptr;

    void Enter_VevoDizo();
    void Enter_TransitionToUpgradeUI();
    void Enter_UpgradeUI();
    void Enter_TransitionToFishing();  // the dive button
    void Enter_Fishing();
    void Enter_TransitionToDiveLog();  // the surface button
    void Enter_DiveLog();
    void Enter_TransitionToRestaurant();  // the dive log's button
    void Enter_Restaurant();
    void OpenUpgradeUiPanel();
    void OpenFishingUiPanel();
    void OpenDiveLogUiPanel();
    void CloseAllUnderwaterPanels();

    void OnGameDataLoad() override;
    void OnRestaurantEnter() override;
    void OnTimeForTransitioningIntoVevoDizoState() override;
    void FunOnUnderwaterNone() override;
    void FunOnTransitionFromRestaurantToDivingState() override;
    void FunOnDivingUpgradeState() override;
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnFishingStatrtedState() override;
    void FunOnTransitionFromFishingToDivingState() override;
    void FunOnDiveLogSate() override;
    void FunOnTransitionFromDivingToRestaurantState() override;

private:
    // Asks the dive hub for a state at once; false when the hub will not take it.
    bool Request(UnderwaterGameStates state);
    void ShowOnly(engine::GameObject* panel);
};

}  // namespace game
