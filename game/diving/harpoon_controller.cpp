/*
 * Aims, throws and draws the harpoon. Update refreshes the aim line every frame of started
 * gameplay, starts a throw when the button is released, then draws the lines and moves the head to
 * hookPoint. A throw runs through delayed events: Throw, HarpoonHoockedStateCall,
 * HarpoonReleaseStateCall, then back to IdleSwimming. lineFrom is the harpoon's end of the line
 * and hookPointRef the far end; the phases move hookPoint between them.
 */
#include "game/diving/harpoon_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/diving/fish_obj.h"
#include "game/diving/harpoon_fish_collector.h"
#include "game/diving/harpoon_fish_searcher.h"
#include "game/diving/player_states.h"
#include "game/ui_effects/pellor_extensions.h"

namespace game {

namespace {
// Phase lengths in seconds. A throw at a hit fish lasts 0.1 + 1.0 + 0.25 = 1.35 s, one at the cone
// 0.25 + 0.5 + 0.25 = 1.0 s.
constexpr float kHitFlight = 0.1f;
constexpr float kHitHold = 1.0f;
constexpr float kConeFlight = 0.25f;
constexpr float kConeHold = 0.5f;
constexpr float kRetrieve = 0.25f;

engine::Vec3 Flat(engine::Vec3 v) {
    v.z = 0.0f;
    return v;
}

void Show(const engine::Ref<engine::LineRenderer>& line, bool shown) {
    if (engine::LineRenderer* l = line.Get()) l->SetEnabled(shown);
}
}  // namespace

void HarpoonController::Awake() {
    UnderwaterGameBehavior::Awake();
    harpoonFishSearcher = GetComponent<HarpoonFishSearcher>();
}

HarpoonFishCollector* HarpoonController::harpoonFishCollector() const {
    return GetComponent<HarpoonFishCollector>();
}
bool HarpoonController::isHittingAFish() const {
    return harpoonFishSearcher && harpoonFishSearcher->isHittingAFish;
}
bool HarpoonController::isFishInsideCone() const {
    return harpoonFishSearcher && harpoonFishSearcher->isFishInsideCone;
}

// The level is brought into the table first: a saved 0 reads slot 1 and a saved 14 reads slot 10.
// The save gets the short copy, while harpoon_Data_Local keeps the full record with the range.
// Loading the game passes through here too, so it also saves.
void HarpoonController::SetDataAccordingToUpgradedLevel(int level) {
    if (!harpoonPreDefinedData || !gameplayData) return;
    const Harpoon_Data_Local record =
        harpoonPreDefinedData->GetHarpoonPreAssignedDataForLevel(LevelWithinTable(level));
    gameplayData->underwaterPlayerData.harpoonData = record.ExtractHarpoonData();
    harpoon_Data = gameplayData->underwaterPlayerData.harpoonData;
    harpoon_Data_Local = record;
    SaveGame();
}

void HarpoonController::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    if (gameplayData)
        SetDataAccordingToUpgradedLevel(gameplayData->underwaterPlayerData.harpoonData.level);
}

// Flattening shortens a line that points partly along z, so the direction is normalised and
// stretched to the full range again. With a range of 10 and a forward of (0.6, 0, 0.8), the flat
// end is 6 away and lineTo is put 10 away. A tip pointing straight along z leaves lineTo at
// lineFrom.
void HarpoonController::UpdateAimLine() {
    if (!harpoonTipRef) return;
    lineFrom = Flat(harpoonTipRef->position());
    const engine::Vec3 end = Flat(harpoonTipRef->position() + harpoonTipRef->forward() * range());
    const engine::Vec3 d = end - lineFrom;
    const float length = glm::length(d);
    lineTo = lineFrom + (length > 1e-5f ? d / length : engine::Vec3{0.0f}) * range();
}

// Sets the far end for a new throw: the targeted fish, or the end of the aim line when there is
// none.
void HarpoonController::UpdateHookRef() {
    const FishObj* target =
        harpoonFishSearcher ? harpoonFishSearcher->fishTargetted.Get() : nullptr;
    hookPointRef = target ? target->transform().position() : lineTo;
}

// Follows the fish while it is hooked. If the target is gone, the last hookPointRef stays, rather
// than falling back to lineTo as UpdateHookRef does.
void HarpoonController::UpdateHookPoint() {
    if (const FishObj* target =
            harpoonFishSearcher ? harpoonFishSearcher->fishTargetted.Get() : nullptr) {
        hookPointRef = target->transform().position();
    }
    hookPoint = hookPointRef;
}

// Both ends are put on the tip, so the line has no length and keeps no trace of the last throw.
void HarpoonController::UpdateHookPointToHarpoonBase() {
    hookPoint = lineFrom;
    if (engine::LineRenderer* l = lineRendererHoocked.Get()) {
        l->SetPositionCount(2);
        l->SetPosition(0, lineFrom);
        l->SetPosition(1, lineFrom);
    }
}

// lineFrom is refreshed by Update, so the near end follows the diver during the flight, while
// hookPointRef stays where the throw set it.
void HarpoonController::HarpoonTrowAnimation(float f) {
    hookPoint = lineFrom + (hookPointRef - lineFrom) * std::clamp(f, 0.0f, 1.0f);
}

// Starts from hookPointRef, which the hooked phase last moved, so the retrieve begins where the
// fish was held.
void HarpoonController::HarpoonTrowAnimationReverse(float f) {
    hookPoint = hookPointRef + (lineFrom - hookPointRef) * std::clamp(f, 0.0f, 1.0f);
}

