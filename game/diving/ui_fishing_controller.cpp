/*
 * Runs two independent parts of the fishing panel. Update polls the oxygen and bag controllers
 * through TransitionsMaster and writes their values to the gauges. The catch board is driven by
 * calls instead: FishCatchingFeedbackStart fills it and slides it in, and a timed call slides it
 * out. Both directions share SlideBoard, with the two positions swapped.
 */
#include "game/diving/ui_fishing_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/transitions_master.h"
#include "game/framework/number_text.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

void Ui_Fishing_Controller::Start() {
    UnderwaterGameBehavior::Start();
    if (fishCatchFeedbackHolder) fishCatchFeedbackHolder->SetAnchoredPosition(outPos);
}

void Ui_Fishing_Controller::Update() {
    // Outside the fishing state the gauges are left alone and keep the values last written.
    if (gameState != GameState::GAME_PLAY_STARTED ||
        currentUnderwaterGameState != UnderwaterGameStates::FishingStatrtedState) {
        return;
    }
    const TransitionsMaster* registry = TransitionsMaster::instance.Get();
    if (!registry) return;
    if (const PlayerOxyzenCylinderController* oxygen =
            registry->playerOxyzenCylinderController.Get()) {
        if (sliderOxyzen) sliderOxyzen->SetValue(oxygen->GetOxyzenPercentage());
        if (sliderDepth) sliderDepth->SetValue(oxygen->GetDepthPercentage());
        if (textDepth) {
            // Whole metres, rounded down: a depth of 12.8 reads "12m".
            textDepth->SetText(std::to_string(static_cast<int>(oxygen->playerCurrentDepth)) + "m");
        }
    }
    if (const PlayerBagCapacityController* bag = registry->playerBagCapacityController.Get()) {
        if (textCapacity) {
            textCapacity->SetText(ShortestText(bag->occupiedSpace) + "/" +
                                  ShortestText(bag->capacity()));
        }
    }
}

// The board is filled and its slide requested before the event goes out, so subscribers find the
// texts already set for this fish.
void Ui_Fishing_Controller::FishCatchingFeedbackStart(const FishDataLocal& f) {
    FishCatchingFeedbackIn(f);
    actionOnFishCaughtUpdate.Publish();
}

void Ui_Fishing_Controller::SlideBoard(engine::Vec2 from, engine::Vec2 to) {
    if (!fishCatchFeedbackHolder) return;
    engine::Ref<engine::RectTransform> board = fishCatchFeedbackHolder;
    // The board's own delayed event: a new slide replaces the one running.
    PellorExtensions::DelayedEventCallWithInitialAndRunningAct(
        &fishCatchFeedbackHolder->gameObject(), nullptr, kSlideSeconds, nullptr,
        PellorValueAction(this, [board, from, to](float p) {
            // The slide outlives this call, so each step looks the board up again and does nothing
            // once it is gone.
            if (engine::RectTransform* rt = board.Get()) {
                // The clamp keeps the board between its two ends. From x = -300 to x = 100, a
                // progress of 0.25 puts it at -200.
                rt->SetAnchoredPosition(from + (to - from) * std::clamp(p, 0.0f, 1.0f));
            }
        }));
}

void Ui_Fishing_Controller::FishCatchingFeedbackIn(const FishDataLocal& f) {
    if (textTitle) textTitle->SetText(FishTypeName(f.fishType));
    if (textWeight) textWeight->SetText(ShortestText(f.weight) + " kg");
    if (imageIcon) imageIcon->SetSprite(f.fishIcon);
    SlideBoard(outPos, inPos);
    // Counted from the start of the slide in: 0.5 s moving, 1 s at rest, then 0.5 s sliding out,
    // so the board is away after 2 s.
    Invoke("FishCatchingFeedbackOut", kBoardOutAfterSeconds, [this] { FishCatchingFeedbackOut(); });
}

void Ui_Fishing_Controller::FishCatchingFeedbackOut() {
    SlideBoard(inPos, outPos);
}

}  // namespace game
