// The floor's sound behaviour where the design leaves a fault open.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/framework/pool_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/resource_converter.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/unlock_controller.h"
#include "tests/game/restaurant/floor/floor_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using floor_test::MakeItem;
using floor_test::MakeStorage;

class MendsTest : public floor_test::FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        fish = floor_test::ItemKind("Fish_Blue_Tang", "Fish_Blue_Tang");
        dish = floor_test::ItemKind("Blue Tang Maki", "Dish_Blue_Tang");
    }

    // A kitchen with its converter and three storages, assigned `order` dishes of the recipe.
    game::Kitchen_Controller* MakeKitchen(int outputCapacity, int order) {
        GameObject* go = GameObject::Create("Kitchen");
        converter = go->AddComponent<game::ResourceConverter>();
        converter->inputStorage = MakeStorage("FishTray", 1, Vec3{-1.0f, 1.0f, 0.0f});
        converter->convertingStorage = MakeStorage("Board", 1, Vec3{0.0f, 1.0f, 0.0f});
        converter->outputStorage = MakeStorage("Shelf", 1, Vec3{1.0f, 1.0f, 0.0f});
        converter->outputStorage->capacity = outputCapacity;
        auto* kitchen = go->AddComponent<game::Kitchen_Controller>();
        converter->kitchenController = kitchen;
        kitchen->kitchenData.status = game::Kitchen_Status::ASSIGNED;
        kitchen->kitchenData.assigned_Recipe.name = "Blue Tang Maki";
        kitchen->kitchenData.assigned_Recipe.givenOrderCount = order;
        kitchen->kitchenData.assigned_Recipe.cookdedOutputType = dish;
        kitchen->kitchenData.assigned_Recipe.ingredient.input_Object = fish;
        converter->Change_Input_Output_Type(fish, dish);
        return kitchen;
    }

    const engine::Template* fish = nullptr;
    const engine::Template* dish = nullptr;
    game::ResourceConverter* converter = nullptr;
};

TEST_F(MendsTest, ConverterWaitsForRoomInsteadOfDroppingADish) {
    game::Kitchen_Controller* kitchen = MakeKitchen(/*outputCapacity=*/1, /*order=*/2);
    StartManager();
    for (int i = 0; i < 2; ++i) {
        GameObject* f = MakeItem(*fish);
        ASSERT_TRUE(
            converter->inputStorage->Store_This_Resource(&f->transform(), std::function<void()>{}));
    }
    StepSeconds(6.0);
    // One dish landed; the second fish is cooked but waits, nothing floats about.
    EXPECT_EQ(kitchen->kitchenData.total_Cooked_Delivered, 1);
    EXPECT_EQ(converter->outputStorage->totalTaken, 1);
    EXPECT_FALSE(converter->converterIsFree);
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);

    GameObject* taken = converter->outputStorage->Release_A_Stack_Top_Resource();
    ASSERT_NE(taken, nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(converter->outputStorage->totalTaken, 1);
    // The order is complete: the kitchen was released at the landing of the last dish.
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::FREE);
}

TEST_F(MendsTest, AKitchenKeepsItsOwnOrderWhenAnotherMenuIsBuilt) {
    game::Kitchen_Controller* kitchen = MakeKitchen(12, 0);
    StartManager();
    game::Recipe_Data recipe;
    recipe.name = "Blue Tang Maki";
    recipe.cookdedOutputType = dish;
    recipe.ingredient.input_Object = fish;
    recipe.givenOrderCount = 5;
    manager->recipe_Datas = {recipe};
    manager->Open_Restaurant_Menu(kitchen);

    GameObject* entry = GameObject::Create("Entry");
    auto* ui = entry->AddComponent<game::Recipe_UI>();
    ui->recipe_Data = &manager->recipe_Datas[0];
    ui->On_Add_Button_Press();
    ASSERT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);
    EXPECT_EQ(kitchen->kitchenData.assigned_Recipe.givenOrderCount, 5);

    // Building another kitchen's menu writes the (now empty) stock into the catalogue.
    manager->recipe_Datas[0].givenOrderCount = 0;
    EXPECT_EQ(kitchen->kitchenData.assigned_Recipe.givenOrderCount, 5);
}

