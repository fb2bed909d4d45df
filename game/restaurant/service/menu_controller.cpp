/*
 * Fills and animates the recipe panel. Opening rebuilds the entries from the game's recipes, sorts
 * them by what the player has caught and has in stock, then scales the panel up; assigning a
 * kitchen scales it down and hides it. Both directions animate the same transform, so each kills
 * the running tween before it starts its own.
 */
#include "game/restaurant/service/menu_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/tween.h"
#include "game/restaurant/service/game_manager.h"
#include "game/restaurant/service/recipe_ui.h"

namespace game {

namespace {
constexpr float kPanelSeconds = 0.25f;
}

void Menu_Controller::OnRestaurantMenuOpen(Kitchen_Controller* kitchen_Controller) {
    ZorvikBehaviour::OnRestaurantMenuOpen(kitchen_Controller);
    // A quick step in and out must not let the closing animation hide a panel just opened.
    engine::Tween::Kill(menuUIView->transform());
    // Old entries go at the end of the frame; the new ones are placed in front of them.
    for (engine::Transform* old : recipeUIHolder->children()) engine::Destroy(&old->gameObject());
    menuUIView->transform().SetLocalScale(engine::Vec3{0.0f});
    menuUIView->SetActive(true);
    // Input stays blocked while the panel grows; the tween's completion lifts the block.
    inputBlocker->SetActive(true);
    hasFishCount = 0;
    if (gm && gameplayData) {
        for (Recipe_Data& recipe : gm->recipe_Datas) {
            engine::GameObject* entry =
                engine::Instantiate(*receipeUIPrefab, engine::Vec3{0.0f},
                                    engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, recipeUIHolder);
            const FishType kind = recipe.ingredient.fishType;
            const int quantity = gameplayData->restaurantPlayerData.Get_Fish_Data(kind).quantity;
            if (gameplayData->underwaterPlayerData.Is_This_Fish_Caught_Already(kind)) {
                if (quantity > 0) {
                    entry->transform().SetSiblingIndex(0);
                    hasFishCount += 1;
                } else {
                    // hasFishCount is the number of entries in stock so far, so this index lies
                    // just behind them. With A in stock, B caught but used up, C in stock and D
                    // never caught, the order becomes A, then A B, then C A B, and D is not moved.
                    entry->transform().SetSiblingIndex(hasFishCount);
                }
            }
            if (auto* ui = entry->GetComponent<Recipe_UI>()) ui->Initialize(recipe);
        }
    }
    if (openSound) openSound->Play();
    engine::Ref<engine::GameObject> blocker(inputBlocker);
    engine::Tween::Scale(menuUIView->transform(), engine::Vec3{1.0f}, kPanelSeconds)
        .OnComplete([blocker]() {
            if (blocker) blocker->SetActive(false);
        });
}

void Menu_Controller::OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    CloseMenu();
}

void Menu_Controller::CloseMenu() {
    engine::Tween::Kill(menuUIView->transform());
    inputBlocker->SetActive(true);
    // The completion runs later, so it holds a Ref and tests it in case the panel is gone by then.
    engine::Ref<engine::GameObject> view(menuUIView);
    engine::Tween::Scale(menuUIView->transform(), engine::Vec3{0.0f}, kPanelSeconds)
        .OnComplete([view]() {
            // Hidden only once the shrinking has ended, or the animation would not be seen.
            if (view) view->SetActive(false);
        });
}

}  // namespace game
