// Hired waiters: how many, which stations in which order, carrying, dumping, resting.
#include <vector>

#include <gtest/gtest.h>

#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/transit_resource.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/waiter_controller.h"
#include "game/restaurant/service/waiter_manager.h"
#include "game/restaurant/service/waiter_service.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using game::WaiterController;
using game::WaiterService;
using service_test::ServiceFixture;

// Waiters need both an unlocked place and an open pick-up station before they appear. The helpers
// supply the station and wait for the waiter; each test then watches its state from frame to
// frame.
class WaiterTest : public ServiceFixture {
protected:
    // A kitchen's dish output that waiters take from, opened as a built kitchen opens it.
    WaiterService* PickUpStation(const engine::Vec3& at, int dishes = 0) {
        engine::GameObject* go = engine::GameObject::Create("PickUp");
        go->transform().SetPosition(at);
        // The station object is where a waiter walks to; the child shelf holds the storage it
        // takes from.
        engine::GameObject* shelf = engine::GameObject::Create("Shelf", &go->transform());
        shelf->AddComponent<game::TransitResource>();
        auto* storage = shelf->AddComponent<game::Storage>();
        storage->Set_Storage_Type(maki.cookdedOutputType, false);
        auto* station = go->AddComponent<WaiterService>();
        station->Waiter_Job_Type = game::Waiter_Job_Type::CARRYING_JOB;
        // The serving counter in the trash test carries the same value.
        station->waiter_Service_Resouce_Type = game::Waiter_Service_Resouce_Type::GREEN_DRINK;
        station->servicePoint = game::Waiter_ServicePoint{&go->transform(), storage};
        // Opened only once its job, type and service point are filled in. The dishes follow
        // afterwards, but no frame runs in between, so no waiter meets a half-stocked shelf.
        waiters->Open_New_Waiter_Service(station);
        for (int i = 0; i < dishes; ++i)
            storage->Store_This_Resource(&MakeDish(maki, at)->transform(), [] {});
        return station;
    }
    // Waits up to a second, because a waiter appears in a frame after the unlock. It may already
    // have left the idle list for the active one, so both are searched. Returns null if none came.
    WaiterController* FirstWaiter() {
        StepUntil([&] { return !waiters->idleWaiter.empty() || !waiters->activeWaiter.empty(); },
                  1.0);
        if (!waiters->idleWaiter.empty()) return waiters->idleWaiter.front().Get();
        return waiters->activeWaiter.empty() ? nullptr : waiters->activeWaiter.front().Get();
    }
};

TEST_F(WaiterTest, WaitersComeOnlyWithAPickUpStationAndNoMoreThanUnlocked) {
    BuildWorld();
    StartPlay();
    BuildWaiterStation(engine::Vec3{5, 0, 5});
    StepSeconds(0.5);
    EXPECT_EQ(waiters->totalWaiterInClub, 1);
    // One place is unlocked, but with no pick-up station there is no work and nobody is hired.
    EXPECT_EQ(waiters->currentWaiterCount, 0);
    PickUpStation(engine::Vec3{0, 0, 5});
    StepSeconds(0.5);
    EXPECT_EQ(waiters->currentWaiterCount, 1);
    BuildWaiterStation(engine::Vec3{-5, 0, 5});
    StepSeconds(0.5);
    EXPECT_EQ(waiters->currentWaiterCount, 2);
    // Another half second shows that the count stops at two and does not grow with each update.
    StepSeconds(0.5);
    EXPECT_EQ(waiters->currentWaiterCount, 2);
}

// The stations stay empty, so the waiter gives up on each after its waiting time and moves on.
// Having served nothing, it never takes a rest, which would break the sequence.
TEST_F(WaiterTest, PickUpStationsAreVisitedInTurnInOpeningOrder) {
    BuildWorld();
    StartPlay();
    WaiterService* a = PickUpStation(engine::Vec3{-3, 0, 5});
    WaiterService* b = PickUpStation(engine::Vec3{3, 0, 5});
    waiters->Unlock_New_Waiter();
    WaiterController* waiter = FirstWaiter();
    ASSERT_NE(waiter, nullptr);
    std::vector<WaiterService*> visits;
    StepUntil(
        [&] {
            WaiterService* now = waiter->currentWaiterService.Get();
            // A station held for many frames is recorded once, and moments without a station are
            // skipped.
            if (now && (visits.empty() || visits.back() != now)) visits.push_back(now);
            return visits.size() >= 4;
        },
        20.0);
    // The third and fourth visits show the round starting again after the last station.
    EXPECT_EQ(visits, (std::vector<WaiterService*>{a, b, a, b}));
}

