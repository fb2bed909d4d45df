#include "game/restaurant/floor/next_goal.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/framework/constant_manager.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/label_text.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_tutorial.h"

namespace game {
namespace {

bool Done(const char* key) {
    return StoredSettings::GetBool(key, false);
}

std::string Priced(const std::string& goal, const ObjectBuilder* site) {
    return site ? goal + ": " + LabelText("$", site->RemainingPrice()) : goal;
}

}  // namespace

void NextGoal::Start() {
    ZorvikBehaviour::Start();
    tutorial_ = engine::GameObject::FindObjectOfType<Restaurant_Tutorial>();
    // Every site of the level exists from the start, most of them hidden until their turn.
    for (ObjectBuilder* site : engine::GameObject::FindObjectsOfType<ObjectBuilder>(true)) {
        sites_.emplace_back(site);
    }
}

std::string NextGoal::GoalText() const {
    if (tutorial_) {
        if (!Done(ConstantManager::UNLOCK_kITCHEN_DONE)) {
            return Priced("Build a kitchen", tutorial_->firstKitchenBuilder.Get());
        }
        if (!Done(ConstantManager::UNLOCK_TABLE_DONE)) {
            return Priced("Build a table", tutorial_->firstTableBuilder.Get());
        }
        if (!Done(ConstantManager::SET_KITCHEN_MENU)) {
            // As the guide line: with no fish in stock, the first dive comes first.
            if (!tutorial_->StockHoldsFish()) return "Sail from the jetty to catch fish";
            return "Step on the kitchen to cook";
        }
        if (!Done(ConstantManager::TAKE_SUSHI_DONE)) return "Pick up the dishes at the kitchen";
        if (!Done(ConstantManager::SERVE_CUSTOMER)) return "Serve the dishes to a customer";
    }
    // Then the cheapest of what is on sale: a site open in the unlock order, or a gear level.
    const ObjectBuilder* site = nullptr;
    for (const engine::Ref<ObjectBuilder>& s : sites_) {
        if (!s || !s->gameObject().activeInHierarchy() || s->RemainingPrice() <= 0) continue;
        if (!site || s->RemainingPrice() < site->RemainingPrice()) site = s.Get();
    }
    const Gear* piece = nullptr;
    float piecePrice = 0.0f;
    for (const Gear& g : gear) {
        if (!gameplayData || !g.savedLevel || g.upgradePrices.empty()) continue;
        // A new game saves level 0: the table's first level.
        const int level =
            std::clamp(g.savedLevel(*gameplayData), 1, static_cast<int>(g.upgradePrices.size()));
        const float price = g.upgradePrices[static_cast<std::size_t>(level - 1)];
        if (price <= 0.0f) continue;  // the top level
        if (!piece || price < piecePrice) {
            piece = &g;
            piecePrice = price;
        }
    }
    if (site && (!piece || site->RemainingPrice() <= piecePrice)) {
        return "Next: " + site->title + " " + LabelText("$", site->RemainingPrice());
    }
    if (piece) {
        return "Upgrade the " + piece->name + ": " +
               LabelText("$", static_cast<long long>(piecePrice));
    }
    return "Dive for dearer fish, buy recipe levels";
}

void NextGoal::Update() {
    const bool shown = gameState == GameState::GAME_PLAY_STARTED && !atSea_;
    if (holder && holder->activeSelf() != shown) holder->SetActive(shown);
    if (!shown || !goalText) return;
    std::string text = GoalText();
    if (text != goalText->text()) goalText->SetText(std::move(text));
}

void NextGoal::OnReataurantToBoat() {
    ZorvikBehaviour::OnReataurantToBoat();
    atSea_ = true;
}

void NextGoal::OnRestaurantEnter() {
    ZorvikBehaviour::OnRestaurantEnter();
    atSea_ = false;
}

}  // namespace game
