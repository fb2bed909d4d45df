#pragma once
// FishCaughtItemOnDiveLog: one line of the dive log's catch list: the kind at its place in the
// saved catch list, its picture, its name and how many were caught.
#include <memory>

#include "game/diving/fish_data.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class FishCaughtItemOnDiveLog : public UnderwaterGameBehavior {
public:
    int index = 0;
    FishType fishType = FishType::Blue_Tang;
    std::shared_ptr<const FishDataPredefinedSO> fishData;
    engine::Image* icon = nullptr;
    engine::Text* textCount = nullptr;
    engine::Text* textFishName = nullptr;
    float count = 0.0f;

    void UpdateUI(const GameplayData& gameplayData);
};

}  // namespace game
