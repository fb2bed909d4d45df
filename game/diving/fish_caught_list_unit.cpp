/*
 * Shows one catch record in the fishing panel and refreshes whenever the panel announces a catch.
 * The first refresh with a positive count slides the holder from outPos to inPos, and isIn makes
 * later refreshes change only the contents. Enabling the unit and three phases of the dive put it
 * back outside, ready to slide in again.
 */
#include "game/diving/fish_caught_list_unit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/diving/ui_fishing_controller.h"
#include "game/diving/ui_reference_mater_underwater.h"
#include "game/framework/number_text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

void FishCaughtListUnit::Start() {
    UnderwaterGameBehavior::Start();
    if (const UiReferenceMaterUnderwater* registry = UiReferenceMaterUnderwater::instance.Get()) {
        ui_Fishing_Controller = registry->uiFishingController;
    }
    if (Ui_Fishing_Controller* panel = ui_Fishing_Controller.Get()) {
        caughtToken_ = panel->actionOnFishCaughtUpdate.Subscribe([this] { UpdateUI(); });
    }
    // Picks up what the catch list already holds, since the subscription reports only later
    // catches.
    UpdateUI();
}

void FishCaughtListUnit::OnDestroy() {
    if (Ui_Fishing_Controller* panel = ui_Fishing_Controller.Get()) {
        // The callback captures this unit, so it must not outlive it.
        panel->actionOnFishCaughtUpdate.Unsubscribe(caughtToken_);
    }
    UnderwaterGameBehavior::OnDestroy();
}

void FishCaughtListUnit::OnEnable() {
    UnderwaterGameBehavior::OnEnable();
    Reset();
}

void FishCaughtListUnit::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    Reset();
}
void FishCaughtListUnit::FunOnFishingStatrtedState() {
    UnderwaterGameBehavior::FunOnFishingStatrtedState();
    Reset();
}
void FishCaughtListUnit::FunOnDiveLogSate() {
    UnderwaterGameBehavior::FunOnDiveLogSate();
    Reset();
}

void FishCaughtListUnit::UpdateUI() {
    if (!gm || !gameplayData) return;
    if (const FishData* record = CaughtRecordAt(*gameplayData, index)) {
        fishType = record->fishType;
        if (icon && fishData) {
            icon->SetSprite(fishData->Get_Fish_PreAssignedDataForThisType(fishType).fishIcon);
        }
        count = static_cast<float>(record->quantity);
        if (count > 0.0f && !isIn && holder) {
            isIn = true;
            // The slide holds its own reference instead of the raw pointer, so a holder destroyed
            // midway is skipped rather than written to.
            engine::Ref<engine::RectTransform> moving = holder;
            const engine::Vec2 from = outPos;
            const engine::Vec2 to = inPos;
            PellorExtensions::DelayedEventCallWithInitialAndRunningAct(
                &holder->gameObject(), nullptr, kSlideSeconds, nullptr,
                PellorValueAction(this, [moving, from, to](float p) {
                    if (engine::RectTransform* rt = moving.Get()) {
                        // A linear blend: from y = -100 to y = 0, p = 0.25 gives -75. The clamp
                        // stops the holder at either end.
                        rt->SetAnchoredPosition(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
                    }
                }));
        }
    }
    if (textCount) textCount->SetText("x" + ShortestText(count));
}

// isIn has to be cleared together with the position; a unit moved out but still marked as in would
// never slide back.
void FishCaughtListUnit::Reset() {
    isIn = false;
    count = 0.0f;
    if (holder) holder->SetAnchoredPosition(outPos);
}

}  // namespace game
