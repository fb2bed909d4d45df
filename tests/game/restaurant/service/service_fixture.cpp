/*
 * Puts together a small restaurant in code and drives it through the same manager calls and events
 * as the game. SetUp only registers templates and fills in the tuning; BuildWorld turns that
 * tuning into templates and creates the floor, the managers, a trash can and a dormant kitchen.
 * The other helpers need BuildWorld first, since they work through the manager, the floor or the
 * kitchen it leaves behind. A recipe's dish template links the parts: the trash storage is told to
 * accept it, offers carry it inside the recipe, and MakeDish creates objects from it.
 */
#include "tests/game/restaurant/service/service_fixture.h"

#include "engine/core/storage.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"

namespace service_test {

namespace {

// The template has to be registered before Load can find it by name. Its build function does
// nothing, so a dish gets no parts of its own from it.
game::Recipe_Data MakeRecipe(const std::string& dish, int price, game::FishType fish) {
    engine::Resources::Register(engine::Template{dish, [](engine::GameObject&) {}, dish});
    game::Recipe_Data recipe;
    recipe.name = dish;
    recipe.cookdedOutputType = engine::Resources::Load(dish);
    recipe.sellingPrice = price;
    recipe.ingredient.fishType = fish;
    return recipe;
}

engine::GameObject* Point(const std::string& name, const engine::Vec3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    return go;
}

}  // namespace

void ServiceFixture::SetUp() {
    HeadlessFixture::SetUp();
    RegisterContent();
    // Quick characters and short waits keep the tests short; the level's values are longer.
    tuning.customers.speed = 6.0f;
    // Five seconds suits tests that serve by hand. Those in which a waiter must fetch the dish
    // raise it to 30 or 60 before BuildWorld.
    tuning.customers.maximumWaitingTimeForService = 5.0f;
    tuning.customers.thinkingTimeForOrder = 2.0f;
    tuning.customers.timeForTakingService = 1.0f;
    tuning.customers.maximumQueueWaitingTime = 4.0f;
    tuning.customers.skins = {engine::Color{1, 0, 0}, engine::Color{0, 1, 0},
                              engine::Color{0, 0, 1}};
    // The two seats mirror each other across x = 0: the signs of x and of the angle flip, and the
    // other numbers stay the same. One table therefore has room for two customers.
    tuning.table.seats = {{{-1.15f, 0, 0}, 90.0f, {-0.45f, 0.82f, 0}, {-0.85f, 0, -1.55f}},
                          {{1.15f, 0, 0}, -90.0f, {0.45f, 0.82f, 0}, {0.85f, 0, -1.55f}}};
    tuning.table.dropZoneSize = engine::Vec2{1.3f, 1.3f};
    tuning.table.waitingPoint = engine::Vec3{0, 0, 1.6f};
    tuning.waiters.speed = 6.0f;
    tuning.waiters.handCapacity = 1;
    tuning.waiters.maximumRestingTime = 2.0f;
    tuning.waiters.maximumWaitingTime = 1.0f;
}

// Runs once for SetUp and once more for each engine restart. It rewrites maki and nigiri, so a
// copy of a recipe taken before a restart keeps its earlier template.
void ServiceFixture::RegisterContent() {
    engine::Resources::Register(game::ZorvikTools::MakeTemplate());
    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
    maki = MakeRecipe("Maki", 10, game::FishType::Blue_Tang);
    nigiri = MakeRecipe("Nigiri", 14, game::FishType::Bluefin_Tuna);
}

// Keeps the tuning but does not touch gm, money or the other world pointers; BuildWorld must run
// again before they are used.
void ServiceFixture::RestartEngine() {
    Restart();
    RegisterContent();
}

void ServiceFixture::TearDown() {
    HeadlessFixture::TearDown();
}

void ServiceFixture::BuildFloor() {
    // A box one unit high centred at y = -0.5 has its top at y = 0, the height at which the
    // stations and points stand. It spans -20 to 20 in x and z, so points further out have no
    // floor.
    engine::GameObject* floor = Point("Floor", engine::Vec3{0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3{40.0f, 1.0f, 40.0f});
    floor->AddComponent<engine::NavMeshSurface>();
}

void ServiceFixture::BuildWorld() {
    BuildFloor();
    // Must come before the Load calls for Customer and Waiter below, and it is where the tuning is
    // handed over.
    game::RegisterServiceTemplates(tuning);

    engine::GameObject* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::Canvas>();
    screen->AddComponent<engine::RectTransform>();
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    gm = managerObject->AddComponent<game::GameManager>();
    gm->recipe_Datas = {maki, nigiri};
    // The counter wakes with its fields set: the balance starts at 0.
    engine::GameObject* counter = engine::GameObject::Create("Money");
    counter->SetActive(false);
    auto* icon = engine::CreateUiObject("Icon", &screen->transform())
                     ->gameObject()
                     .AddComponent<engine::Image>();
    auto* label = engine::CreateUiObject("Label", &screen->transform())
                      ->gameObject()
                      .AddComponent<engine::Text>();
    money = counter->AddComponent<game::CurrencySystem>();
    money->iconImageUI = icon;
    money->currencyUI = label;
    money->startingCurrency = 0;
    counter->SetActive(true);
    gm->dollarCurrency = money;

    customers =
        engine::GameObject::Create("CustomerManager")->AddComponent<game::CustomerManager>();
    customers->customerPrefab = engine::Resources::Load("Customer");
    engine::GameObject* spawns = engine::GameObject::Create("SpawnPoints");
    // A single child under the holder leaves one place for customers to appear, which keeps their
    // walks alike from test to test.
    Point("Spawn_0", engine::Vec3{8.0f, 0.0f, -4.0f})->transform().SetParent(&spawns->transform());
    customers->spawnPointsHolder = spawns;
    customers->exitPoint = Point("Exit", engine::Vec3{9.0f, 0.0f, -6.0f});

    waiters = engine::GameObject::Create("WaiterManager")->AddComponent<game::WaiterManager>();
    waiters->waiterPrefab = engine::Resources::Load("Waiter");
    waiters->spawnPointHolder = Point("WaiterSpawn", engine::Vec3{6.0f, 0.0f, 4.0f});
    waiters->restInPeacePoint = Point("RestSpot", engine::Vec3{8.0f, 0.0f, 6.0f});

    // The can is two objects: this one, at floor level, is where a waiter walks to, and the bin
    // half a unit above it holds the storage.
    trash = Point("Trash", engine::Vec3{-8.0f, 0.0f, 4.0f});
    engine::GameObject* bin = Point("TrashBin", engine::Vec3{-8.0f, 0.5f, 4.0f});
    bin->AddComponent<game::TransitResource>();
    trashStorage = bin->AddComponent<game::Storage>();
    trashStorage->capacity = 100;
    trashStorage->vanishAfterCollect = true;
    // Both dishes are named so that a waiter can empty its hands of either one.
    trashStorage->Set_Storage_Type(maki.cookdedOutputType, false);
    trashStorage->Set_Storage_Type(nigiri.cookdedOutputType, false);
    auto* trashStation = trash->AddComponent<game::WaiterService>();
    trashStation->Waiter_Job_Type = game::Waiter_Job_Type::SERVING_JOB;
    trashStation->servicePoint = game::Waiter_ServicePoint{&trash->transform(), trashStorage};
    // Listed under trashCans and not passed to Open_New_Waiter_Service, which is how the tests
    // open ordinary stations.
    waiters->trashCans.emplace_back(trash);

    // Assignments come from a kitchen; this one never wakes, it only carries the order.
    kitchenObject_ = engine::GameObject::Create("Kitchen");
    // Switched off before the component is added, because adding it to an active object could wake
    // it.
    kitchenObject_->SetActive(false);
    kitchenObject_->AddComponent<game::Kitchen_Controller>();
    floor()->BuildNavMesh();
}

// Looked up by name on each call, so no pointer is kept across a restart. BuildFloor must have
// run, or there is nothing to take the component from.
engine::NavMeshSurface* ServiceFixture::floor() const {
    return engine::GameObject::Find("Floor")->GetComponent<engine::NavMeshSurface>();
}

// The ramp value is stored before play starts. The state change is waited for, not assumed, and
// one further frame lets components run with play under way. A failed ASSERT here leaves only this
// method, and the calling test carries on.
void ServiceFixture::StartPlay(bool rampDone) {
    if (rampDone) engine::Settings::SetFloat(game::CustomerManager::kLifeTimeKey, 10.0f);
    ASSERT_TRUE(StepUntil([&] { return gm->gameState == game::GameState::GAME_INITIALIZED; }, 1.0));
    gm->ChangeGameState(game::GameState::GAME_PLAY_STARTED);
    ASSERT_TRUE(
        StepUntil([&] { return gm->gameState == game::GameState::GAME_PLAY_STARTED; }, 1.0));
    StepFrames(1);
}

// Works before or after StartPlay. The mesh is rebuilt before the table is announced, so that
// customers sent to it find paths that already take it into account.
game::CustomerService* ServiceFixture::BuildTable(const engine::Vec3& at) {
    engine::GameObject* table = engine::Instantiate(*engine::Resources::Load("Customer_Table"), at);
    floor()->BuildNavMesh();
    gm->RestaurantObjectBuild(table->GetComponent<game::RestaurantObject>());
    return table->GetComponent<game::CustomerService>();
}

engine::GameObject* ServiceFixture::BuildWaiterStation(const engine::Vec3& at) {
    engine::GameObject* station =
        engine::Instantiate(*engine::Resources::Load("Waiter_Station"), at);
    gm->RestaurantObjectBuild(station->GetComponent<game::RestaurantObject>());
    return station;
}

// One kitchen object serves all offers, and its data is reset each time, so nothing of an earlier
// offer remains in it. The count goes into the kitchen's own copy of the recipe, leaving maki and
// nigiri unchanged. The event is published directly because the kitchen itself is dormant.
void ServiceFixture::Offer(const game::Recipe_Data& recipe, int count) {
    auto* kitchen = kitchenObject_->GetComponent<game::Kitchen_Controller>();
    kitchen->kitchenData = game::Kitchen_Data{};
    kitchen->kitchenData.status = game::Kitchen_Status::ASSIGNED;
    kitchen->kitchenData.assigned_Recipe = recipe;
    kitchen->kitchenData.assigned_Recipe.givenOrderCount = count;
    game::GameManager::OnKitchenAssign.Publish(kitchen, kitchen->kitchenData);
}

engine::GameObject* ServiceFixture::MakeDish(const game::Recipe_Data& recipe,
                                             const engine::Vec3& at) {
    engine::GameObject* dish = game::ZorvikTools::Instance()->poolManager->Instantiate(
        *recipe.cookdedOutputType, at, engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, nullptr);
    dish->SetName(recipe.name);
    return dish;
}

// The dish is created at the seat first and then offered to its storage; the result is the
// storage's answer. Nothing waits for the callback, so it is empty.
bool ServiceFixture::Serve(game::Customer_ServicePoint& seat, const game::Recipe_Data& recipe) {
    engine::GameObject* dish = MakeDish(recipe, seat.inputController->transform().position());
    return seat.inputController->storage->Store_This_Resource(&dish->transform(), [] {});
}

}  // namespace service_test
