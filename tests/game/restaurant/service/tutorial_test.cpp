// The guide line: which place it points at, and the flags the game's events set.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/framework/stored_settings.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/object_builder.h"
#include "game/restaurant/floor/restaurant_object.h"
#include "game/restaurant/floor/restaurant_tutorial.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using game::ConstantManager;
using service_test::ServiceFixture;

// Adds two building sites, a sail point and the tutorial to the fixture's world. Progress lives in
// stored flags, so a test can jump to a step by setting flags and ask ChooseTarget at once,
// without stepping a frame. Play is started only where the line or the current target is checked.
class TutorialTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        BuildWorld();
        kitchenSite = Site("Site_Kitchen_1", engine::Vec3{-4, 0, 4});
        tableSite = Site("Site_Table_1", engine::Vec3{-3, 0, -1});
        sail = engine::GameObject::Create("Sail");
        sail->transform().SetPosition(engine::Vec3{0, 0, -12});
        engine::GameObject* go = engine::GameObject::Create("Restaurant_Tutorial");
        line = go->AddComponent<engine::LineRenderer>();
        tutorial = go->AddComponent<game::Restaurant_Tutorial>();
        // The references are wired by hand before any frame is stepped, so the first update
        // already sees both sites and the sail.
        tutorial->tutorialRenderer = line;
        tutorial->firstKitchenBuilder = kitchenSite;
        tutorial->firstTableBuilder = tableSite;
        tutorial->sailPoint = &sail->transform();
    }
    // A building site that only has to be told apart: it never wakes.
    game::ObjectBuilder* Site(const std::string& name, const engine::Vec3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        // Switched off before the builder is added, so that adding it does not wake it.
        go->SetActive(false);
        return go->AddComponent<game::ObjectBuilder>();
    }
    // Only turns flags on, so later calls in a test add to earlier ones and move the tutorial
    // forward.
    void SetFlags(std::initializer_list<const char*> keys) {
        for (const char* key : keys) game::StoredSettings::SetBool(key, true);
    }

    game::ObjectBuilder* kitchenSite = nullptr;
    game::ObjectBuilder* tableSite = nullptr;
    engine::GameObject* sail = nullptr;
    engine::LineRenderer* line = nullptr;
    game::Restaurant_Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, AFreshInstallationPointsAtTheFirstKitchenSite) {
    EXPECT_EQ(tutorial->ChooseTarget(), &kitchenSite->transform());
}

// The menu flag belongs to a later step than the table, yet the missing table flag decides: the
// first unfinished step counts, not the furthest flag reached.
TEST_F(TutorialTest, AKitchenAssignedBeforeAnyTableStillPointsAtTheFirstTableSite) {
    SetFlags({ConstantManager::UNLOCK_kITCHEN_DONE, ConstantManager::SET_KITCHEN_MENU});
    EXPECT_EQ(tutorial->ChooseTarget(), &tableSite->transform());
}

TEST_F(TutorialTest, AnEmptyStockLeadsToTheSailZoneThenTheKitchenMarkerAndServingToTheSailZone) {
    SetFlags({ConstantManager::UNLOCK_kITCHEN_DONE, ConstantManager::UNLOCK_TABLE_DONE});
    // No fish to put on a menu: the first dive comes first.
    ASSERT_NE(tutorial->gameplayData, nullptr);
    // Emptied by hand so that the case does not depend on the stock a new game starts with.
    tutorial->gameplayData->restaurantPlayerData.totalFishAvailableList.clear();
    EXPECT_EQ(tutorial->ChooseTarget(), &sail->transform());
    game::FishData caught;
    // One fish is enough to move the target from the sail to the kitchen.
    caught.quantity = 1;
    tutorial->gameplayData->restaurantPlayerData.totalFishAvailableList.push_back(caught);
    EXPECT_EQ(tutorial->ChooseTarget(), &tutorial->firstKitchen->transform());
    SetFlags({ConstantManager::SET_KITCHEN_MENU});
    // The stock is empty again, but with the menu set it no longer matters: the dish is still to
    // be collected, so the target stays at the kitchen marker.
    tutorial->gameplayData->restaurantPlayerData.totalFishAvailableList.clear();
    EXPECT_EQ(tutorial->ChooseTarget(), &tutorial->firstKitchen->transform());
    SetFlags({ConstantManager::TAKE_SUSHI_DONE});
    EXPECT_EQ(tutorial->ChooseTarget(), &tutorial->firstTable->transform());
    SetFlags({ConstantManager::SERVE_CUSTOMER});
    EXPECT_EQ(tutorial->ChooseTarget(), &sail->transform());
}