// The single dish has to go from the shelf at z = 6 to the table at z = -2. Payment adds the price
// of maki, 10, to a balance that starts at 0, and the seat's booking is released.
TEST_F(WaiterTest, AWaiterCarriesADishFromAKitchenToTheCustomerWhoOrderedIt) {
    tuning.customers.maximumWaitingTimeForService = 30.0f;
    BuildWorld();
    game::CustomerService* table = BuildTable(engine::Vec3{0, 0, -2});
    StartPlay();
    Offer(maki, 1);
    ASSERT_TRUE(StepUntil([&] { return !customers->activeCustomers.empty(); }, 1.0));
    game::CustomerController* customer = customers->activeCustomers.front().Get();
    PickUpStation(engine::Vec3{0, 0, 6}, 1);
    waiters->Unlock_New_Waiter();
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 20.0));
    EXPECT_TRUE(customer->happyUI->activeSelf());
    EXPECT_EQ(money->totalCurrency, 10u);
    EXPECT_EQ(table->servicePoints[0].bookedBy.Get(), nullptr);
}

// The leavesAtOnce field is the expected rest state half a second after the first dish is taken.
struct HandsCase {
    int capacity;
    bool leavesAtOnce;
};
// Names the case by its fields: the default prints raw bytes, padding and all.
void PrintTo(const HandsCase& c, std::ostream* os) {
    *os << "capacity " << c.capacity << (c.leavesAtOnce ? ", leaves at once" : ", waits");
}

class WaiterHandsTest : public WaiterTest, public ::testing::WithParamInterface<HandsCase> {};

TEST_P(WaiterHandsTest, BigHandsLeaveAfterEachPickUpAndOneItemHandsWaitFirst) {
    tuning.waiters.handCapacity = GetParam().capacity;
    // Three seconds keeps the check, half a second after the pick-up, well inside the wait. A
    // waiter with capacity 1 is then still at the station, while one with capacity 2 has already
    // left with a single dish.
    tuning.waiters.maximumWaitingTime = 3.0f;
    BuildWorld();
    StartPlay();
    PickUpStation(engine::Vec3{0, 0, 5}, 3);
    waiters->Unlock_New_Waiter();
    WaiterController* waiter = FirstWaiter();
    ASSERT_NE(waiter, nullptr);
    ASSERT_TRUE(StepUntil([&] { return waiter->totalCarry == 1; }, 10.0));
    StepSeconds(0.5);
    // With nowhere to serve it the waiter goes to rest with the dish.
    EXPECT_EQ(waiter->isRestInPeaceMode, GetParam().leavesAtOnce);
    EXPECT_EQ(waiter->totalCarry, 1);
}

INSTANTIATE_TEST_SUITE_P(Hands, WaiterHandsTest,
                         ::testing::Values(HandsCase{2, true}, HandsCase{1, false}));

TEST_F(WaiterTest, AWaiterAtAFullServingStationEmptiesItsHandsInTheNearestTrash) {
    BuildWorld();
    StartPlay();
    // A serving station that takes a dish now and is full when the waiter gets there.
    engine::GameObject* counter = engine::GameObject::Create("Counter");
    counter->transform().SetPosition(engine::Vec3{4, 0, -4});
    engine::GameObject* shelf = engine::GameObject::Create("Shelf", &counter->transform());
    shelf->AddComponent<game::TransitResource>();
    auto* storage = shelf->AddComponent<game::Storage>();
    // Room for one dish, so the single one stored later in the test fills it.
    storage->capacity = 1;
    storage->Set_Storage_Type(maki.cookdedOutputType, false);
    auto* serving = counter->AddComponent<WaiterService>();
    serving->Waiter_Job_Type = game::Waiter_Job_Type::SERVING_JOB;
    serving->waiter_Service_Resouce_Type = game::Waiter_Service_Resouce_Type::GREEN_DRINK;
    serving->servicePoint = game::Waiter_ServicePoint{&counter->transform(), storage};
    waiters->Open_New_Waiter_Service(serving);
    PickUpStation(engine::Vec3{0, 0, 5}, 1);
    waiters->Unlock_New_Waiter();
    WaiterController* waiter = FirstWaiter();
    // The counter must still have room when the waiter picks it as a target. Filling it earlier
    // would leave the waiter with nowhere to serve and send it to rest instead.
    ASSERT_TRUE(StepUntil([&] { return waiter->currentWaiterService.Get() == serving; }, 10.0));
    storage->Store_This_Resource(&MakeDish(maki, counter->transform().position())->transform(),
                                 [] {});
    ASSERT_TRUE(StepUntil(
        [&] {
            return waiter->currentWaiterService.Get() ==
                   waiters->trashCans[0]->GetComponent<WaiterService>();
        },
        10.0));
    ASSERT_TRUE(StepUntil([&] { return waiter->totalCarry == 0; }, 10.0));
    // The only dish in the bin is the one the waiter carried; the other stays on the counter.
    EXPECT_EQ(trashStorage->totalTaken, 1);
}