// The phases run as delayed events on the harpoon's own object, which stays active for the
// whole throw, so the chain always comes back to IdleSwimming.
void HarpoonController::Throw(float flightSeconds, float holdSeconds) {
    // Fixes the aim before the flight begins; it is not renewed until the hooked state, so the
    // head flies to where the fish was at release.
    UpdateHookRef();
    if (playerStates) playerStates->ChangeStateTo(PlayerUnderwaterStates::HarpoonThrow);
    if (engine::AudioSource* sound = throwSound.Get()) sound->Play();
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this, [this, holdSeconds] { HarpoonHoockedStateCall(holdSeconds); }),
        flightSeconds, nullptr,
        PellorValueAction(this, [this](float p) { HarpoonTrowAnimation(p); }));
}

void HarpoonController::ThrowHarpoon() {
    Throw(kHitFlight, kHitHold);
}

void HarpoonController::ThrowHarpoonAtVoid() {
    Throw(kConeFlight, kConeHold);
}

void HarpoonController::HarpoonHoockedStateCall(float hookingDurartion) {
    if (playerStates) playerStates->ChangeStateTo(PlayerUnderwaterStates::HarpoonHoocked);
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(), PellorAction(this, [this] { HarpoonReleaseStateCall(); }), hookingDurartion);
}

void HarpoonController::HarpoonReleaseStateCall() {
    if (playerStates) playerStates->ChangeStateTo(PlayerUnderwaterStates::HarpoonRelease);
    PellorExtensions::DelayedEventCallCreatingAChild(
        &gameObject(),
        PellorAction(this,
                     [this] {
                         // The throw is over: the next one aims only at what its own touch finds.
                         if (harpoonFishSearcher) harpoonFishSearcher->ForgetTarget();
                         // Only IdleSwimming and Swimming accept a release in Update, so this is
                         // what allows the next throw.
                         if (playerStates)
                             playerStates->ChangeStateTo(PlayerUnderwaterStates::IdleSwimming);
                     }),
        kRetrieve, nullptr,
        PellorValueAction(this, [this](float p) { HarpoonTrowAnimationReverse(p); }));
}

void HarpoonController::ActivateVisualLineRendererSearching() {
    Show(lineRendererSearching, true);
}
void HarpoonController::DeactivateVisualLineRendererSearching() {
    Show(lineRendererSearching, false);
}
void HarpoonController::ActivateVisualLineRendererHoocked() {
    Show(lineRendererHoocked, true);
}
void HarpoonController::DeactivateVisualLineRendererHoocked() {
    Show(lineRendererHoocked, false);
}

void HarpoonController::RunLineRendererSearching() {
    engine::LineRenderer* l = lineRendererSearching.Get();
    if (!l) return;
    l->SetPositionCount(2);
    l->SetPosition(0, lineFrom);
    l->SetPosition(1, lineTo);
    l->colorKeys = isHittingAFish() ? engagedColor : normalColor;
}

void HarpoonController::RunLineRendererHoocked() {
    engine::LineRenderer* l = lineRendererHoocked.Get();
    if (!l) return;
    l->SetPositionCount(2);
    l->SetPosition(0, lineFrom);
    l->SetPosition(1, hookPoint);
}

void HarpoonController::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !playerStates) return;
    using S = PlayerUnderwaterStates;
    // Done before the input is read, so a throw without a target goes to this frame's lineTo.
    UpdateAimLine();
    const S state = playerStates->playerUnderwaterStateCurrent;
    // Only while fishing: a release during the surfacing fade throws nothing.
    const bool fishing = currentUnderwaterGameState == UnderwaterGameStates::FishingStatrtedState;
    // A release with no fish hit and none in the cone throws nothing.
    if (fishing && (state == S::IdleSwimming || state == S::Swimming) &&
        engine::Input::GetMouseButtonUp(0)) {
        if (isHittingAFish()) {
            ThrowHarpoon();
            // isHittingAFish() is true only with a searcher, so the pointer is not null here.
            // Clearing the flag keeps this hit from counting for another throw.
            harpoonFishSearcher->isHittingAFish = false;
        } else if (isFishInsideCone()) {
            ThrowHarpoonAtVoid();
            if (harpoonFishSearcher) harpoonFishSearcher->isHittingAFish = false;
        }
    }
    // Both lines are hidden first, so each state below needs only to show its own.
    DeactivateVisualLineRendererSearching();
    DeactivateVisualLineRendererHoocked();
    // Read afresh instead of using state, because a throw just above may have changed it.
    switch (playerStates->playerUnderwaterStateCurrent) {
        case S::IdleSwimming:
            UpdateHookPointToHarpoonBase();
            break;
        case S::Swimming:
            UpdateHookPointToHarpoonBase();
            if (engine::Input::GetMouseButton(0)) ActivateVisualLineRendererSearching();
            break;
        case S::HarpoonThrow:
        case S::HarpoonRelease:
            // hookPoint is left alone here: the running throw or retrieve animation moves it.
            ActivateVisualLineRendererHoocked();
            break;
        case S::HarpoonHoocked:
            ActivateVisualLineRendererHoocked();
            UpdateHookPoint();
            break;
        case S::None:
        case S::IdleOnBoat:
        case S::JumpFromBoatToWater:
        case S::LowInOxyzen:
            break;
    }
    UpdateAimLine();
    RunLineRendererHoocked();
    RunLineRendererSearching();
    // The head is at the tip while swimming and at the moving end of the line during a throw.
    if (harpoonHeadObj) harpoonHeadObj->SetPosition(hookPoint);
}

}  // namespace game
