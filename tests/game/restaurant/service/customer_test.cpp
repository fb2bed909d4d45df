// One customer's course: seat, order, wait, eat, pay, leave; or give up.
#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/service/customer_controller.h"
#include "game/restaurant/service/customer_manager.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using game::CustomerController;
using service_test::ServiceFixture;

// Follows single customers from their seat to the pool, through both endings: served and paying,
// or giving up. Most tests begin with SeatedCustomer, wait until the order shows as an active drop
// zone at the seat, then serve a dish or let time run, and wait for paymentDone. That flag marks
// the end of the errand even when nothing was paid, so the tests tell the endings apart by the
// happy face, the money or the body's states. The errand is dropped afterwards, so a seat needed
// for later checks has to be fetched before that.
class CustomerTest : public ServiceFixture {
protected:
    // A world with one table, play running and `dishes` of maki on offer; returns the first
    // customer once it sits.
    CustomerController* SeatedCustomer(int dishes = 1) {
        BuildWorld();
        table = BuildTable(engine::Vec3{0, 0, 0});
        StartPlay();
        Offer(maki, dishes);
        // Two frames are enough for the manager to send the first customer, which then has up to
        // ten seconds to walk to its seat.
        StepFrames(2);
        EXPECT_FALSE(customers->activeCustomers.empty());
        CustomerController* customer = customers->activeCustomers.front().Get();
        EXPECT_TRUE(StepUntil([&] { return customer->in_Service; }, 10.0));
        return customer;
    }
    // An order shows as the seat's drop zone being active. The checks before it cover a customer
    // with no errand and one in the queue, whose errand has a table but no seat.
    bool Ordered(CustomerController* customer) {
        return customer->currentQuery && customer->currentQuery->servicePoint() &&
               customer->currentQuery->servicePoint()->inputController->gameObject().activeSelf();
    }
    void SetFishLevel(game::FishType fish, int level) {
        game::FishData record;
        record.fishType = fish;
        record.currentLvl = level;
        gm->gameplayData->underwaterPlayerData.alreadyUnlockedFishList.push_back(record);
    }

    // Steps until the customer is back in the pool, noting each body state it shows and the
    // most its left arm turned from rest in each.
    struct Course {
        // The two lists run in step: armDegrees[i] belongs to states[i].
        std::vector<std::string> states;
        std::vector<float> armDegrees;
    };
    Course WatchUntilGone(CustomerController* customer) {
        Course course;
        engine::Transform* arm = nullptr;
        // One skin is shown at a time, so the arm to watch is the one on the active skin; the
        // hidden skins are passed over.
        for (engine::Transform* skin : customer->allSkinsHolder->children())
            if (skin->gameObject().activeSelf()) arm = skin->Find("Customer/ArmL");
        EXPECT_NE(arm, nullptr);
        StepUntil(
            [&] {
                // Checked before anything is read, so the state of a customer already back in the
                // pool is not noted.
                if (!customer->gameObject().activeInHierarchy()) return true;
                const std::string& state = customer->anim->GetCurrentStateName();
                // Only a change of state adds an entry, so a state that lasts many frames is
                // listed once, while one that came back later would be listed again. Both lists
                // grow together, which keeps back() on the current state.
                if (course.states.empty() || course.states.back() != state) {
                    course.states.push_back(state);
                    course.armDegrees.push_back(0.0f);
                }
                if (arm) {
                    float& most = course.armDegrees.back();
                    // The turn's size either way round.
                    const float w = std::min(std::abs(arm->localRotation().w), 1.0f);
                    most = std::max(most, glm::degrees(2.0f * std::acos(w)));
                }
                return false;
            },
            20.0);
        return course;
    }
    // Gives the first entry of that name, or -1 if the state was never shown, so a lower bound on
    // the angle fails for a missing state too.
    static float ArmIn(const Course& course, const std::string& state) {
        for (std::size_t i = 0; i < course.states.size(); ++i)
            if (course.states[i] == state) return course.armDegrees[i];
        return -1.0f;
    }

    // Set by SeatedCustomer or by the test itself; null until then.
    game::CustomerService* table = nullptr;
};

