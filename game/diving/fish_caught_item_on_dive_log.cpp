/*
 * Fills one line of the dive log from the catch record at its index; with no record there, the
 * kind, picture and name stay as they were and the count already held is written again.
 */
#include "game/diving/fish_caught_item_on_dive_log.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/number_text.h"

namespace game {

void FishCaughtItemOnDiveLog::UpdateUI(const GameplayData& data) {
    if (const FishData* record = CaughtRecordAt(data, index)) {
        fishType = record->fishType;
        if (icon && fishData) {
            icon->SetSprite(fishData->Get_Fish_PreAssignedDataForThisType(fishType).fishIcon);
        }
        count = static_cast<float>(record->quantity);
        if (textFishName) textFishName->SetText(FishTypeName(fishType));
    }
    if (textCount) textCount->SetText("x" + ShortestText(count));
}

}  // namespace game
