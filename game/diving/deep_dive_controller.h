#pragma once
// Deep_Dive_Controller: the scene's lighting for a dive: the sun's light effects show only while
// a dive is on, and the fog is on only while the diver is in the water.
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Camera;
}

namespace game {

class Deep_Dive_Controller : public UnderwaterGameBehavior {
public:
    engine::GameObject* sunSine = nullptr;  // light effects of the dive
    engine::Camera* cam = nullptr;          // fetched at activation
    bool vevoDizoStarted = false;

    void Awake() override;
    void OnGameDataLoad() override;
    void OnVevoDizoEnter() override;
    void OnRestaurantEnter() override;
    void FunOnDivingUpgradeState() override;
    void FunOnTransitionFromDivingToFishingState() override;
    void FunOnDiveLogSate() override;

private:
    void ShowSun(bool shown);
    static void SetFog(bool on);
};

}  // namespace game
