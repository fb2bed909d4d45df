#pragma once
// The upgrade station: a panel with one row per fish kind already caught, each buying the next
// recipe level (a higher level raises the dish's price).
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/recipe_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ListPager;

class Upgrade_Controller : public ZorvikBehaviour {
public:
    engine::GameObject* menuUIView = nullptr;
    engine::GameObject* inputBlocker = nullptr;
    engine::Transform* itemHolder = nullptr;
    const engine::Template* itemPrefab = nullptr;
    ListPager* pager = nullptr;  // the rows a page at a time; opens on the first

    void Awake() override;
    void Open_Controller();
    void Close_Controller();
};

class Upgrade_UI : public ZorvikBehaviour {
public:
    // Raised after a recipe level is bought: the fish kind and its new level.
    static inline engine::Event<FishType, int> OnRecipeUpgrade;

    engine::Image* sushiImage = nullptr;
    engine::Image* sushiGrayButtonImage = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Text* sushiName = nullptr;
    engine::Text* sushiUpgradeInfo = nullptr;
    engine::Text* sushiCurrentLevel = nullptr;
    engine::Text* sushiPrice = nullptr;
    engine::AudioSource* buySound = nullptr;

    // The fish kind's record in the save record; found again by kind, since lists can grow.
    FishType fishType = FishType::Blue_Tang;
    Recipe_Data recipeData;
    std::uint64_t currentPrice = 0;
    std::uint64_t nextPrice = 0;
    engine::Button* myButton = nullptr;

    void Awake() override;
    // Money counted in while the panel is open changes what can be bought.
    void Update() override;
    void Initialize(const FishData& fishData);
    void Refresh();
    void Upgrade();

    FishData* fishData();

private:
    std::uint64_t Balance() const;

    std::uint64_t shownBalance_ = 0;  // the balance the buy button was last set for
    std::string info_;
};

struct Upgrade_Station_Data {};

class Upgrade_Station_Controller : public ZorvikBehaviour {
public:
    Upgrade_Station_Data data;
};

}  // namespace game
