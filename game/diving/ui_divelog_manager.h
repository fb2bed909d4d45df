#pragma once
// Ui_Divelog_Manager: the dive log on the boat: this dive's catch, its fish count and deepest
// depth beside the best ever, with a tag when this dive beat one; the new bests are saved.
#include <vector>

#include "engine/core/object.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class FishCaughtItemOnDiveLog;

class Ui_Divelog_Manager : public UnderwaterGameBehavior {
public:
    int currentFishCapturedCount = 0;
    int currentDepthTraveled = 0;
    engine::Text* textCurrentFishCaptured = nullptr;
    engine::Text* textMaxFishCaptured = nullptr;
    engine::Text* textCurrentDepthTraveled = nullptr;
    engine::Text* textMaxDepthTraveled = nullptr;
    engine::GameObject* bestMaxFishTag = nullptr;
    engine::GameObject* bestMaxDepthTag = nullptr;
    bool isbestDepth = false;
    bool isMaxFishCaught = false;
    std::vector<engine::Ref<FishCaughtItemOnDiveLog>> fishCaughtListUnits;

    // The saved bests.
    int maxDepthTraveled() const;
    int maxFishCapturedCount() const;

    void EnableAndUpdateDiveLogUi();

    void FunOnDiveLogSate() override;
};

}  // namespace game
