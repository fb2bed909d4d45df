#include "game/restaurant/floor/menu_controller.h"

#include "engine/audio/audio_source.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/panel_animation.h"
#include "game/restaurant/floor/recipe_ui.h"

namespace game {

void Menu_Controller::OnRestaurantMenuOpen(Kitchen_Controller* kitchen_Controller) {
    ZorvikBehaviour::OnRestaurantMenuOpen(kitchen_Controller);
    // Old entries go at the end of the frame; the new ones are placed in front of them.
    for (engine::Transform* old : recipeUIHolder->children()) engine::Destroy(&old->gameObject());
    OpenPanel(*menuUIView, *inputBlocker);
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
                    entry->transform().SetSiblingIndex(hasFishCount);
                }
            }
            if (auto* ui = entry->GetComponent<Recipe_UI>()) ui->Initialize(recipe);
        }
    }
    if (openSound) openSound->Play();
}

void Menu_Controller::OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    CloseMenu();
}

void Menu_Controller::CloseMenu() {
    ClosePanel(*menuUIView, *inputBlocker);
}

}  // namespace game
