#pragma once
// Recipe_UI: one entry of the kitchen menu: the dish and its name, its price, the fish it needs
// with the stock, and the add button that orders the whole stock.
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/recipe_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Recipe_UI : public ZorvikBehaviour {
public:
    const engine::Template* ingredient_Info_Prefab = nullptr;
    engine::Transform* indredientInfoHolder = nullptr;
    engine::GameObject* discoverableView = nullptr;
    engine::GameObject* nonDiscoverableView = nullptr;
    engine::Text* recipeNameText = nullptr;
    engine::Image* sushi_Icon = nullptr;
    engine::Text* sushiPriceText = nullptr;
    engine::Text* addButton_Text = nullptr;
    engine::GameObject* colorAddButton = nullptr;
    engine::GameObject* grayAddButton = nullptr;
    engine::Button* addButton = nullptr;
    engine::Image* gray_sushi_Icon = nullptr;
    engine::Image* gray_Fish = nullptr;

    // The catalogue recipe shown, by name (how recipes are told apart): the entry is looked up
    // in the restaurant manager's catalogue when it is ordered.
    std::string recipeName;
    engine::Animator* anim = nullptr;
    engine::Ref<Kitchen_Controller> kitchen_Controller;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnKitchenRelease(Kitchen_Controller* kitchenController) override;

    void Initialize(Recipe_Data& recipe);
    void On_Add_Button_Press();

private:
    engine::EventToken clickToken_ = 0;
    engine::Ref<engine::GameObject> ingredientLine_;
};

}  // namespace game
