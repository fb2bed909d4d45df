#include "game/restaurant/floor/menu_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/panel_animation.h"
#include "game/restaurant/floor/recipe_ui.h"

namespace game {

void Menu_Controller::OnRestaurantMenuOpen(Kitchen_Controller* kitchen_Controller) {
    ZorvikBehaviour::OnRestaurantMenuOpen(kitchen_Controller);
    const bool wasOpen = menuUIView->activeSelf();
    OpenPanel(*menuUIView, *inputBlocker);
    hasFishCount = 0;
    if (gm && gameplayData) {
        BuildEntries(gm->recipe_Datas.size());
        for (std::size_t i = 0; i < gm->recipe_Datas.size(); ++i) {
            Recipe_Data& recipe = gm->recipe_Datas[i];
            engine::GameObject* entry = entries_[i].Get();
            // Each opening shows the entries as if just built: a panel closed meanwhile
            // disabled them, one still open is switched off and on (its animation back to
            // the start), and each goes last before it is placed.
            if (wasOpen) {
                entry->SetActive(false);
                entry->SetActive(true);
            }
            entry->transform().SetAsLastSibling();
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

void Menu_Controller::BuildEntries(std::size_t count) {
    const bool built =
        entries_.size() == count &&
        std::all_of(entries_.begin(), entries_.end(),
                    [](const engine::Ref<engine::GameObject>& e) { return static_cast<bool>(e); });
    if (built) return;
    // Old entries go at the end of the frame; the new ones are placed in front of them.
    for (engine::Transform* old : recipeUIHolder->children()) engine::Destroy(&old->gameObject());
    entries_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        entries_.emplace_back(engine::Instantiate(*receipeUIPrefab, engine::Vec3{0.0f},
                                                  engine::Quat{1.0f, 0.0f, 0.0f, 0.0f},
                                                  recipeUIHolder));
    }
}

void Menu_Controller::OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) {
    ZorvikBehaviour::OnKitchenAssign(kitchenController, data);
    CloseMenu();
}

void Menu_Controller::CloseMenu() {
    ClosePanel(*menuUIView, *inputBlocker);
}

}  // namespace game
