/*
 * Fills one menu line from a fish record, skipping each widget that is not set.
 */
#include "game/restaurant/floor/ingredient_ui.h"
#include "game/restaurant/floor/label_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void Ingredient_UI::Initialize(const FishData& fishData, engine::SpritePtr sprite) {
    if (ingredientIcon) ingredientIcon->SetSprite(std::move(sprite));
    if (ingredientName) {
        ingredientName->SetText(FishDisplayName(fishData.fishType));
    }
    if (amountText) {
        amountText->SetText(LabelText("x ", static_cast<long long>(fishData.quantity)));
        // A stock of 3 reads "x 3"; at 0 the label is hidden, so "x 0" does not show.
        amountText->gameObject().SetActive(fishData.quantity > 0);
    }
}

}  // namespace game
