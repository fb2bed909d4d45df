/*
 * Fills one menu entry from a recipe and the fish in stock, and turns a press of its button into a
 * kitchen order. Initialize writes the order size into the recipe it is given and remembers only
 * the name; On_Add_Button_Press finds the recipe again by that name and passes a copy to the
 * restaurant manager. An order sets the animator's Hide flag, and the release of the entry's own
 * kitchen clears it.
 */
#include "game/restaurant/floor/recipe_ui.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/ingredient_ui.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/label_text.h"
#include "game/restaurant/floor/sprite_of.h"

namespace game {

void Recipe_UI::Awake() {
    ZorvikBehaviour::Awake();
    anim = GetComponent<engine::Animator>();
}

void Recipe_UI::OnEnable() {
    ZorvikBehaviour::OnEnable();
    // Subscribed only while enabled and undone in OnDisable, so reopening the menu does not make
    // one press order twice.
    if (addButton) clickToken_ = addButton->onClick.Subscribe([this]() { On_Add_Button_Press(); });
}

void Recipe_UI::OnDisable() {
    if (addButton) addButton->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
    ZorvikBehaviour::OnDisable();
}

void Recipe_UI::OnKitchenRelease(Kitchen_Controller* kitchenController) {
    ZorvikBehaviour::OnKitchenRelease(kitchenController);
    // The release names a kitchen, and an entry belonging to another one stays as it is.
    if (kitchen_Controller && kitchen_Controller.Get() == kitchenController && anim) {
        anim->SetBool("Hide", false);
    }
}

// Needs loaded gameplay data. The order size is written back through the reference and later read
// from the catalogue, so the caller must pass the catalogue's own entry, not a copy.
void Recipe_UI::Initialize(Recipe_Data& recipe) {
    recipeName = recipe.name;
    const FishData stock =
        gameplayData->restaurantPlayerData.Get_Fish_Data(recipe.ingredient.fishType);
    // The order offered is the whole stock of the fish.
    recipe.givenOrderCount = stock.quantity;
    if (discoverableView) discoverableView->SetActive(true);
    if (nonDiscoverableView) nonDiscoverableView->SetActive(false);
    // The fish line is built once and filled in at each opening.
    engine::GameObject* line = ingredientLine_.Get();
    // The first opening, or one after the line was destroyed, empties the holder before building
    // the line, so nothing placed there earlier shows beside it.
    if (!line) {
        for (engine::Transform* old : indredientInfoHolder->children())
            engine::Destroy(&old->gameObject());
        line = engine::Instantiate(*ingredient_Info_Prefab, engine::Vec3{0.0f},
                                   engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, indredientInfoHolder);
        ingredientLine_ = line;
    }
    line->transform().SetLocalPosition(
        engine::Vec3{0.0f});  // interface elements sit by their anchors
    if (auto* ingredient = line->GetComponent<Ingredient_UI>()) {
        ingredient->Initialize(stock, SpriteOf(stock.quantity > 0 ? recipe.ingredient.colorIcon
                                                                  : recipe.ingredient.grayIcon));
    }
    if (recipeNameText) recipeNameText->SetText(recipe.name);
    if (sushi_Icon) sushi_Icon->SetSprite(SpriteOf(recipe.colorSushi));
    if (sushiPriceText)
        sushiPriceText->SetText(LabelText("$", static_cast<long long>(recipe.sellingPrice)));
    if (addButton_Text)
        addButton_Text->SetText(LabelText("x ", static_cast<long long>(stock.quantity)));
    // A stock of 5 shows the coloured button and allows a press; a stock of 0 shows the gray one
    // and blocks it, so no order for zero fish comes from a press.
    if (colorAddButton) colorAddButton->SetActive(stock.quantity > 0);
    if (grayAddButton) grayAddButton->SetActive(stock.quantity <= 0);
    if (addButton) addButton->SetInteractable(recipe.givenOrderCount > 0);
}

void Recipe_UI::On_Add_Button_Press() {
    if (!gm) return;
    const auto& catalogue = gm->recipe_Datas;
    const auto recipe = std::find_if(catalogue.begin(), catalogue.end(),
                                     [&](const Recipe_Data& r) { return r.name == recipeName; });
    // A name missing from the catalogue places no order and leaves the entry visible.
    if (recipe == catalogue.end()) return;
    Kitchen_Data data;
    data.status = Kitchen_Status::ASSIGNED;
    // The kitchen keeps its own copy, so a later menu build (which rewrites the catalogue's
    // order size) never changes an order that is cooking.
    data.assigned_Recipe = recipe->Extract_Data();
    gm->Assign_Kitchen(data);
    if (anim) anim->SetBool("Hide", true);
}

}  // namespace game
