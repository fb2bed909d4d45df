/*
 * Checks the storage that stacks, hands out or swallows items, and the arc move that carries items
 * to it. Storing counts an item at once and then lets it fly, so most tests step time before they
 * look at positions or the pool. Releases and refusals are checked through the counters, the stack
 * index and the update event, which must agree with each other. Items that a storage does not keep
 * go back to a shared pool, whose queues the tests read by tag.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/framework/pool_manager.h"
#include "game/restaurant/floor/parabola_move.h"
#include "game/restaurant/floor/storage.h"
#include "tests/game/restaurant/floor/floor_test_support.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using floor_test::MakeItem;
using floor_test::MakeStorage;

class StorageTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        floor_test::StartLocator();
        fish = floor_test::ItemKind("Fish", "Fish");
        dish = floor_test::ItemKind("Dish", "Dish");
    }

    // Stores an item and lets it land.
    GameObject* StoreAndLand(game::Storage& s, const engine::Template& kind) {
        GameObject* item = MakeItem(kind);
        EXPECT_TRUE(s.Store_This_Resource(&item->transform(), std::function<void()>{}));
        StepSeconds(0.3);
        return item;
    }

    const engine::Template* fish = nullptr;
    const engine::Template* dish = nullptr;
};

TEST_F(StorageTest, StackPointsFillInTurnAndRiseOneGapPerRound) {
    game::Storage* s = MakeStorage("Tray", 3);
    s->supportedStorageObjects = {fish};
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(StoreAndLand(*s, *fish));

    // With three points, item i goes to point i % 3 at level i / 3, and a level is 0.25 high. Item
    // 3 is therefore back at x = 0, one gap up.
    const float expected[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(items[i]->transform().position().x, expected[i][0], 1e-4f) << "item " << i;
        EXPECT_NEAR(items[i]->transform().position().y, expected[i][1], 1e-4f) << "item " << i;
    }
    EXPECT_EQ(s->totalTaken, 4);
    EXPECT_EQ(s->resourceTaken, 4);
    // Counts items in flight, so it is 0 once all four have landed.
    EXPECT_EQ(s->transitioning, 0);

    // Releasing the top steps the stack index back to -1, so point 0 is next, one gap up
    // (three kept items over three points).
    EXPECT_EQ(s->Release_A_Stack_Top_Resource(), items[3]);
    EXPECT_EQ(s->stackIndex, -1);
    GameObject* next = StoreAndLand(*s, *fish);
    EXPECT_EQ(next->transform().parent(), s->transform().GetChild(0));
    EXPECT_NEAR(next->transform().position().y, 0.25f, 1e-4f);
}

TEST_F(StorageTest, StorageWithoutChildrenMakesItsOwnStackPoint) {
    game::Storage* s = MakeStorage("Plate", 0);
    ASSERT_EQ(s->transform().childCount(), 1);
    EXPECT_EQ(s->transform().GetChild(0)->gameObject().name(), "StroagePoint");
}

TEST_F(StorageTest, MatchingReleaseTakesTheEarliestOfTheKindAndClosesTheGap) {
    game::Storage* s = MakeStorage("Shelf", 1);
    s->supportedStorageObjects = {fish, dish};
    std::vector<GameObject*> items;
    // The kinds alternate so that the first dish lies in the middle, with a later dish and other
    // items above it.
    for (const engine::Template* kind : {fish, dish, fish, dish, fish}) {
        items.push_back(StoreAndLand(*s, *kind));
    }
    std::vector<float> before;
    for (GameObject* g : items) before.push_back(g->transform().localPosition().y);

    // The dish at index 1 is given, not the one at index 3 nearer the top.
    EXPECT_EQ(s->Release_A_Matching_Resource(dish), items[1]);
    EXPECT_EQ(s->totalTaken, 4);
    EXPECT_EQ(s->resourceTaken, 4);
    EXPECT_NEAR(items[0]->transform().localPosition().y, before[0], 1e-4f);
    for (int i = 2; i < 5; ++i) {
        // Each item above the gap sinks by one level of 0.25, while the item below it stays where
        // it was.
        EXPECT_NEAR(items[i]->transform().localPosition().y, before[i] - 0.25f, 1e-4f) << i;
    }
    // A kind the storage does not hold gives nothing and changes nothing.
    const engine::Template* coin = floor_test::ItemKind("Coin", "Coin");
    int events = 0;
    s->OnResourceUpdate.Subscribe([&](GameObject*) { ++events; });
    EXPECT_EQ(s->Release_A_Matching_Resource(coin), nullptr);
    // A null kind is treated like one that is not held. The cast gives the null a definite pointer
    // type.
    EXPECT_EQ(s->Release_A_Matching_Resource(static_cast<const engine::Template*>(nullptr)),
              nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(s->totalTaken, 4);
}

// A vanishing storage counts what it takes but keeps no item, so it can be empty and full at the
// same time.
TEST_F(StorageTest, VanishingStorageCountsToItsCapacityAndKeepsNothing) {
    game::Storage* s = MakeStorage("Site", 1);
    s->vanishAfterCollect = true;
    s->capacity = 20;
    s->supportedStorageObjects = {fish};
    for (int i = 0; i < 20; ++i) {
        GameObject* item = MakeItem(*fish);
        // No time passes in this loop. The capacity still holds, because an item is counted when
        // it is accepted and not when it lands.
        ASSERT_TRUE(s->Store_This_Resource(&item->transform(), std::function<void()>{})) << i;
    }
    GameObject* extra = MakeItem(*fish);
    EXPECT_FALSE(s->Store_This_Resource(&extra->transform(), std::function<void()>{}));
    // Empty refers to kept items and full to the count taken, which is 20 of 20.
    EXPECT_TRUE(s->IS_EMPTY());
    EXPECT_TRUE(s->IS_FULL());
    StepSeconds(0.3);
    EXPECT_TRUE(s->IS_EMPTY());
    EXPECT_EQ(s->Release_A_Stack_Top_Resource(), nullptr);
    // Every landed item went back to the pool.
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["Fish"].size(), 20u);

    // Setting the count back to 19 opens one place, so the item refused before is now accepted.
    s->TOTAL_TAKEN(19);
    EXPECT_TRUE(s->Store_This_Resource(&extra->transform(), std::function<void()>{}));
}

TEST_F(StorageTest, RefusalsChangeNothing) {
    game::Storage* s = MakeStorage("Hand", 1);
    s->capacity = 1;
    s->supportedStorageObjects = {fish};
    int events = 0;
    s->OnResourceUpdate.Subscribe([&](GameObject*) { ++events; });
    GameObject* wrong = MakeItem(*dish);
    EXPECT_EQ(s->Can_I_Store_This(wrong), nullptr);
    EXPECT_FALSE(s->Store_This_Resource(&wrong->transform(), std::function<void()>{}));
    EXPECT_EQ(s->Release_A_Stack_Top_Resource(), nullptr);
    // A refused store and a release from an empty storage must stay silent, or listeners would
    // react to a change that never happened.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(s->stackIndex, -1);

    GameObject* right = MakeItem(*fish);
    EXPECT_EQ(s->Can_I_Store_This(right), right);
    EXPECT_TRUE(s->Store_This_Resource(&right->transform(), std::function<void()>{}));
    EXPECT_EQ(events, 1);  // raised while the item is still in flight
    EXPECT_TRUE(s->IS_BUSY());
    // One item in flight already uses up the capacity of 1, so even the right kind is refused.
    EXPECT_FALSE(s->Can_I_Store_This(fish));  // full
}

TEST_F(StorageTest, CountsReadBackClampedAndKindsAreListedOnce) {
    game::Storage* s = MakeStorage("Board", 1);
    s->TOTAL_TAKEN(-3);
    EXPECT_EQ(s->TOTAL_TAKEN(), 0);
    // Unlike the total, this count is not held at zero and reads back as it was set.
    s->VISUAL_RESOURCE_TAKEN(-2);
    EXPECT_EQ(s->VISUAL_RESOURCE_TAKEN(), -2);

    s->Set_Storage_Type(fish, false);
    // Adding a kind twice must leave one entry.
    s->Set_Storage_Type(fish, false);
    EXPECT_EQ(s->supportedStorageObjects.size(), 1u);
    s->Set_Storage_Type(dish, false);
    EXPECT_EQ(s->supportedStorageObjects.size(), 2u);
    // True clears the list first, so only the kind just given remains.
    s->Set_Storage_Type(dish, true);
    ASSERT_EQ(s->supportedStorageObjects.size(), 1u);
    EXPECT_EQ(s->supportedStorageObjects[0], dish);
}

TEST_F(StorageTest, ResetReturnsEveryKeptItemToThePool) {
    game::Storage* s = MakeStorage("Shelf", 2);
    s->supportedStorageObjects = {dish};
    for (int i = 0; i < 3; ++i) StoreAndLand(*s, *dish);
    s->Reset_Storage();
    EXPECT_TRUE(s->IS_EMPTY());
    EXPECT_EQ(s->totalTaken, 0);
    auto& queue = game::ZorvikTools::Instance()->poolManager->poolDictionary["Dish"];
    ASSERT_EQ(queue.size(), 3u);
    // Pooled items wait inactive, so none of them stays visible on the shelf.
    for (auto& item : queue) EXPECT_FALSE(item->activeSelf());
}

TEST_F(StorageTest, ArcStoreRunsTheCarrierCompletionThenTheStoragesOwn) {
    game::Storage* hand = MakeStorage("Hand", 1, Vec3{2.0f, 1.0f, 0.0f});
    hand->supportedStorageObjects = {dish};
    GameObject* marker = GameObject::Create("Marker");
    marker->transform().SetPosition(Vec3{2.0f, 1.0f, 0.0f});
    GameObject* item = MakeItem(*dish, Vec3{-3.0f, 0.0f, 0.0f});
    auto* mover = item->AddComponent<game::ParabolaMove>();
    mover->endPoint = marker;
    mover->timeToReach = 0.25f;
    mover->destroyOnComplete = true;
    std::vector<std::string> order;
    // The carrier's action is set before the item is stored, and storing adds the storage's own
    // completion to the same flight. The in-flight count tells the order: it is still 1 if the
    // carrier's action runs first.
    mover->action = [&]() {
        order.push_back(hand->transitioning == 1 ? "carrier first" : "carrier late");
    };
    ASSERT_TRUE(hand->Store_This_Resource(&item->transform(), mover));
    EXPECT_EQ(hand->transitioning, 1);
    // The item is already counted here, although it has only just begun its arc.
    EXPECT_EQ(hand->resourceTaken, 1);
    StepSeconds(0.4);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "carrier first");
    EXPECT_EQ(hand->transitioning, 0);
    EXPECT_NEAR(glm::length(item->transform().position() - marker->transform().position()), 0.0f,
                1e-4f);
    EXPECT_EQ(item->GetComponent<game::ParabolaMove>(), nullptr);  // removed itself
}

TEST_F(StorageTest, ArcFollowsAMovingTargetAndEndsOnIt) {
    GameObject* target = GameObject::Create("Target");
    GameObject* item = GameObject::Create("Item");
    auto* mover = item->AddComponent<game::ParabolaMove>();
    int done = 0;
    mover->Initialized(&target->transform(), 0.5f, game::ParabolaMove::DefaultCurve(), 2.0f, true,
                       false, [&]() { ++done; });
    for (int frame = 0; frame < 40; ++frame) {
        // The target moves before each step, so the arc has to aim at its current place every
        // frame instead of at the point where it started.
        target->transform().SetPosition(Vec3{0.1f * frame, 0.0f, 3.0f});
        StepFrames(1);
    }
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(mover->running());
    // The last frame of the flight put the item exactly on where the target was then.
    const float landedX = item->transform().position().x;
    EXPECT_NEAR(item->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(item->transform().position().z, 3.0f, 1e-4f);
    // The target ends at x = 3.9, but the flight finished earlier. A smaller x shows that the item
    // stopped following once it had landed.
    EXPECT_LT(landedX, 0.1f * 39);
    EXPECT_NE(item->GetComponent<game::ParabolaMove>(), nullptr);  // not asked to go
}

}  // namespace