TEST_F(CustomerTest, ACustomerWithoutItsDishGivesUpWhenItsWaitIsOverAndLeavesUnhappy) {
    CustomerController* customer = SeatedCustomer();
    // Fetched now, because the checks on the seat come after the customer has finished its errand.
    game::Customer_ServicePoint* seat = customer->currentQuery->servicePoint();
    const double seatedAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return Ordered(customer); }, 3.0));
    // Two seconds of thinking pass between sitting down and ordering; the tolerance leaves room
    // for whole frames.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - seatedAt, 2.0, 0.1);
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 6.0));
    // Five seconds in all: the two of thinking and three of waiting for the dish.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - seatedAt, 5.0, 0.1);
    EXPECT_FALSE(seat->bookedBy);
    EXPECT_FALSE(seat->inputController->gameObject().activeSelf());
    EXPECT_FALSE(customer->happyUI->activeSelf());
    EXPECT_TRUE(customer->angryUI->activeSelf());
    EXPECT_EQ(money->totalCurrency, 0u);
    // It walks out and goes back to the pool.
    EXPECT_TRUE(StepUntil([&] { return !customer->gameObject().activeInHierarchy(); }, 10.0));
}

// A dish of maki pays 10 times the fish's level, so level 3 pays 30. With no record of the fish it
// pays as at level 1, which is 10.
struct PriceCase {
    int level;  // 0: the kind was never caught
    std::uint64_t paid;
};
// Names the case by its fields: the default prints raw bytes, padding and all.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "level " << c.level << ", pays " << c.paid;
}

class CustomerPaysTest : public CustomerTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(CustomerPaysTest, AServedCustomerEatsPaysThePriceTimesTheRecipeLevelAndLeavesHappy) {
    CustomerController* customer = SeatedCustomer();
    // Level 0 adds no record at all, which is how a fish never caught looks to the price.
    if (GetParam().level > 0) SetFishLevel(maki.ingredient.fishType, GetParam().level);
    ASSERT_TRUE(StepUntil([&] { return Ordered(customer); }, 3.0));
    game::Customer_ServicePoint& seat = *customer->currentQuery->servicePoint();
    ASSERT_TRUE(Serve(seat, maki));
    // The drop zone is checked one frame after the delivery, while the customer is still at the
    // table.
    StepFrames(1);
    EXPECT_FALSE(seat.inputController->gameObject().activeSelf())
        << "the delivery hides the drop zone";
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 5.0));
    EXPECT_EQ(money->totalCurrency, GetParam().paid);
    EXPECT_TRUE(customer->happyUI->activeSelf());
    EXPECT_FALSE(seat.bookedBy);
    // The one dish on offer has been used up, so its entry is gone from the list.
    EXPECT_TRUE(customers->total_Recipe_Available_For_Customer.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, CustomerPaysTest,
                         ::testing::Values(PriceCase{3, 30}, PriceCase{1, 10}, PriceCase{0, 10}));

// The body tells the course: seated, eating, paying on the way out, then cheering with both arms
// up; a guest who gives up stands up from the seat and stomps off with the arms crossed.
TEST_F(CustomerTest, AServedGuestPaysAndCheersOnTheWayOut) {
    CustomerController* customer = SeatedCustomer();
    ASSERT_TRUE(StepUntil([&] { return Ordered(customer); }, 3.0));
    EXPECT_EQ(customer->anim->GetCurrentStateName(), "Sit");
    ASSERT_TRUE(Serve(*customer->currentQuery->servicePoint(), maki));
    // Watching starts right after the dish is put down, with the body still in Sit, which is why
    // Sit leads the expected list.
    const Course course = WatchUntilGone(customer);
    const std::vector<std::string> expected{"Sit", "Eat", "Pay", "Cheer"};
    EXPECT_EQ(course.states, expected);
    EXPECT_GT(ArmIn(course, "Pay"), 60.0f) << "the money held out";
    EXPECT_GT(ArmIn(course, "Cheer"), 140.0f) << "the arms up";
}

TEST_F(CustomerTest, AGuestWhoGivesUpStompsOffWithArmsCrossed) {
    CustomerController* customer = SeatedCustomer();
    // Nothing is served here, so the watch covers the thinking, the whole wait and the walk out,
    // all within its twenty seconds.
    const Course course = WatchUntilGone(customer);
    const std::vector<std::string> expected{"Sit", "Frown"};
    EXPECT_EQ(course.states, expected);
    // The bounds on both sides tell crossed arms from raised ones, which turn more than 140
    // degrees in Cheer.
    EXPECT_GT(ArmIn(course, "Frown"), 70.0f);
    EXPECT_LT(ArmIn(course, "Frown"), 120.0f);
}

