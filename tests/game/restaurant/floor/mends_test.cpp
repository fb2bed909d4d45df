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

// Fixture for tests that run a whole kitchen: fish go into the tray, a converter turns them into
// dishes on a shelf, and two counters record what the game announces. MakeKitchen must come before
// PutInTray, which reaches the tray through the converter field. Assign needs a kitchen too, and
// it works through the manager.
class MendsTest : public floor_test::FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        fish = floor_test::ItemKind("Fish_Bluefin_Tuna", "Fish_Bluefin_Tuna");
        otherFish = floor_test::ItemKind("Fish_Blue_Tang", "Fish_Blue_Tang");
        dish = floor_test::ItemKind("Bluefin Tuna Nigiri", "Dish_Bluefin_Tuna");
        // Both events are static members, so they report for every kitchen in the world and the
        // subscription outlives this fixture unless its token is handed back in TearDown.
        releaseToken = game::GameManager::OnKitchenRelease.Subscribe(
            [this](game::Kitchen_Controller*) { ++releases; });
        cookedToken = game::ResourceConverter::OnDishCooked.Subscribe(
            [this](game::ResourceConverter*) { ++dishesCooked; });
    }
    void TearDown() override {
        // The callbacks capture this fixture, and each test gets a new one. A subscription left
        // behind would call into a destroyed object as soon as a later test released a kitchen or
        // cooked a dish.
        game::GameManager::OnKitchenRelease.Unsubscribe(releaseToken);
        game::ResourceConverter::OnDishCooked.Unsubscribe(cookedToken);
        FloorWorld::TearDown();
    }

    // A free kitchen with its converter, three storages and its all-in input zone.
    game::Kitchen_Controller* MakeKitchen(int outputCapacity, int inputCapacity = 20) {
        GameObject* go = GameObject::Create("Kitchen");
        converter = go->AddComponent<game::ResourceConverter>();
        converter->inputStorage = MakeStorage("FishTray", 1, Vec3{-1.0f, 1.0f, 0.0f});
        // Capacities are set per test because they decide the case: a shelf for one dish makes the
        // converter wait, and a tray for two fish makes the player wait.
        converter->inputStorage->capacity = inputCapacity;
        converter->convertingStorage = MakeStorage("Board", 1, Vec3{0.0f, 1.0f, 0.0f});
        converter->outputStorage = MakeStorage("Shelf", 1, Vec3{1.0f, 1.0f, 0.0f});
        converter->outputStorage->capacity = outputCapacity;
        GameObject* zoneObject = GameObject::Create("InputZone", &go->transform());
        inputZone = zoneObject->AddComponent<game::StorageController>();
        inputZone->collectionType = game::Storage_Controller_Type::ALL_IN;
        // Zone and converter share one tray, so what a player hands over in the zone is what the
        // converter cooks from. The converter also gets the zone itself, whose object is expected
        // to be active only while an order runs.
        inputZone->storage = converter->inputStorage;
        converter->inputStorageController = inputZone;
        auto* kitchen = go->AddComponent<game::Kitchen_Controller>();
        converter->kitchenController = kitchen;
        return kitchen;
    }

    // Puts `order` tuna in the stock and assigns the kitchen that order, as the menu does.
    void Assign(game::Kitchen_Controller* kitchen, int order) {
        manager->fishAssetList = {game::Fish_Asset{game::FishType::Bluefin_Tuna, fish}};
        // Adds to the stock instead of setting it, because assigning draws the order back out.
        // With an empty stock and an order of 1, the count goes from 0 to 1 and ends at 0 again.
        manager->gameplayData->restaurantPlayerData.Get_Fish_Data(game::FishType::Bluefin_Tuna)
            .quantity += order;
        game::Kitchen_Data data;
        data.status = game::Kitchen_Status::ASSIGNED;
        data.assigned_Recipe.name = "Bluefin Tuna Nigiri";
        data.assigned_Recipe.givenOrderCount = order;
        data.assigned_Recipe.cookdedOutputType = dish;
        data.assigned_Recipe.ingredient.fishType = game::FishType::Bluefin_Tuna;
        data.assigned_Recipe.ingredient.input_Object = fish;
        // Assign_Kitchen receives only the order, not the kitchen it is for. Opening the menu
        // first is what tells the manager which kitchen is meant.
        manager->Open_Restaurant_Menu(kitchen);
        manager->Assign_Kitchen(data);
    }

    // Stores straight into the tray, past the player and the zone, so a test can put in more fish
    // than were ordered or a kind that was not. The empty function selects the overload that takes
    // a callback, with nothing to call on landing. A failed assertion here leaves only this
    // helper, not the calling test.
    void PutInTray(const engine::Template& kind) {
        GameObject* f = MakeItem(kind);
        ASSERT_TRUE(
            converter->inputStorage->Store_This_Resource(&f->transform(), std::function<void()>{}));
    }

    game::RestaurantPlayer* MakePlayer() {
        GameObject* go = GameObject::Create("Player");
        go->SetLayer(game::ConstantManager::LAYER_PLAYER);
        return go->AddComponent<game::RestaurantPlayer>();
    }

    game::Player_Restaurant_Data& Restaurant() {
        return manager->gameplayData->restaurantPlayerData;
    }

    const engine::Template* fish = nullptr;
    const engine::Template* otherFish = nullptr;
    const engine::Template* dish = nullptr;
    // Both pointers are set by MakeKitchen and refer to the kitchen built last.
    game::ResourceConverter* converter = nullptr;
    game::StorageController* inputZone = nullptr;
    int releases = 0;
    int dishesCooked = 0;
    engine::EventToken releaseToken = 0;
    engine::EventToken cookedToken = 0;
};

