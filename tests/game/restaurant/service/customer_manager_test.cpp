// When and how many customers come: the ramp against seats and dishes on offer, and the offer.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/storage.h"
#include "game/framework/stored_settings.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/service/customer_manager.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using service_test::ServiceFixture;

// Plays the customer manager in a small built world and reads its results from three places: the
// list of active customers, the list of dishes on offer and the count of food remaining. A test
// builds the world first, then its tables, then starts play, puts dishes on offer and steps time.
// Customers come only as far as seats, dishes and the ramp's played time allow. That time is also
// kept in the settings, so it outlives an engine restart. The offer tests need no play at all,
// since the lists change as soon as a dish is told.
class CustomerManagerTest : public ServiceFixture {
protected:
    // The most customers present at once over `seconds` of play.
    int MostCustomersOver(double seconds) {
        int most = 0;
        // The predicate returns false each time, so stepping runs the full time and the predicate
        // serves only to sample the peak.
        StepUntil(
            [&] {
                most = std::max(most, static_cast<int>(customers->activeCustomers.size()));
                return false;
            },
            seconds);
        return most;
    }
};

TEST_F(CustomerManagerTest, WithoutATableTheRampStandsStillAndNobodyComes) {
    BuildWorld();
    StartPlay(false);
    Offer(maki, 3);
    StepSeconds(2.0);
    // The fallback is 0 as well, so this holds whether the key was never written or was stored as
    // zero.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat(game::CustomerManager::kLifeTimeKey, 0.0f), 0.0f);
    EXPECT_TRUE(customers->activeCustomers.empty());
}

// A table has two seats, so `most` is the smaller of twice the tables and the dishes: one table
// with three dishes gives 2.
struct SeatsAndDishes {
    int tables;
    int dishes;
    int most;
};

class SpawnRampTest : public CustomerManagerTest,
                      public ::testing::WithParamInterface<SeatsAndDishes> {};

TEST_P(SpawnRampTest, CustomersComeUpToTheSeatsAndTheDishesOnOffer) {
    // A minute of patience keeps anybody from giving up during the three seconds watched.
    tuning.customers.maximumWaitingTimeForService = 60.0f;
    BuildWorld();
    for (int i = 0; i < GetParam().tables; ++i)
        BuildTable(engine::Vec3{-4.0f + 5.0f * static_cast<float>(i), 0, 0});
    StartPlay();
    Offer(maki, GetParam().dishes);
    EXPECT_EQ(MostCustomersOver(3.0), GetParam().most);
}

// In turn: the seats are the limit, the dishes are the limit, both are equal, and nothing is on
// offer.
INSTANTIATE_TEST_SUITE_P(Cases, SpawnRampTest,
                         ::testing::Values(SeatsAndDishes{1, 3, 2}, SeatsAndDishes{1, 1, 1},
                                           SeatsAndDishes{2, 4, 4}, SeatsAndDishes{2, 0, 0}));

TEST_F(CustomerManagerTest, TheRampLetsInOneMoreSeatEachQuarterOfItsLength) {
    tuning.customers.maximumWaitingTimeForService = 60.0f;
    BuildWorld();
    BuildTable(engine::Vec3{-3.0f, 0, 0});
    BuildTable(engine::Vec3{3.0f, 0, 0});
    StartPlay(false);
    Offer(maki, 4);
    // Four seats make a quarter worth one customer. The checks fall 0.3 s after 0, 2.5, 5 and 7.5
    // s of play, so each reads the count just after a step up.
    StepSeconds(0.3);
    EXPECT_EQ(customers->activeCustomers.size(), 1u);
    StepSeconds(2.5);  // 2.8 s of play
    EXPECT_EQ(customers->activeCustomers.size(), 2u);
    StepSeconds(2.5);  // 5.3 s
    EXPECT_EQ(customers->activeCustomers.size(), 3u);
    StepSeconds(2.5);  // 7.8 s
    EXPECT_EQ(customers->activeCustomers.size(), 4u);
    StepSeconds(3.0);
    // After 10.8 s of play the counter equals its limit exactly, so it stops there and does not
    // run on.
    EXPECT_FLOAT_EQ(customers->lifeTimeGamePlay, customers->timeLimit_For_Customer_Balance_On_Club);
}