TEST_F(WaiterTest, AfterServingOneJobInFiveBecomesARestAndARestIsAlwaysFollowedByAJob) {
    BuildWorld();
    PickUpStation(engine::Vec3{0, 0, 5});
    engine::GameObject* go = engine::GameObject::Create("Waiter");
    // Kept inactive so that no update runs and the choice can be called by hand. It was not hired
    // by the manager, so it is given the list of stations directly.
    go->SetActive(false);
    auto* waiter = go->AddComponent<WaiterController>();
    waiter->waiterCarryServices = waiters->waiterCarryServices;
    int rests = 0;
    constexpr int kTries = 2000;
    for (int i = 0; i < kTries; ++i) {
        // The state is reset on each pass, so every try is an independent draw and not affected by
        // the last choice.
        waiter->serveAtLeastOne = true;
        waiter->isRestInPeaceMode = false;
        waiter->currentWaiterService.Reset();
        waiter->Get_Next_Carrying_Point();
        rests += waiter->isRestInPeaceMode;
    }
    // A tolerance of 0.03 accepts 340 to 460 rests in 2000 tries. The standard deviation at one in
    // five is about 0.009, so the random draw seldom strays that far.
    EXPECT_NEAR(static_cast<double>(rests) / kTries, 0.2, 0.03);
    // Without a serving since the last rest there must be no rest at all. At one in five, 50 tries
    // in a row would miss by chance only about once in 70,000 runs.
    for (int i = 0; i < 50; ++i) {
        waiter->serveAtLeastOne = false;
        waiter->isRestInPeaceMode = false;
        waiter->currentWaiterService.Reset();
        waiter->Get_Next_Carrying_Point();
        EXPECT_FALSE(waiter->isRestInPeaceMode);
    }
}

// The dish is picked up while there is no table, which forces the rest. Only maki is then offered,
// so the customer's order matches the dish already in hand.
TEST_F(WaiterTest, AWaiterWithNowhereToPutItsDishRestsAndServesItOnceACustomerOrders) {
    tuning.customers.maximumWaitingTimeForService = 30.0f;
    BuildWorld();
    StartPlay();
    PickUpStation(engine::Vec3{0, 0, 6}, 1);
    waiters->Unlock_New_Waiter();
    WaiterController* waiter = FirstWaiter();
    ASSERT_TRUE(
        StepUntil([&] { return waiter->totalCarry == 1 && waiter->isRestInPeaceMode; }, 10.0));
    // Now a table opens and a customer orders the dish the waiter holds.
    BuildTable(engine::Vec3{0, 0, -2});
    Offer(maki, 1);
    ASSERT_TRUE(StepUntil([&] { return !customers->activeCustomers.empty(); }, 1.0));
    game::CustomerController* customer = customers->activeCustomers.front().Get();
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 30.0));
    EXPECT_TRUE(customer->happyUI->activeSelf());
}

TEST_F(WaiterTest, AWaiterWithoutAnyPickUpStationWaitsAtTheRestSpot) {
    BuildWorld();
    StartPlay();
    WaiterService* only = PickUpStation(engine::Vec3{0, 0, 5});
    waiters->Unlock_New_Waiter();
    WaiterController* waiter = FirstWaiter();
    ASSERT_NE(waiter, nullptr);
    // The station is removed only after the waiter exists, since none would be hired without one.
    engine::Destroy(&only->gameObject());
    ASSERT_TRUE(StepUntil([&] { return waiter->isTakingRest; }, 10.0));
    const engine::Vec3 spot = waiters->restInPeacePoint->transform().position();
    EXPECT_LT(glm::distance(waiter->transform().position(), spot), 0.5f);
}

}  // namespace

// One table gives two seats for two customers, and there are exactly two dishes. If both waiters
// headed for the same seat, one dish would be left over and could end in the trash, so an empty
// bin and two servings show that they split the seats.
TEST_F(WaiterTest, TwoWaitersShareOnePickUpStationAndNeverRaceForOneSeat) {
    tuning.customers.maximumWaitingTimeForService = 60.0f;
    BuildWorld();
    BuildTable(engine::Vec3{0, 0, -2});
    StartPlay();
    PickUpStation(engine::Vec3{0, 0, 6}, 2);
    Offer(maki, 2);
    waiters->Unlock_New_Waiter();
    waiters->Unlock_New_Waiter();
    int served = 0;
    // The handler refers to a local counter, so it must be unsubscribed before the test returns.
    // The wait below uses EXPECT and not ASSERT, so that the unsubscribe is reached even when the
    // wait fails.
    const auto token = game::GameManager::OnTakenCustomerService.Subscribe(
        [&served](game::CustomerController*, game::CustomerService*) { ++served; });
    EXPECT_TRUE(StepUntil([&] { return served == 2; }, 40.0));
    game::GameManager::OnTakenCustomerService.Unsubscribe(token);
    EXPECT_EQ(trashStorage->totalTaken, 0) << "no dish went to waste";
}