// The shelf holds one dish but the order is for two. The first dish fills the shelf, so the second
// must stay with the converter until a place is free.
TEST_F(MendsTest, ConverterWaitsForRoomInsteadOfDroppingADish) {
    game::Kitchen_Controller* kitchen = MakeKitchen(/*outputCapacity=*/1);
    StartManager();
    Assign(kitchen, 2);
    PutInTray(*fish);
    PutInTray(*fish);
    StepSeconds(6.0);
    // One dish landed; the second fish is cooked but waits, nothing floats about.
    EXPECT_EQ(kitchen->kitchenData.total_Cooked_Delivered, 1);
    EXPECT_EQ(converter->outputStorage->totalTaken, 1);
    // Still occupied: the converter holds on to the second fish and so cannot begin another.
    EXPECT_FALSE(converter->converterIsFree);
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);

    // Taking the dish away is the only thing that happens here. The converter has to notice the
    // free place by itself within the next second.
    GameObject* taken = converter->outputStorage->Release_A_Stack_Top_Resource();
    ASSERT_NE(taken, nullptr);
    StepSeconds(1.0);
    // One dish left and one landed, so the count is 1 again, while two of two ordered dishes have
    // now been delivered.
    EXPECT_EQ(converter->outputStorage->totalTaken, 1);
    // The order is complete: the kitchen was released at the landing of the last dish.
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::FREE);
    EXPECT_EQ(releases, 1);
}

// The kitchen must hold a copy of its recipe. If it only referred to the catalogue entry, the
// write further down would turn its order of 5 into 0.
TEST_F(MendsTest, AKitchenKeepsItsOwnOrderWhenAnotherMenuIsBuilt) {
    game::Kitchen_Controller* kitchen = MakeKitchen(12);
    StartManager();
    game::Recipe_Data recipe;
    recipe.name = "Bluefin Tuna Nigiri";
    recipe.cookdedOutputType = dish;
    recipe.ingredient.input_Object = fish;
    recipe.givenOrderCount = 5;
    manager->recipe_Datas = {recipe};
    // The add button also assigns to whichever kitchen the menu was opened for, so this must come
    // before the press.
    manager->Open_Restaurant_Menu(kitchen);

    GameObject* entry = GameObject::Create("Entry");
    auto* ui = entry->AddComponent<game::Recipe_UI>();
    // The name is all the entry is given to find its recipe by, so it has to match the catalogue
    // exactly.
    ui->recipeName = manager->recipe_Datas[0].name;
    ui->On_Add_Button_Press();
    ASSERT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::ASSIGNED);
    EXPECT_EQ(kitchen->kitchenData.assigned_Recipe.givenOrderCount, 5);

    // Building another kitchen's menu writes the (now empty) stock into the catalogue.
    manager->recipe_Datas[0].givenOrderCount = 0;
    EXPECT_EQ(kitchen->kitchenData.assigned_Recipe.givenOrderCount, 5);
}