TEST_F(CustomerManagerTest, AFinishedRampStaysFinishedAfterARestart) {
    BuildWorld();
    BuildTable(engine::Vec3{0, 0, 0});
    StartPlay(false);
    // Nothing is on offer in this run: a table alone is enough for the ramp's time to pass.
    StepSeconds(10.5);
    EXPECT_GE(engine::Settings::GetFloat(game::CustomerManager::kLifeTimeKey, 0.0f), 10.0f);

    RestartEngine();
    BuildWorld();
    BuildTable(engine::Vec3{0, 0, 0});
    StartPlay(false);
    Offer(maki, 2);
    // A ramp begun anew would have let in a single customer by now; both seats fill at once
    // because the stored time was read back.
    StepFrames(3);
    EXPECT_EQ(customers->activeCustomers.size(), 2u);
}

TEST_F(CustomerManagerTest, TheOfferKeepsOneEntryPerNameAndConsumptionTakesItOff) {
    BuildWorld();
    Offer(maki, 3);
    Offer(maki, 2);
    Offer(nigiri, 1);
    ASSERT_EQ(customers->total_Recipe_Available_For_Customer.size(), 2u);
    EXPECT_EQ(customers->total_Recipe_Available_For_Customer[0]->givenOrderCount, 5);
    // The count is the sum over the entries: 3 + 2 maki and 1 nigiri.
    EXPECT_EQ(customers->foodRemainingCount, 6);

    game::Recipe_Data unknown;
    unknown.name = "Not on the menu";
    gm->Consummed_Recipe(unknown);
    EXPECT_EQ(customers->foodRemainingCount, 6);
    EXPECT_EQ(customers->total_Recipe_Available_For_Customer.size(), 2u);

    // A dish thrown away or carried off is told by its name alone, like one eaten; each is
    // told by its own name, whatever was told before it.
    for (int i = 0; i < 5; ++i) {
        gm->Consummed_Dish(maki.name);
        gm->Consummed_Dish("Not on the menu");
    }
    // Five tellings bring maki from 5 to 0, which removes its entry and moves nigiri to the front;
    // the unknown name took nothing in between.
    ASSERT_EQ(customers->total_Recipe_Available_For_Customer.size(), 1u);
    EXPECT_EQ(customers->total_Recipe_Available_For_Customer[0]->name, nigiri.name);
    EXPECT_EQ(customers->foodRemainingCount, 1);

    // An order placed with no menu open comes without a kitchen: it is on offer all the same.
    game::Kitchen_Data order;
    order.assigned_Recipe = nigiri;
    order.assigned_Recipe.givenOrderCount = 2;
    game::GameManager::OnKitchenAssign.Publish(nullptr, order);
    EXPECT_EQ(customers->total_Recipe_Available_For_Customer[0]->givenOrderCount, 3);
    EXPECT_EQ(customers->foodRemainingCount, 3);
}

TEST_F(CustomerManagerTest, ARandomRecipeIsAnEntryOfTheOfferItself) {
    BuildWorld();
    // An empty offer gives null, so a caller has to check before using the recipe.
    EXPECT_EQ(customers->Get_A_Rendom_Recipe(), nullptr);
    Offer(maki, 1);
    Offer(nigiri, 1);
    int makis = 0;
    for (int i = 0; i < 400; ++i) {
        auto recipe = customers->Get_A_Rendom_Recipe();
        // This compares identity and not names: a copy of an entry would fail here.
        ASSERT_TRUE(recipe == customers->total_Recipe_Available_For_Customer[0] ||
                    recipe == customers->total_Recipe_Available_For_Customer[1]);
        if (recipe->name == maki.name) ++makis;
    }
    // An even choice gives about 200 of 400 with a standard deviation of 10, so the bounds lie
    // five deviations out and chance hardly ever breaks them.
    EXPECT_GT(makis, 150);
    EXPECT_LT(makis, 250);
}

TEST_F(CustomerManagerTest, TheFirstCustomerEverIsShownOnce) {
    BuildWorld();
    BuildTable(engine::Vec3{0, 0, 0});
    StartPlay();
    EXPECT_TRUE(game::StoredSettings::GetBool(game::CustomerManager::kFirstCustomerKey, true));
    Offer(maki, 2);
    StepFrames(2);
    // The fallback is true, so false can come only from a stored value.
    EXPECT_FALSE(game::StoredSettings::GetBool(game::CustomerManager::kFirstCustomerKey, true));
}

}  // namespace
