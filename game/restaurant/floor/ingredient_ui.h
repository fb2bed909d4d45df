#pragma once
// Ingredient_UI: one ingredient line of a menu entry: the fish, its name and the stock.
#include "engine/ui/sprite.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Ingredient_UI : public ZorvikBehaviour {
public:
    engine::Image* ingredientIcon = nullptr;
    engine::Text* ingredientName = nullptr;
    engine::Text* amountText = nullptr;

    void Initialize(const FishData& fishData, engine::SpritePtr sprite);
};

}  // namespace game
