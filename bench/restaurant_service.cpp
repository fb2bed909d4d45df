// The restaurant service's logic step when it is busiest: every seat taken, customers queueing
// for a seat, every waiter carrying. Reports the mean and the p99 of one engine step.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/storage.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "game/content/restaurant_service_content.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/kitchen_controller.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/customer_service.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"

namespace {

// Each table gets the two seats listed in tuning.table.seats, so 8 tables hold 16; adding a seat
// there changes the total without touching this constant.
constexpr int kTables = 8;    // 16 seats
constexpr int kQueueing = 8;  // customers with no seat, standing in line
constexpr int kWaiters = 6;
constexpr int kKitchens = 3;
// Game time advances by this fixed amount per step, however long the step takes on the clock, so
// 60 steps are one game second.
constexpr float kFrame = 1.0f / 60.0f;

// Makes a bare object at a world position; the scene uses these as markers and as parents, and the
// floor gets its components added afterwards.
engine::GameObject* Point(const char* name, const engine::Vec3& at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    return go;
}

// Customers beyond the seats, as many as kQueueing: they line up at the tables. The spawn ramp
// never sends more guests than seats, so the extra ones walk in from the side.
void KeepALine() {
    // The manager is dereferenced unchecked, so this may run only while a CustomerManager exists.
    // With maximumCustomerServicePoint at 16 the loop tops the list up to 16 + 8 = 24, and does
    // nothing when the list is already that long.
    game::CustomerManager& customers = *game::CustomerManager::instance;
    while (static_cast<int>(customers.activeCustomers.size()) <
           customers.maximumCustomerServicePoint + kQueueing) {
        engine::GameObject* extra = game::ZorvikTools::Instance()->poolManager->Instantiate(
            *customers.customerPrefab, engine::Vec3{20.0f, 0.0f, -10.0f}, engine::Quat{1, 0, 0, 0},
            nullptr);
        // The loop condition counts this list, so the entry added here is what brings the loop to
        // its end.
        customers.activeCustomers.emplace_back(extra->GetComponent<game::CustomerController>());
    }
}

// Builds the busy restaurant and brings it to play; returns the game manager.
game::GameManager* BuildBusyRestaurant() {
    // The pool manager reached through ZorvikTools::Instance() makes the dishes and the extra
    // customers further down, so the tools are set up before anything else.
    engine::Resources::Register(game::ZorvikTools::MakeTemplate());
    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
    // The dish is a bare object, its builder adding nothing. It has to be registered before the
    // Load("Maki") below looks it up by name.
    engine::Resources::Register(engine::Template{"Maki", [](engine::GameObject&) {}, "Maki"});
    game::Recipe_Data maki;
    maki.name = "Maki";
    maki.cookdedOutputType = engine::Resources::Load("Maki");
    maki.sellingPrice = 10;

    game::ServiceTuning tuning;
    tuning.customers.speed = 3.2f;
    // Nobody gives up or leaves the line; guests eat quickly, so seats change hands and the
    // waiters always have orders to carry.
    tuning.customers.maximumWaitingTimeForService = 1e6f;
    // A limit of 1e6 is far beyond the run, which covers about 20 seconds of warm-up and 3000 / 60
    // = 50 seconds of measured game time.
    tuning.customers.maximumQueueWaitingTime = 1e6f;
    tuning.customers.thinkingTimeForOrder = 1.0f;
    tuning.customers.timeForTakingService = 3.0f;
    tuning.customers.skins = {engine::Color{0.9f, 0.3f, 0.3f}};
    // The two seats mirror each other in x, with the sign of the second value following the side.
    tuning.table.seats = {{{-1.15f, 0, 0}, 90.0f, {-0.45f, 0.82f, 0}, {-0.85f, 0, -1.55f}},
                          {{1.15f, 0, 0}, -90.0f, {0.45f, 0.82f, 0}, {0.85f, 0, -1.55f}}};
    tuning.table.waitingPoint = engine::Vec3{0, 0, 1.6f};
    tuning.waiters.maximumRestingTime = 1.0f;
    tuning.waiters.maximumWaitingTime = 0.5f;
    game::RegisterServiceTemplates(tuning);

    // The box is one unit high and centred at y = -0.5, so its top lies at y = 0, the height of
    // the markers. It reaches 30 units each way, which takes in the exit at x = 22.
    engine::GameObject* floor = Point("Floor", engine::Vec3{0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3{60.0f, 1.0f, 60.0f});
    // Only added here; the mesh is built further down, once the tables and the kitchen outputs are
    // in place.
    auto* surface = floor->AddComponent<engine::NavMeshSurface>();

    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->recipe_Datas = {maki};
    auto* customers =
        engine::GameObject::Create("CustomerManager")->AddComponent<game::CustomerManager>();
    customers->customerPrefab = engine::Resources::Load("Customer");
    // The holder sits at the origin, so the spawn point has the same coordinates locally and in
    // the world.
    engine::GameObject* spawns = Point("Spawns", engine::Vec3{0.0f});
    Point("Spawn", engine::Vec3{20.0f, 0.0f, -10.0f})->transform().SetParent(&spawns->transform());
    customers->spawnPointsHolder = spawns;
    customers->exitPoint = Point("Exit", engine::Vec3{22.0f, 0.0f, -12.0f});
    auto* waiters =
        engine::GameObject::Create("WaiterManager")->AddComponent<game::WaiterManager>();
    waiters->waiterPrefab = engine::Resources::Load("Waiter");
    waiters->spawnPointHolder = Point("WaiterSpawn", engine::Vec3{15.0f, 0.0f, 10.0f});
    waiters->restInPeacePoint = Point("Rest", engine::Vec3{18.0f, 0.0f, 12.0f});

    std::vector<engine::GameObject*> built;
    for (int i = 0; i < kTables; ++i) {
        // Four tables to a row: x runs -14, -10, -6, -2 and z is -6 for the first row, 0 for the
        // second. Table 5 is column 1 of row 1, at (-10, 0, 0).
        const engine::Vec3 at{-14.0f + 4.0f * static_cast<float>(i % 4), 0.0f,
                              -6.0f + 6.0f * static_cast<float>(i / 4)};
        built.push_back(engine::Instantiate(*engine::Resources::Load("Customer_Table"), at));
    }
    // Kitchens' outputs, each with more dishes than anyone eats during the run.
    for (int k = 0; k < kKitchens; ++k) {
        engine::GameObject* out = Point(
            "KitchenOutput", engine::Vec3{-10.0f + 8.0f * static_cast<float>(k), 0.0f, 12.0f});
        engine::GameObject* shelf = engine::GameObject::Create("Shelf", &out->transform());
        shelf->AddComponent<game::TransitResource>();
        auto* storage = shelf->AddComponent<game::Storage>();
        // Room for the 300 dishes stored below with 100 places to spare; raise both numbers
        // together.
        storage->capacity = 400;
        storage->Set_Storage_Type(maki.cookdedOutputType, false);
        for (int d = 0; d < 300; ++d) {
            engine::GameObject* dish = game::ZorvikTools::Instance()->poolManager->Instantiate(
                *maki.cookdedOutputType, out->transform().position(), engine::Quat{1, 0, 0, 0},
                nullptr);
            storage->Store_This_Resource(&dish->transform(), [] {});
        }
        // The job, the resource type and the service point are all filled in before the station is
        // handed to the waiter manager.
        auto* station = out->AddComponent<game::WaiterService>();
        station->Waiter_Job_Type = game::Waiter_Job_Type::CARRYING_JOB;
        station->waiter_Service_Resouce_Type = game::Waiter_Service_Resouce_Type::GREEN_DRINK;
        station->servicePoint = game::Waiter_ServicePoint{&out->transform(), storage};
        waiters->Open_New_Waiter_Service(station);
    }
    // The tables and shelves already stand when the mesh is built, and the tables are announced to
    // the game manager only after it exists.
    surface->BuildNavMesh();
    for (engine::GameObject* table : built)
        gm->RestaurantObjectBuild(table->GetComponent<game::RestaurantObject>());
    for (int w = 0; w < kWaiters; ++w) waiters->Unlock_New_Waiter();

    engine::Settings::SetFloat(game::CustomerManager::kLifeTimeKey, 10.0f);
    // Ten steps, a sixth of a second of game time, let the new objects run before the state
    // changes to play.
    for (int i = 0; i < 10; ++i) engine::Engine::Step(kFrame);
    gm->ChangeGameState(game::GameState::GAME_PLAY_STARTED);

    engine::GameObject* kitchenObject = engine::GameObject::Create("Kitchen");
    // This object is never activated here; it carries the kitchenData that the OnKitchenAssign
    // event publishes below.
    kitchenObject->SetActive(false);
    auto* kitchen = kitchenObject->AddComponent<game::Kitchen_Controller>();
    kitchen->kitchenData.assigned_Recipe = maki;
    kitchen->kitchenData.assigned_Recipe.givenOrderCount = 1000;
    engine::Engine::Step(kFrame);
    engine::Engine::Step(kFrame);
    game::GameManager::OnKitchenAssign.Publish(kitchen, kitchen->kitchenData);
    // Let everyone walk in, sit down and start working, with a line waiting for seats.
    for (int i = 0; i < 60 * 20; ++i) {
        KeepALine();
        engine::Engine::Step(kFrame);
    }
    return gm;
}

// Building and warming up the restaurant happen before the timing loop. Each iteration is one
// engine step, timed by hand so that only the step counts.
void BM_ServiceStepBusyFloor(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kaiyo_bench_restaurant_service";
    // The folder name is the same for each run, so files left by an interrupted one are cleared
    // before the engine starts.
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.dataDir = dir.string();
    config.seed = 7;
    engine::Engine::Init(config);
    BuildBusyRestaurant();
    int served = 0;
    // Subscribed after the warm-up, so `served` counts only the measured steps. The handler holds
    // a reference to a local variable and must be unsubscribed before this function returns.
    const auto token = game::GameManager::OnTakenCustomerService.Subscribe(
        [&served](game::CustomerController*, game::CustomerService*) { ++served; });
    std::vector<double> ms;
    for (auto _ : state) {
        // Runs before the clock starts, so the cost of creating extra customers stays out of the
        // result.
        KeepALine();
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Step(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double, std::milli>(end - start).count();
        ms.push_back(took);
        // The library expects seconds here, while the samples are kept in milliseconds.
        state.SetIterationTime(took / 1000.0);
    }
    game::GameManager::OnTakenCustomerService.Unsubscribe(token);
    // A snapshot after the last step, summed over the tables' waiting lists, not an average over
    // the run.
    std::size_t queueing = 0;
    for (auto* table : engine::GameObject::FindObjectsOfType<game::CustomerService>()) {
        queueing += table->waitingCustomersList.size();
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0.0;
    for (double m : ms) sum += m;
    state.counters["mean_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
    // Relies on the sort above. With 3000 samples the index is 3000 * 99 / 100 = 2970, leaving 30
    // samples at or above the reported value. The empty case is tested first because size() - 1
    // would wrap around.
    state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    // The counters read the live managers, so they are taken before the engine shuts down.
    state.counters["customers"] =
        static_cast<double>(game::CustomerManager::instance->activeCustomers.size());
    state.counters["served"] = static_cast<double>(served);
    state.counters["queueing"] = static_cast<double>(queueing);
    state.counters["waiters"] =
        static_cast<double>(game::WaiterManager::instance->currentWaiterCount);
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
// UseManualTime makes the library use the times set in the loop. A fixed iteration count gives the
// p99 a known sample size and spares the costly setup from trial runs.
BENCHMARK(BM_ServiceStepBusyFloor)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
