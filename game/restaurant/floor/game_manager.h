#pragma once
// GameManager: the manager of the level scene and the restaurant hub.
//
// It walks the level through NONE, GAME_DATA_LOADED and GAME_INITIALIZED (one frame per step),
// shows and hides the screen overlays, publishes the twelve restaurant events, keeps the recipe
// and fish catalogues with their lookups, and steers the restaurant camera.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "game/framework/recipe_data.h"
#include "game/framework/restaurant_hub.h"
#include "game/framework/zorvik_manager.h"

namespace engine {
class Camera;
class Joystick;
}  // namespace engine

namespace game {

class CurrencySystem;
class Menu_Controller;
class RestaurantPlayer;
class TargetFollower;
class Upgrade_Controller;

// The restaurant hub's events are its own names (GameManager::OnKitchenAssign).
class GameManager : public ZorvikManager, public RestaurantHub {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<CurrencySystem> dollarCurrency;
    engine::Ref<Menu_Controller> menuController;
    engine::Ref<Upgrade_Controller> upgradeController;
    std::vector<Recipe_Data> recipe_Datas;  // the recipe catalogue, in menu order
    std::vector<Fish_Asset> fishAssetList;  // the fish model catalogue
    // The kitchen whose menu was opened last; empty until the first opening, never cleared.
    engine::Ref<Kitchen_Controller> menuOpenForKitchen;
    engine::Ref<RestaurantPlayer> restaurantPlayer;
    bool comingFromVevoDizo = false;  // true from the first dive since launch, for good
    engine::Ref<engine::Camera> cam;
    engine::Ref<TargetFollower> camTargetFollower;

    engine::Ref<GameManager> AsGameManager() override { return this; }

    // 60 frames per second, the base activation, a request for NONE, and the scene references.
    void Awake() override;
    // The H key saves, in every state (a keyboard-only development aid).
    void Update() override;

    void None() override;
    void GameDataLoad() override;
    void GameStart() override;
    void GameOver() override;
    void ReloadLevel() override;

    // --- Publishing operations. ---
    // Both first stop the camera follower.
    void Enter_Restaurant();
    void Enter_VevoDizo();
    void Go_RestaurantToBoat();
    void Go_BoatToRestaurant();
    void TimeForTransitioningIntoVevoDizoState();
    void TakenCustomerService(CustomerController* customerController,
                              CustomerService* customerService);
    void Consummed_Recipe(const Recipe_Data& recipe_Data);
    // A dish eaten or thrown away, known by its name alone.
    void Consummed_Dish(const std::string& dishName);
    // Remembers the kitchen in menuOpenForKitchen first.
    void Open_Restaurant_Menu(Kitchen_Controller* kitchen_Controller);
    // Stores the record on menuOpenForKitchen first, so every subscriber finds it there.
    void Assign_Kitchen(const Kitchen_Data& kitchen_Data);
    void Release_Kitchen(Kitchen_Controller* kitchen_Controller);
    void RestaurantObjectBuild(RestaurantObject* restaurantObject);
    void Complete_This_Object_Builder(ObjectBuilder* objectBuilder);

    // --- Lookups. ---
    // The catalogue's first recipe cooking this fish; an empty record when there is none. A
    // caller that keeps it keeps a copy: a menu build rewrites the catalogue.
    const Recipe_Data& Get_A_Recipe_Data(FishType fishType) const;
    // The catalogue's own entry for this fish; an empty one (no model) when there is none.
    const Fish_Asset& Get_Fish_Asset(FishType fishType) const;

    // --- Camera. ---
    // Turns the camera to the target's local angles and lets the follower follow it.
    void Set_Camera_Target(engine::Transform* target, engine::Transform* lookatTarget);
    void Cancel_Camera_Target();

    void Open_Upgrade_Menu();
    void Close_Upgrade_Menu();

private:
    void SetOverlayHidden(const engine::Ref<engine::Animator>& overlay, bool hidden);

    // The record a dish is told by, kept with room for any dish's name (the longest is 22
    // letters), so telling one allocates nothing.
    static constexpr std::size_t kDishNameRoom = 64;
    Recipe_Data dish_record_;
};

}  // namespace game
