/*
 * Shows one gear's upgrade offer and carries out its purchase. UpdateUi is the single place that
 * derives the display: it takes the level from the save record, the price and values from the
 * panel's tables and the balance from the currency system. The lifecycle and dive handlers call it
 * at moments when those may have changed, and Update calls it when the balance moves.
 * UpgradeToNextLevel relies on the level and price that UpdateUi last stored, then hands the new
 * level to the matching gear controller and redraws the cards.
 */
#include "game/diving/ui_upgrade_card.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/diving/harpoon_controller.h"
#include "game/diving/player_bag_capacity_controller.h"
#include "game/diving/player_oxyzen_cylinder_controller.h"
#include "game/diving/player_suit_controller.h"
#include "game/diving/transitions_master.h"
#include "game/diving/ui_upgrades_manager.h"
#include "game/framework/number_text.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"

namespace game {

// The switch has no default, so a new card type needs its own case here; a value outside the enum
// falls through to the last return.
std::string UpgradeCardTypeName(UpgradeCardTypes type) {
    switch (type) {
        case UpgradeCardTypes::Capacity:
            return "Capacity";
        case UpgradeCardTypes::Suit:
            return "Suit";
        case UpgradeCardTypes::Oxygen:
            return "Oxygen";
        case UpgradeCardTypes::Power:
            return "Power";
    }
    return "";
}

namespace {
void Show(engine::Text* text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
void Show(engine::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
// Drops the fraction rather than rounding: 12.7 with the unit "kg" becomes "12 kg".
std::string Value(float v, const std::string& unit) {
    return std::to_string(static_cast<long long>(v)) + " " + unit;
}
}  // namespace

// Counts as 0 while the manager or its currency is missing, so a card with a price above 0 is then
// not affordable.
std::uint64_t Ui_Upgrade_Card::Balance() const {
    const CurrencySystem* money = gm ? gm->dollarCurrency.Get() : nullptr;
    return money ? money->totalCurrency : 0;
}

void Ui_Upgrade_Card::Start() {
    UnderwaterGameBehavior::Start();
    UpdateUi();
}

void Ui_Upgrade_Card::OnEnable() {
    UnderwaterGameBehavior::OnEnable();
    UpdateUi();
}

// Loaded data can bring another gear level, so what was drawn before the load may be out of date.
void Ui_Upgrade_Card::OnGameDataLoad() {
    UnderwaterGameBehavior::OnGameDataLoad();
    UpdateUi();
}

void Ui_Upgrade_Card::FunOnTransitionFromRestaurantToDivingState() {
    UnderwaterGameBehavior::FunOnTransitionFromRestaurantToDivingState();
    UpdateUi();
}

void Ui_Upgrade_Card::FunOnDivingUpgradeState() {
    UnderwaterGameBehavior::FunOnDivingUpgradeState();
    UpdateUi();
}

void Ui_Upgrade_Card::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED || !gm) return;
    // One refresh as soon as the manager is present, because UpdateUi gives up without it. The
    // balance test below cannot stand in for this: with a balance of 0 it equals the initial
    // shownBalance_ and would trigger nothing.
    if (!isGmHere) {
        UpdateUi();
        isGmHere = true;
    }
    // Money counted in, or added by a development key, changes what can be bought.
    if (Balance() != shownBalance_) UpdateUi();
}

void Ui_Upgrade_Card::UpdateUi() {
    const Ui_Upgrades_Manager* tables = ui_Upgrades_Manager.Get();
    // Leaves the card untouched until the manager, the save data and the tables are all present.
    // shownBalance_ then stays as it was too, so Update can try again on a differing balance.
    if (!gm || !gameplayData || !tables) return;
    const Player_Underwater_Data& diving = gameplayData->underwaterPlayerData;
    if (title) title->SetText(UpgradeCardTypeName(upgradeCardType));
    // Cleared on each pass so that no figure from an earlier pass survives when the gear's table
    // is missing.
    price = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    switch (upgradeCardType) {
        case UpgradeCardTypes::Capacity:
            if (const auto& t = tables->bagCapacityDataPreDefined) {
                currentLevel = diving.backpackData.level;
                // The price sits in the row of the level being left. At level 3 the card shows the
                // price and capacity of row 3 and, as the next value, the capacity of row 4. The
                // other gears read their tables in the same way.
                price = t->ForLevel(currentLevel).priceForUpgrade;
                from = t->ForLevel(currentLevel).kgCapacity;
                to = t->ForLevel(currentLevel + 1).kgCapacity;
            }
            unitName = "kg";
            break;
        case UpgradeCardTypes::Suit:
            if (const auto& t = tables->playerSuitDataPreDefined) {
                currentLevel = diving.suitData.level;
                price = t->ForLevel(currentLevel).priceForUpgrade;
                from = t->ForLevel(currentLevel).depthLimit;
                to = t->ForLevel(currentLevel + 1).depthLimit;
            }
            unitName = "";
            break;
        case UpgradeCardTypes::Oxygen:
            if (const auto& t = tables->oxygenDataPredefine) {
                currentLevel = diving.oxygenCylinderData.level;
                price = t->ForLevel(currentLevel).priceForUpgrade;
                from = static_cast<float>(t->ForLevel(currentLevel).gasLiter);
                to = static_cast<float>(t->ForLevel(currentLevel + 1).gasLiter);
            }
            unitName = "s";
            break;
        case UpgradeCardTypes::Power:
            if (const auto& t = tables->harpoonDataPreDefined) {
                currentLevel = diving.harpoonData.level;
                price = t->ForLevel(currentLevel).priceForUpgrade;
                from = static_cast<float>(t->ForLevel(currentLevel).damagePower);
                to = static_cast<float>(t->ForLevel(currentLevel + 1).damagePower);
            }
            unitName = "";
            break;
    }
    if (level) level->SetText("level " + std::to_string(currentLevel));
    if (incrementFrom) incrementFrom->SetText(Value(from, unitName));
    if (incrementTo) incrementTo->SetText(Value(to, unitName));
    for (engine::Text* text : textPrices) {
        if (text) text->SetText(ShortestText(price));
    }
    // Remembers the balance this pass judges by; Update stays idle until the balance differs from
    // it.
    shownBalance_ = Balance();
    isMaxedOut = currentLevel >= maxLevelOfUpgrade;
    // The exact price is enough: at a price of 250, a balance of 250 enables the button and 249
    // disables it. At the top level this is false whatever the balance.
    hasEnoughCurrency = !isMaxedOut && price <= static_cast<float>(shownBalance_);
    // Below the top level exactly one of the two buttons shows. At the top, level 10 by default,
    // both give way to the maxed out text and the value texts are hidden.
    Show(buttonEnabled, !isMaxedOut && hasEnoughCurrency);
    Show(buttonDisabled, !isMaxedOut && !hasEnoughCurrency);
    Show(increeaseFrom, !isMaxedOut);
    Show(incrementFrom, !isMaxedOut);
    Show(incrementTo, !isMaxedOut);
    Show(textMaxedOut, isMaxedOut);
}

void Ui_Upgrade_Card::UpgradeToNextLevel() {
    // Refused at the top: a second press in the frame of the last purchase would load a level
    // past the table.
    if (!gm || currentLevel >= maxLevelOfUpgrade) return;
    CurrencySystem* money = gm->dollarCurrency.Get();
    // The balance is read afresh instead of trusting hasEnoughCurrency, which dates from the last
    // UpdateUi and may be older than another card's purchase.
    if (!money || price > static_cast<float>(money->totalCurrency)) return;
    money->DeductCurrency(static_cast<std::uint64_t>(price), kDeductSeconds);
    // Raised before the controllers are called, since they take the new level and not the old one.
    // Going from 4 to 5, the controller receives 5.
    currentLevel += 1;
    TransitionsMaster* registry = TransitionsMaster::instance.Get();
    if (registry) {
        switch (upgradeCardType) {
            case UpgradeCardTypes::Capacity:
                if (auto* bag = registry->playerBagCapacityController.Get())
                    bag->SetDataAccordingToUpgradedLevel(currentLevel);
                break;
            case UpgradeCardTypes::Suit:
                if (auto* suit = registry->playerSuitController.Get())
                    suit->SetDataAccordingToUpgradedLevel(currentLevel);
                break;
            case UpgradeCardTypes::Oxygen:
                if (auto* oxygen = registry->playerOxyzenCylinderController.Get()) {
                    oxygen->SetDataAccordingToUpgradedLevel(currentLevel);
                    // A bigger cylinder goes into the water full.
                    oxygen->ResetOxyzen();
                }
                break;
            case UpgradeCardTypes::Power:
                if (auto* harpoon = registry->harpoonController.Get())
                    harpoon->SetDataAccordingToUpgradedLevel(currentLevel);
                break;
        }
    }
    isMaxedOut = currentLevel >= maxLevelOfUpgrade;
    // Reads the level back from the save record, replacing the increment above, so this must come
    // after the controller call.
    UpdateUi();
    if (const Ui_Upgrades_Manager* panel = ui_Upgrades_Manager.Get()) {
        // The money spent here may put the other cards out of reach, so their buttons are judged
        // again at once rather than at their next Update.
        for (const auto& card : panel->ui_Upgrade_CardsList) {
            if (Ui_Upgrade_Card* c = card.Get()) c->UpdateUi();
        }
    }
}

}  // namespace game
