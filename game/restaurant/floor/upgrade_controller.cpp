#include "game/restaurant/floor/upgrade_controller.h"
#include "game/restaurant/floor/label_text.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/list_pager.h"
#include "game/restaurant/floor/panel_animation.h"
#include "game/restaurant/floor/sprite_of.h"

namespace game {

void Upgrade_Controller::Awake() {
    ZorvikBehaviour::Awake();
    if (menuUIView) menuUIView->SetActive(false);
}

void Upgrade_Controller::Open_Controller() {
    if (!gameplayData) return;
    const auto& unlocked = gameplayData->underwaterPlayerData.alreadyUnlockedFishList;
    OpenPanel(*menuUIView, *inputBlocker);
    // The rows of the last opening are filled again, one per kind in the same order; only kinds
    // caught since get rows made for them.
    std::size_t filled = 0;
    if (!unlocked.empty()) {
        for (engine::Transform* old : itemHolder->children()) {
            engine::GameObject& row = old->gameObject();
            if (row.IsDestroying()) continue;
            auto* ui = row.GetComponent<Upgrade_UI>();
            if (ui && filled < unlocked.size()) {
                ui->Initialize(unlocked[filled++]);
            } else {
                engine::Destroy(&row);
            }
        }
    }
    for (; filled < unlocked.size(); ++filled) {
        engine::GameObject* row = engine::Instantiate(
            *itemPrefab, engine::Vec3{0.0f}, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, itemHolder);
        if (auto* ui = row->GetComponent<Upgrade_UI>()) ui->Initialize(unlocked[filled]);
    }
    if (pager) pager->ShowPage(0);
}

void Upgrade_Controller::Close_Controller() {
    ClosePanel(*menuUIView, *inputBlocker);
}

void Upgrade_UI::Awake() {
    ZorvikBehaviour::Awake();
    myButton = GetComponent<engine::Button>();
    // The row's own button, going with it.
    if (myButton) myButton->onClick.Subscribe([this]() { Upgrade(); });
}

void Upgrade_UI::Update() {
    if (Balance() != shownBalance_) Refresh();
}

std::uint64_t Upgrade_UI::Balance() const {
    return gm && gm->dollarCurrency ? gm->dollarCurrency->totalCurrency : 0;
}

FishData* Upgrade_UI::fishData() {
    return gameplayData ? gameplayData->underwaterPlayerData.Is_This_Fish_Caught_Already(fishType)
                        : nullptr;
}

void Upgrade_UI::Initialize(const FishData& fish) {
    fishType = fish.fishType;
    // Copied into the record the row keeps: a row filled again costs no new name.
    if (gm) {
        recipeData = gm->Get_A_Recipe_Data(fishType);
    } else {
        recipeData = Recipe_Data{};
    }
    if (sushiImage) sushiImage->SetSprite(SpriteOf(recipeData.colorSushi));
    if (sushiName) sushiName->SetText(recipeData.name);
    Refresh();
}

void Upgrade_UI::Refresh() {
    shownBalance_ = Balance();
    const FishData* fish = fishData();
    if (!fish) return;
    // In 64 bits: a level and a price near the int limit multiply without overflow.
    const auto price = static_cast<std::uint64_t>(std::max(recipeData.sellingPrice, 0));
    const auto level = static_cast<std::uint64_t>(std::max(fish->currentLvl, 0));
    currentPrice = level * price;
    nextPrice = (level + 1) * price;
    if (sushiUpgradeInfo) {
        // Put together in a text kept from refresh to refresh: every payment refreshes an open
        // panel's rows.
        info_.assign("Increase price <color=#FF0000>")
            .append(std::to_string(currentPrice))
            .append("</color> to <color=#FF0000>")
            .append(std::to_string(nextPrice))
            .append("</color>");
        sushiUpgradeInfo->SetText(info_);
    }
    if (sushiCurrentLevel)
        sushiCurrentLevel->SetText(LabelText("Lvl ", static_cast<long long>(fish->currentLvl)));
    if (sushiPrice) sushiPrice->SetText(LabelText("$", static_cast<long long>(nextPrice)));
    const bool affordable = shownBalance_ >= nextPrice;
    if (sushiGrayButtonImage) sushiGrayButtonImage->gameObject().SetActive(!affordable);
    if (buttonImage) buttonImage->SetEnabled(affordable);
    if (myButton) myButton->SetInteractable(affordable);
}

void Upgrade_UI::Upgrade() {
    FishData* fish = fishData();
    if (!fish || !gm || !gm->dollarCurrency) return;
    // The button is live only when affordable; a stale click must not wrap the balance.
    if (gm->dollarCurrency->totalCurrency < nextPrice) return;
    fish->currentLvl = AddCounts(fish->currentLvl, 1);
    gm->dollarCurrency->DeductCurrency(nextPrice, 2.0f);
    SaveGame();
    OnRecipeUpgrade.Publish(fish->fishType, fish->currentLvl);
    if (buySound) buySound->Play();
    Refresh();
}

}  // namespace game
