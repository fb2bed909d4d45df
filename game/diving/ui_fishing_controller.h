#pragma once
// Ui_Fishing_Controller: the fishing panel. Its gauges follow the oxygen, the depth and the bag
// every frame of the fishing; a board slides in with each fish caught and out again 1.5 s later.
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Ui_Fishing_Controller : public UnderwaterGameBehavior {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kBoardOutAfterSeconds = 1.5f;

    engine::Slider* sliderOxyzen = nullptr;  // 0..100
    engine::Slider* sliderDepth = nullptr;   // 0..100
    engine::Text* textCapacity = nullptr;
    engine::Text* textDepth = nullptr;
    engine::Text* textTitle = nullptr;
    engine::Text* textWeight = nullptr;
    engine::Image* imageIcon = nullptr;
    engine::RectTransform* fishCatchFeedbackHolder = nullptr;  // the catch board
    engine::Vec2 outPos{0.0f};                                 // hidden
    engine::Vec2 inPos{0.0f};                                  // shown
    engine::Event<> actionOnFishCaughtUpdate;                  // after each catch

    void FishCatchingFeedbackStart(const FishDataLocal& f);
    void FishCatchingFeedbackIn(const FishDataLocal& f);
    void FishCatchingFeedbackOut();

    void Start() override;
    void Update() override;

private:
    void SlideBoard(engine::Vec2 from, engine::Vec2 to);
};

}  // namespace game