TEST_F(MendsTest, ADishLandingInAFreeKitchenNeitherCountsNorReleasesItAgain) {
    MakePlayer();
    game::Kitchen_Controller* kitchen = MakeKitchen(12);
    StartManager();
    // Another kitchen still cooks four tang.
    game::FishData tang;
    tang.fishType = game::FishType::Blue_Tang;
    tang.quantity = 4;
    // Set before Assign, so the tang record is already in the list when the tuna order joins it.
    // Finishing the tuna order must then remove the tuna record and leave the tang alone.
    Restaurant().totalAssignedFishList = {tang};
    Assign(kitchen, 1);
    PutInTray(*fish);
    // The first dish completes the order of 1 and frees the kitchen. The second one lands when
    // there is no order left to count it for.
    PutInTray(*fish);  // one fish more than the order
    StepSeconds(6.0);

    EXPECT_EQ(dishesCooked, 2);
    EXPECT_EQ(converter->outputStorage->totalTaken, 2);  // the dish stays on the shelf
    // Two dishes were cooked but only the first released the kitchen. A second release would act
    // on an order that is already closed.
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(kitchen->kitchenData.status, game::Kitchen_Status::FREE);
    // Zero, not 1: the count was cleared with the finished order, and the late dish did not start
    // it again.
    EXPECT_EQ(kitchen->kitchenData.total_Cooked_Delivered, 0);
    // The other kitchen's record is where it was; the tuna order is done and gone.
    ASSERT_EQ(Restaurant().totalAssignedFishList.size(), 1u);
    EXPECT_EQ(Restaurant().totalAssignedFishList[0].fishType, game::FishType::Blue_Tang);
    EXPECT_EQ(Restaurant().totalAssignedFishList[0].quantity, 4);
    // The four tang are still assigned elsewhere, so none may have slipped back into the stock.
    EXPECT_EQ(Restaurant().Get_Fish_Data(game::FishType::Blue_Tang).quantity, 0);
    EXPECT_EQ(Restaurant().Get_Fish_Data(game::FishType::Bluefin_Tuna).quantity, 0);
}

// Three fish are ordered but the tray takes two. The player's routine has to wait at the full tray
// until the converter takes a fish out, then hand over the third.
TEST_F(MendsTest, AnOrderLargerThanTheTrayIsWaitedForAndItsZoneClosesWithTheAssignment) {
    game::RestaurantPlayer* player = MakePlayer();
    game::Kitchen_Controller* kitchen = MakeKitchen(12, /*inputCapacity=*/2);
    StartManager();
    Assign(kitchen, 3);
    ASSERT_TRUE(inputZone->gameObject().activeSelf());
    EXPECT_EQ(Restaurant().totalAssignedFishList.at(0).quantity, 3);

    // One run of the routine must deliver the whole order, since nothing restarts it when the tray
    // has room again.
    player->StartRoutine(player->Link_Storage_For_All_Fish(inputZone));
    StepSeconds(8.0);
    EXPECT_EQ(dishesCooked, 3);
    EXPECT_EQ(releases, 1);
    // The zone's object was active after the assignment and is switched off once the third dish
    // completes the order.
    EXPECT_FALSE(inputZone->gameObject().activeSelf());
    EXPECT_TRUE(Restaurant().totalAssignedFishList.empty());

    // Whoever walks through a free kitchen's zone hands it nothing, not even fish of its kind
    // that another kitchen was given.
    game::FishData tuna;
    tuna.fishType = game::FishType::Bluefin_Tuna;
    tuna.quantity = 5;
    Restaurant().totalAssignedFishList = {tuna};
    // The tray is empty and tuna is on the assigned list, so neither room nor kind would stop the
    // transfer. Only the kitchen being free does, and the record must stay at 5.
    player->StartRoutine(player->Link_Storage_For_All_Fish(inputZone));
    StepSeconds(2.0);
    EXPECT_EQ(converter->inputStorage->totalTaken, 0);
    EXPECT_EQ(dishesCooked, 3);
    EXPECT_EQ(Restaurant().totalAssignedFishList.at(0).quantity, 5);
}

