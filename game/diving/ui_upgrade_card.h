#pragma once
// Ui_Upgrade_Card: one gear card of the upgrade panel: the gear's level, its value now and at
// the next level, the price, and the buy button, greyed out while the money does not cover it.
// The level is always read back from the save record; the card follows the balance.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/diving/underwater_game_behavior.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Ui_Upgrades_Manager;

enum class UpgradeCardTypes { Capacity = 0, Suit, Oxygen, Power };
std::string UpgradeCardTypeName(UpgradeCardTypes type);

class Ui_Upgrade_Card : public UnderwaterGameBehavior {
public:
    static constexpr float kDeductSeconds = 2.0f;

    engine::Ref<Ui_Upgrades_Manager> ui_Upgrades_Manager;
    UpgradeCardTypes upgradeCardType = UpgradeCardTypes::Capacity;
    engine::Text* title = nullptr;
    engine::Text* level = nullptr;
    engine::Text* increeaseFrom = nullptr;
    engine::Text* incrementFrom = nullptr;
    engine::Text* incrementTo = nullptr;
    engine::Text* textMaxedOut = nullptr;
    std::vector<engine::Text*> textPrices;
    engine::Button* buttonEnabled = nullptr;
    engine::Button* buttonDisabled = nullptr;
    int currentLevel = 1;
    int maxLevelOfUpgrade = 10;
    bool isGmHere = false;
    bool isMaxedOut = false;
    bool hasEnoughCurrency = false;
    std::string unitName = "kg";
    float price = 0.0f;

    void UpdateUi();
    void UpgradeToNextLevel();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnGameDataLoad() override;
    void FunOnTransitionFromRestaurantToDivingState() override;
    void FunOnDivingUpgradeState() override;

private:
    std::uint64_t Balance() const;
    std::uint64_t shownBalance_ = 0;  // the balance the buttons were last set for
};

}  // namespace game
