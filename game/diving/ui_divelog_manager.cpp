/*
 * Fills the dive log when its state event arrives. The fish entries follow the save record's list,
 * while this dive's count and depth come from the collector and the oxygen controller, reached
 * through TransitionsMaster. The order matters: the old bests are written to the texts before the
 * record is raised, and the save comes last so that it holds the new bests.
 */
#include "game/diving/ui_divelog_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/diving/fish_caught_item_on_dive_log.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/transitions_master.h"

namespace game {

namespace {
void Say(engine::Text* text, int value) {
    if (text) text->SetText(std::to_string(value));
}
}  // namespace

int Ui_Divelog_Manager::maxDepthTraveled() const {
    return gameplayData ? gameplayData->underwaterPlayerData.maxDepthTraveled : 0;
}
int Ui_Divelog_Manager::maxFishCapturedCount() const {
    return gameplayData ? gameplayData->underwaterPlayerData.maxFishCapturedCount : 0;
}

void Ui_Divelog_Manager::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    EnableAndUpdateDiveLogUi();
}

// Without save data nothing changes, not even the tags. A second call for the same dive finds the
// bests already raised, so it shows them as the old ones and leaves both tags hidden.
void Ui_Divelog_Manager::EnableAndUpdateDiveLogUi() {
    if (!gameplayData) return;
    Player_Underwater_Data& diving = gameplayData->underwaterPlayerData;
    const std::size_t n = diving.totalFishCapturedList.size();
    for (std::size_t i = 0; i < fishCaughtListUnits.size(); ++i) {
        FishCaughtItemOnDiveLog* entry = fishCaughtListUnits[i].Get();
        if (!entry) continue;
        // With 3 fish and 5 entries, entries 0 to 2 are shown and filled and the other two hidden;
        // with 7 fish, all 5 are shown and no more are created.
        entry->gameObject().SetActive(i < n);
        if (i < n) entry->UpdateUI(*gameplayData);
    }
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    const HarpoonFishCollector* collector =
        registry ? registry->harpoonFishCollector.Get() : nullptr;
    const PlayerOxyzenCylinderController* oxygen =
        registry ? registry->playerOxyzenCylinderController.Get() : nullptr;
    currentFishCapturedCount =
        collector ? static_cast<int>(collector->fishesCollectedList.size()) : 0;
    // The cast drops the fraction: a depth of 23.9 counts as 23 and does not beat a saved 23.
    currentDepthTraveled = oxygen ? static_cast<int>(oxygen->maxDepthTravelledThisRun) : 0;
    // The bests as they stood before this dive, also beside a tag announcing a new one.
    Say(textCurrentFishCaptured, currentFishCapturedCount);
    Say(textMaxFishCaptured, diving.maxFishCapturedCount);
    Say(textCurrentDepthTraveled, currentDepthTraveled);
    Say(textMaxDepthTraveled, diving.maxDepthTraveled);
    if (bestMaxFishTag) bestMaxFishTag->SetActive(false);
    if (bestMaxDepthTag) bestMaxDepthTag->SetActive(false);
    // Strictly less, so equalling the best earns no tag. With 5 saved and 7 caught, the texts read
    // 7 and 5, the tag shows and the record becomes 7.
    isMaxFishCaught = diving.maxFishCapturedCount < currentFishCapturedCount;
    if (isMaxFishCaught) {
        if (bestMaxFishTag) bestMaxFishTag->SetActive(true);
        diving.maxFishCapturedCount = currentFishCapturedCount;
    }
    isbestDepth = diving.maxDepthTraveled < currentDepthTraveled;
    if (isbestDepth) {
        if (bestMaxDepthTag) bestMaxDepthTag->SetActive(true);
        diving.maxDepthTraveled = currentDepthTraveled;
    }
    SaveGame();
}

}  // namespace game