TEST_F(CustomerTest, ADishPutOnThePlateAsTheWaitRunsOutIsStillEaten) {
    CustomerController* customer = SeatedCustomer();
    game::Customer_ServicePoint& seat = *customer->currentQuery->servicePoint();
    // Stops with less than 0.05 s of waiting left. Asking for the order as well makes sure that
    // the low timer belongs to a wait that has begun.
    ASSERT_TRUE(
        StepUntil([&] { return Ordered(customer) && customer->currentWaitingTime < 0.05f; }, 6.0));
    ASSERT_TRUE(Serve(seat, maki));
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 5.0));
    EXPECT_TRUE(customer->happyUI->activeSelf());
    EXPECT_EQ(money->totalCurrency, 10u);
}

TEST_F(CustomerTest, NothingLeftOnOfferWhenOrderingMeansGivingUpRightAfterThinking) {
    CustomerController* customer = SeatedCustomer();
    // This happens while the customer is still thinking, so the offer is empty by the time it
    // wants to order.
    gm->Consummed_Recipe(maki);  // the only dish went into the trash
    const double seatedAt = engine::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 5.0));
    // Two seconds, not five: with nothing to order the three seconds of waiting are skipped.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - seatedAt, 2.0, 0.1);
    EXPECT_FALSE(customer->happyUI->activeSelf());
}

TEST_F(CustomerTest, ACustomerMakesOneErrandAndLeavesEvenWithSeatsFree) {
    CustomerController* customer = SeatedCustomer();
    // Added once the customer is seated, so there are free seats at both tables when it finishes
    // and a lack of room cannot be why it leaves.
    BuildTable(engine::Vec3{-5, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Ordered(customer); }, 3.0));
    Serve(*customer->currentQuery->servicePoint(), maki);
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 5.0));
    // A few more frames give it the chance to take up a second errand, which it must not do.
    StepFrames(5);
    EXPECT_FALSE(customer->currentQuery);
    EXPECT_EQ(customer->takenServices.size(), 1u);
}

TEST_F(CustomerTest, EveryCustomerFromThePoolHasANameAndOneLook) {
    CustomerController* customer = SeatedCustomer();
    EXPECT_TRUE(std::regex_match(customer->gameObject().name(), std::regex("Customer_[0-9]{1,4}")));
    int shown = 0;
    // Adds up booleans, so the sum is the number of skins switched on.
    for (engine::Transform* skin : customer->allSkinsHolder->children())
        shown += skin->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
}

TEST_F(CustomerTest, WithEverySeatTakenACustomerWaitsInLineAndThenLeaves) {
    BuildWorld();
    table = BuildTable(engine::Vec3{0, 0, 0});
    // Two guests nobody sees hold both seats.
    for (auto& seat : table->servicePoints) {
        engine::GameObject* guest = engine::GameObject::Create("Guest");
        guest->SetActive(false);
        // Booked directly on the seat, so these guests are neither in the table's queue nor among
        // the active customers, and the manager still sends one of its own.
        seat.bookedBy = guest->AddComponent<CustomerController>();
    }
    StartPlay();
    Offer(maki, 1);
    StepFrames(2);
    ASSERT_EQ(customers->activeCustomers.size(), 1u);
    CustomerController* customer = customers->activeCustomers.front().Get();
    ASSERT_TRUE(customer->currentQuery);
    EXPECT_EQ(customer->currentQuery->customerService.Get(), table);
    // An errand with a table but no seat is what a customer in the queue holds.
    EXPECT_EQ(customer->currentQuery->servicePoint(), nullptr);
    StepSeconds(2.5);
    const engine::Vec3 head = table->waitingPoint->position();
    // The waiting point's height is replaced by 0, since the customer walks on the floor and a
    // raised point would add to the distance.
    EXPECT_LT(glm::distance(customer->transform().position(), engine::Vec3{head.x, 0.0f, head.z}),
              0.5f);
    // Patience runs out in the line as well. The customer must then leave the queue, or it would
    // keep a place in front of those who come later.
    ASSERT_TRUE(StepUntil([&] { return customer->paymentDone; }, 3.0));
    EXPECT_TRUE(table->waitingCustomersList.empty());
    EXPECT_FALSE(customer->happyUI->activeSelf());
}

}  // namespace
