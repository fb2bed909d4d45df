// The service in the real level, played through input alone: the first table brings customers
// who are served by the cook, and a hired waiter carries dishes on its own.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/recipe_ui.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/service/cash_counter.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/customer_service.h"
#include "game/restaurant/service/service_counters.h"
#include "game/restaurant/service/waiter_controller.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"
#include "tests/support/level_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// The first kitchen's zone, and the lane in front of the kitchens that no site covers.
const Vec3 kKitchenZone{-4.0f, 0.0f, 2.4f};
constexpr float kLaneZ = 0.5f;
// The row of the drop zones of the front tables, below their sites.
constexpr float kDropRowZ = -3.05f;

class LevelServiceTest : public testing_support::LevelFixture {
protected:
    void StartWithMoney(std::uint64_t money) {
        engine::Settings::SetInt("COIN_SYSTEM", 0);  // the starting money was granted long ago
        game::StoredSettings::SetUInt64("COIN_SYSTEM", money);
        StartLevel();
        Tap(540, 1200);
        StepFrames(3);
    }
    // Stands on a site until it is built and the camera is back.
    void Build(const std::string& site) {
        WalkTo(SiteSpot(site));
        ASSERT_TRUE(Until(
            [&] { return !Site(site) || !Site(site)->gameObject().activeInHierarchy(); }, 10.0));
        StepSeconds(7.0);  // the camera shows what opened next
    }
    void FishAid(int clicks) {
        for (int i = 0; i < clicks; ++i) {
            PointerDown(100, 300, 1);
            StepFrames(1);
            PointerUp(100, 300, 1);
            StepFrames(1);
        }
    }
    // From the lane, into the first kitchen's zone; a free kitchen opens its menu there.
    void EnterKitchen() {
        WalkTo(Vec3{kKitchenZone.x, 0.0f, kLaneZ});
        WalkTo(kKitchenZone);
        StepSeconds(0.5);
    }
    void ChooseFirstRecipe() {
        game::Menu_Controller* menu = Manager()->menuController.Get();
        ASSERT_TRUE(menu->IsOpen());
        auto* entry =
            menu->recipeUIHolder->GetChild(0)->gameObject().GetComponent<game::Recipe_UI>();
        Press(*entry->addButton->gameObject().GetComponent<engine::RectTransform>());
        StepSeconds(0.5);  // the panel shrinks away
        ASSERT_FALSE(menu->IsOpen());
    }
    template <class Pred>
    bool Until(Pred done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameTime); ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    game::CustomerController* OrderingCustomer() const {
        for (auto* c : GameObject::FindObjectsOfType<game::CustomerController>()) {
            if (c->currentQuery && c->currentQuery->servicePoint() &&
                c->current_Consumming_Recipe &&
                c->currentQuery->servicePoint()->inputController->gameObject().activeSelf()) {
                return c;
            }
        }
        return nullptr;
    }
    game::ServiceCounters* Counters() const {
        return GameObject::FindObjectOfType<game::ServiceCounters>();
    }
};

TEST_F(LevelServiceTest, ACustomerAtTheFirstTableIsServedByTheCookPaysAndLeaves) {
    StartWithMoney(200);
    Build("Site_Kitchen_1");
    Build("Site_Table_1");
    FishAid(3);
    WalkTo(Vec3{-1.6f, 0.0f, kDropRowZ});  // round the table
    WalkTo(Vec3{-1.6f, 0.0f, kLaneZ});
    EnterKitchen();
    ChooseFirstRecipe();

    // A customer walks in, sits and orders what the kitchen cooks.
    game::CustomerController* customer = nullptr;
    ASSERT_TRUE(Until([&] { return (customer = OrderingCustomer()) != nullptr; }, 30.0));
    EXPECT_TRUE(customer->serviceUIHolder->activeSelf()) << "the order bubble shows";
    // Off the kitchen's zone and on again: the cooked dishes come to the cook's hands.
    WalkTo(Vec3{kKitchenZone.x, 0.0f, kLaneZ});
    EnterKitchen();
    ASSERT_TRUE(Until([&] { return Player()->totalHolding > 0; }, 10.0));

    const std::uint64_t before = Manager()->dollarCurrency->totalCurrency;
    const Vec3 drop =
        customer->currentQuery->servicePoint()->inputController->transform().position();
    WalkTo(Vec3{-1.6f, 0.0f, kLaneZ});
    WalkTo(Vec3{-1.6f, 0.0f, kDropRowZ});
    WalkTo(Vec3{drop.x, 0.0f, kDropRowZ});
    ASSERT_TRUE(Until([&] { return customer->paymentDone; }, 15.0));
    EXPECT_TRUE(customer->happyUI->activeSelf());
    StepSeconds(2.5);  // the money counts up
    EXPECT_EQ(Manager()->dollarCurrency->totalCurrency - before,
              static_cast<std::uint64_t>(customer->current_Consumming_Recipe->sellingPrice));
    EXPECT_EQ(Counters()->customers_served, 1);
    EXPECT_EQ(Counters()->dishes_served, 1);
}

