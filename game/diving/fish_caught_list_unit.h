#pragma once
// FishCaughtListUnit: one entry of the fishing panel's catch row, showing the kind at its place
// in this dive's catch list; it slides in when that kind is first caught in the dive.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Ui_Fishing_Controller;

class FishCaughtListUnit : public UnderwaterGameBehavior {
public:
    static constexpr float kSlideSeconds = 0.5f;

    int index = 0;  // the place in the catch list it shows
    FishType fishType = FishType::Blue_Tang;
    std::shared_ptr<const FishDataPredefinedSO> fishData;
    engine::Image* icon = nullptr;
    engine::Text* textCount = nullptr;
    float count = 0.0f;
    bool isIn = false;
    engine::Vec2 inPos{0.0f};
    engine::Vec2 outPos{0.0f};
    engine::RectTransform* holder = nullptr;                   // the moving part
    engine::Ref<Ui_Fishing_Controller> ui_Fishing_Controller;  // taken at start

    void UpdateUI();
    void Reset();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FunOnDivingUpgradeState() override;
    void FunOnFishingStatrtedState() override;
    void FunOnDiveLogSate() override;

private:
    engine::EventToken caughtToken_ = 0;
};

}  // namespace game