TEST_F(MendsTest, NoLandingMarkerIsLeftWhenTheZoneHoldsNoneOfTheKind) {
    const engine::Template* other = floor_test::ItemKind("Other Dish", "Dish_Other");
    const engine::Template* marker = floor_test::ItemKind("PlaceHolder", "PlaceHolder");
    GameObject* go = GameObject::Create("Player");
    go->SetLayer(game::ConstantManager::LAYER_PLAYER);
    GameObject* holders = GameObject::Create("Holders", &go->transform());
    auto* player = go->AddComponent<game::RestaurantPlayer>();
    player->storageHolders = &holders->transform();
    player->placeHolderPrefab = marker;
    game::Storage* money = MakeStorage("MoneyHand", 1);
    money->vanishAfterCollect = true;
    game::Storage* hand = MakeStorage("DishHand", 1);
    hand->supportedStorageObjects = {dish};
    money->transform().SetParent(&holders->transform(), false);
    hand->transform().SetParent(&holders->transform(), false);
    player->allHandStorages = {money, hand};

    GameObject* zoneObject = GameObject::Create("Output");
    auto* zone = zoneObject->AddComponent<game::StorageController>();
    zone->storage = MakeStorage("Shelf", 1, Vec3{3.0f, 1.0f, 0.0f});
    zone->storage->supportedStorageObjects = {dish, other};
    GameObject* held = MakeItem(*other);
    zone->storage->Store_This_Resource(&held->transform(), std::function<void()>{});
    StartManager();
    StepSeconds(0.5);
    player->output_Controller = zone;
    player->inputDistribusionTimeGap = 0.0f;
    StepSeconds(0.5);

    EXPECT_EQ(hand->totalTaken, 0);
    EXPECT_EQ(zone->storage->totalTaken, 1);
    EXPECT_EQ(holders->transform().childCount(), 2);  // the two hands, no marker
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["PlaceHolder"].size(), 0u);

    // With a hand for that kind the dish is taken, and its marker goes back after landing.
    hand->Set_Storage_Type(other, false);
    StepSeconds(0.5);
    EXPECT_EQ(hand->totalTaken, 1);
    EXPECT_EQ(player->totalHolding, 1);
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["PlaceHolder"].size(), 1u);
}

TEST_F(MendsTest, AFullKitchenInputIsWaitedForAndNoFishIsThrownAway) {
    GameObject* go = GameObject::Create("Player");
    auto* player = go->AddComponent<game::RestaurantPlayer>();
    GameObject* zoneObject = GameObject::Create("Input");
    auto* zone = zoneObject->AddComponent<game::StorageController>();
    zone->collectionType = game::Storage_Controller_Type::ALL_IN;
    zone->storage = MakeStorage("FishTray", 1, Vec3{2.0f, 1.0f, 0.0f});
    zone->storage->capacity = 1;
    zone->storage->supportedStorageObjects = {fish};
    StartManager();
    manager->fishAssetList = {game::Fish_Asset{game::FishType::Blue_Tang, fish}};
    game::FishData order;
    order.fishType = game::FishType::Blue_Tang;
    order.quantity = 3;
    manager->gameplayData->restaurantPlayerData.totalAssignedFishList = {order};

    player->StartRoutine(player->Link_Storage_For_All_Fish(zone));
    int taken = 0;
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        // The kitchen's converter takes each fish as it lands.
        if (!zone->storage->IS_BUSY() && zone->storage->Release_A_Stack_Top_Resource()) ++taken;
    }
    EXPECT_EQ(taken, 3);
    EXPECT_EQ(manager->gameplayData->restaurantPlayerData.totalAssignedFishList[0].quantity, 0);
}

TEST_F(MendsTest, FishAssignedButNeverHandedOverReturnToTheStockOnTheNextStart) {
    GameObject::Create("Player")->AddComponent<game::RestaurantPlayer>();
    StartManager(/*play=*/false);
    game::FishData order;
    order.fishType = game::FishType::Bluefin_Tuna;
    order.quantity = 4;
    auto& restaurant = manager->gameplayData->restaurantPlayerData;
    restaurant.totalAssignedFishList = {order};
    manager->ChangeGameState(game::GameState::GAME_PLAY_STARTED);
    StepFrames(2);
    EXPECT_TRUE(restaurant.totalAssignedFishList.empty());
    EXPECT_EQ(restaurant.Get_Fish_Data(game::FishType::Bluefin_Tuna).quantity, 4);
}

class CameraProbe : public game::ZorvikBehaviour {
public:
    int unpauses = 0;
    int pauses = 0;
    void OnPauseGamePlay() override { ++pauses; }
    void OnUnPauseGamePlay() override { ++unpauses; }
};

TEST_F(MendsTest, FocusRequestsQueueAndTheCameraReturnsToThePlayerOnce) {
    GameObject* playerObject = GameObject::Create("Player");
    GameObject* point = GameObject::Create("CameraPoint", &playerObject->transform());
    auto* player = playerObject->AddComponent<game::RestaurantPlayer>();
    player->cameraPoint = &point->transform();
    GameObject* unlocker = GameObject::Create("Unlock");
    auto* unlock = unlocker->AddComponent<game::UnlockController>();
    auto* probe = GameObject::Create("Probe")->AddComponent<CameraProbe>();
    GameObject* siteA = GameObject::Create("A");
    GameObject* siteB = GameObject::Create("B");
    StartManager();
    follower->followTarget = &point->transform();

    unlock->Camera_Focus(&siteA->transform());
    StepSeconds(1.0);
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_PAUSED);
    unlock->Camera_Focus(&siteB->transform());
    StepSeconds(2.5);
    EXPECT_EQ(follower->followTarget.get(), &siteB->transform());
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_PAUSED);
    StepSeconds(3.0);
    EXPECT_EQ(follower->followTarget.get(), &point->transform());
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_STARTED);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->unpauses, 1);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(follower->followSmoothness, 0.0f);
}

}  // namespace