TEST_F(LevelServiceTest, AWaiterHiredAtItsStationCarriesTheKitchensDishesToCustomers) {
    StartWithMoney(1000);
    Build("Site_Kitchen_1");
    Build("Site_Table_1");
    Build("Site_Table_2");
    Build("Site_Waiter_1");
    ASSERT_EQ(game::WaiterManager::instance->currentWaiterCount, 1);

    FishAid(4);
    WalkTo(Vec3{9.0f, 0.0f, kLaneZ});  // along the lane, clear of the new kitchen's site
    WalkTo(Vec3{-1.6f, 0.0f, kLaneZ});
    EnterKitchen();
    ChooseFirstRecipe();
    // The cook stays in the kitchen's zone and never takes a dish: the waiter does the serving.
    ASSERT_TRUE(Until([&] { return Counters()->customers_served >= 2; }, 90.0));
    EXPECT_EQ(Player()->totalHolding, 0);
    EXPECT_EQ(Counters()->dishes_served, Counters()->customers_served);
}

// The customer and waiter managers outlive the level; loaded again, it brings its own tables,
// station and spawn points, and the managers hold those, not the old scene's, nor twice the seats.
TEST_F(LevelServiceTest, TheLevelLoadedAgainLeavesTheManagersHoldingOnlyTheNewScene) {
    StartWithMoney(1000);
    Build("Site_Kitchen_1");
    Build("Site_Table_1");
    Build("Site_Table_2");
    Build("Site_Waiter_1");
    game::CustomerManager* customers = game::CustomerManager::instance;
    game::WaiterManager* waiters = game::WaiterManager::instance;
    const int seats = customers->maximumCustomerServicePoint;
    ASSERT_GT(seats, 0);
    ASSERT_EQ(waiters->currentWaiterCount, 1);

    for (int load = 0; load < 2; ++load) {
        game::GameManager* before = Manager();
        before->ReloadLevel();
        ASSERT_TRUE(Until(
            [&] {
                game::GameManager* now = Manager();
                return now && now != before && now->gameState == game::GameState::GAME_INITIALIZED;
            },
            10.0));
        Tap(540, 1200);
        StepSeconds(3.0);

        EXPECT_EQ(game::CustomerManager::instance, customers);
        EXPECT_EQ(game::WaiterManager::instance, waiters);
        EXPECT_EQ(customers->maximumCustomerServicePoint, seats);
        int liveTables = 0;
        for (auto* service : GameObject::FindObjectsOfType<game::CustomerService>()) {
            if (!service->GetComponent<game::CashCounter>()) ++liveTables;
        }
        ASSERT_EQ(customers->customerServices.size(), static_cast<std::size_t>(liveTables));
        for (const auto& table : customers->customerServices) EXPECT_TRUE(table);
        EXPECT_TRUE(customers->spawnPointsHolder);
        EXPECT_TRUE(customers->exitPoint);
        EXPECT_EQ(waiters->totalWaiterInClub, 1);
        EXPECT_EQ(waiters->currentWaiterCount, 1);
        EXPECT_EQ(GameObject::FindObjectsOfType<game::WaiterController>().size(), 1u);
        EXPECT_TRUE(waiters->spawnPointHolder);
        for (const auto& station : waiters->waiterCarryServices) EXPECT_TRUE(station);
    }
}

}  // namespace