TEST_F(MendsTest, AFishTheBoardRefusesStaysInTheTray) {
    game::Kitchen_Controller* kitchen = MakeKitchen(12);
    StartManager();
    // Left over from before: a tang on top of a tuna, then the kitchen is given tuna to cook.
    converter->inputStorage->Set_Storage_Type(fish, true);
    converter->inputStorage->Set_Storage_Type(otherFish, false);
    PutInTray(*fish);
    // The tang lies on top, so a converter that only tried the top fish would never reach the tuna
    // below it.
    PutInTray(*otherFish);
    Assign(kitchen, 1);
    StepSeconds(4.0);

    EXPECT_EQ(dishesCooked, 1);
    EXPECT_EQ(releases, 1);
    // The tuna was cooked and the tang is still a kept item. That it is active shows it was not
    // sent back to the pool, where items lie inactive.
    ASSERT_EQ(converter->inputStorage->resources.size(), 1u);
    EXPECT_EQ(converter->inputStorage->resources[0]->tag(), "Fish_Blue_Tang");
    EXPECT_TRUE(converter->inputStorage->resources[0]->activeInHierarchy());
}

// The shelf accepts two kinds but holds only one that the player's hand does not take. The player
// must then pick up nothing and leave no landing marker behind.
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
    // The money hand keeps no items, so the dish hand is the one that could receive something from
    // the shelf.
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
    // Gives the stored dish time to land before the player is linked to the shelf.
    StepSeconds(0.5);
    // Linking the zone is enough: the player collects from it in its own updates. The gap of zero
    // lets it try without delay, so half a second covers many attempts.
    player->output_Controller = zone;
    player->inputDistribusionTimeGap = 0.0f;
    StepSeconds(0.5);

    EXPECT_EQ(hand->totalTaken, 0);
    EXPECT_EQ(zone->storage->totalTaken, 1);
    EXPECT_EQ(holders->transform().childCount(), 2);  // the two hands, no marker
    // Together with the child count this shows that no marker was made at all, since one that had
    // been used and returned would be waiting in this queue. Looking up a missing key gives an
    // empty queue, so the size is 0.
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["PlaceHolder"].size(), 0u);

    // With a hand for that kind the dish is taken, and its marker goes back after landing.
    hand->Set_Storage_Type(other, false);
    StepSeconds(0.5);
    EXPECT_EQ(hand->totalTaken, 1);
    EXPECT_EQ(player->totalHolding, 1);
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["PlaceHolder"].size(), 1u);
}

TEST_F(MendsTest, FishAssignedButNeverHandedOverReturnToTheStockOnTheNextStart) {
    GameObject::Create("Player")->AddComponent<game::RestaurantPlayer>();
    // The manager is set up without starting play, so the leftover order can be placed in the data
    // before the change of state that must clear it.
    StartManager(/*play=*/false);
    game::FishData order;
    order.fishType = game::FishType::Bluefin_Tuna;
    order.quantity = 4;
    auto& restaurant = manager->gameplayData->restaurantPlayerData;
    restaurant.totalAssignedFishList = {order};
    manager->ChangeGameState(game::GameState::GAME_PLAY_STARTED);
    StepFrames(2);
    EXPECT_TRUE(restaurant.totalAssignedFishList.empty());
    // The stock goes from 0 to 4: the whole order comes back and its record is gone, so a further
    // start has nothing to return twice.
    EXPECT_EQ(restaurant.Get_Fish_Data(game::FishType::Bluefin_Tuna).quantity, 4);
}

// Counts how often the game pauses and resumes. The game state alone would not reveal an extra
// resume and pause between two focus requests.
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
    // The follower must start on the player's camera point, which is where it is expected to
    // return after the last request.
    follower->followTarget = &point->transform();

    unlock->Camera_Focus(&siteA->transform());
    StepSeconds(1.0);
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_PAUSED);
    // Asked for one second into the first focus. It must wait its turn and neither replace site A
    // nor be lost.
    unlock->Camera_Focus(&siteB->transform());
    StepSeconds(2.5);
    // At 3.5 seconds the camera has moved on to B. Play is still paused, because the queue goes
    // from one site to the next without resuming in between.
    EXPECT_EQ(follower->followTarget.get(), &siteB->transform());
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_PAUSED);
    StepSeconds(3.0);
    // At 6.5 seconds the queue is empty, so the camera is back on the player and play runs again.
    EXPECT_EQ(follower->followTarget.get(), &point->transform());
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_STARTED);
    // Two requests made one pause and one resume.
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->unpauses, 1);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(follower->followSmoothness, 0.0f);
}

}  // namespace