// No frame is stepped between an event and its check, so each flag must be set while the event is
// being handled. The table is finished before the kitchen to show that each site sets only its own
// flag.
TEST_F(TutorialTest, TheGamesEventsSetTheFlagsInTurn) {
    gm->Complete_This_Object_Builder(tableSite);
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::UNLOCK_TABLE_DONE));
    EXPECT_FALSE(game::StoredSettings::GetBool(ConstantManager::UNLOCK_kITCHEN_DONE));
    gm->Complete_This_Object_Builder(kitchenSite);
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::UNLOCK_kITCHEN_DONE));
    Offer(maki, 1);
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::SET_KITCHEN_MENU));
    // Null stands in for the kitchen, and below for the customer and table: the flag depends on
    // the event alone, not on who raised it.
    gm->Release_Kitchen(nullptr);
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::TAKE_SUSHI_DONE));
    gm->TakenCustomerService(nullptr, nullptr);
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::SERVE_CUSTOMER));
}

TEST_F(TutorialTest, OnlyADepartureAfterServingEndsTheTutorialAndHidesTheLine) {
    SetFlags({ConstantManager::UNLOCK_kITCHEN_DONE, ConstantManager::UNLOCK_TABLE_DONE});
    line->SetPositionCount(2);  // as the level makes it
    StartPlay();
    // The first dive, for the fish of the first menu, is not the one the last step asks for.
    gm->Go_RestaurantToBoat();
    EXPECT_FALSE(game::StoredSettings::GetBool(ConstantManager::GO_FOR_FISHING_AGAIN));
    SetFlags({ConstantManager::SET_KITCHEN_MENU, ConstantManager::TAKE_SUSHI_DONE});
    // The serving flag comes from the event here and is not set by hand, so the departure below
    // follows a real serving.
    gm->TakenCustomerService(nullptr, nullptr);
    StepFrames(1);
    EXPECT_EQ(tutorial->ChooseTarget(), &sail->transform());
    EXPECT_EQ(line->positionCount(), 2);
    gm->Go_RestaurantToBoat();
    EXPECT_TRUE(game::StoredSettings::GetBool(ConstantManager::GO_FOR_FISHING_AGAIN));
    EXPECT_EQ(tutorial->CurrentStep(), game::Restaurant_Tutorial::Step::kDone);
    // The flag and the step change at once, but the line is cleared in the tutorial's update,
    // which needs a frame.
    StepFrames(1);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(tutorial->tutorialTarget, nullptr);
}

TEST_F(TutorialTest, MarkersStandInFrontOfTheLatestKitchenAndTable) {
    game::CustomerService* table = BuildTable(engine::Vec3{2, 0, 1});
    const engine::Vec3 marker = tutorial->firstTable->transform().position();
    // The marker keeps the table's x and stands 6 further along z: a table at (2, 0, 1) gives a
    // marker at (2, 0, 7). It has moved by the time BuildTable returns, before any frame.
    EXPECT_NEAR(marker.x, 2.0f, 1e-4f);
    EXPECT_NEAR(marker.z, 7.0f, 1e-4f);
    (void)table;
    SetFlags({ConstantManager::UNLOCK_kITCHEN_DONE, ConstantManager::UNLOCK_TABLE_DONE,
              ConstantManager::SET_KITCHEN_MENU, ConstantManager::TAKE_SUSHI_DONE});
    StartPlay();
    // Even without a player to draw a line from, the update must still pick its target.
    tutorial->gm->restaurantPlayer = nullptr;
    StepFrames(1);
    EXPECT_EQ(tutorial->tutorialTarget, &tutorial->firstTable->transform());
}

}  // namespace
