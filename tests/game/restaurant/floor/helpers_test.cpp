// The belt, the trash and the follow and motion helpers.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/pool_manager.h"
#include "game/restaurant/floor/conveyor_belt.h"
#include "game/restaurant/floor/motion_helpers.h"
#include "game/restaurant/floor/off_screen_handler.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/floor/target_follower.h"
#include "game/restaurant/floor/trash.h"
#include "game/restaurant/service/collectible_object.h"
#include "tests/game/restaurant/floor/floor_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Checks the belt, the trash, the follower, the bobbing mover and the off-screen handler in small
// scenes built in code. Each test runs after the base SetUp has started the locator, sets public
// fields on the components, then steps frames or calls a method directly and reads the result.
// Components that need their fields when they wake are added to an inactive object, which is
// activated once they are filled in. Where the manager is needed, it starts last, because it
// distributes itself only to objects that already exist.
class HelpersTest : public floor_test::FloorWorld {};

TEST_F(HelpersTest, BeltFillsItsStorageToCapacityAndResumesWhenAnItemIsTaken) {
    const engine::Template* roll = floor_test::ItemKind("Roll", "Roll");
    // The storage stands at the same point as the belt's destination, x = 3, and its capacity of 3
    // is what stops the belt.
    game::Storage* end = floor_test::MakeStorage("End", 1, Vec3{3.0f, 0.0f, 0.0f});
    end->capacity = 3;
    end->supportedStorageObjects = {roll};
    GameObject* go = GameObject::Create("Belt");
    auto* belt = go->AddComponent<game::Conveyor_Belt>();
    belt->resourcePrefab = roll;
    belt->creatingPoint = &GameObject::Create("Start")->transform();
    GameObject* dest = GameObject::Create("Dest");
    dest->transform().SetPosition(Vec3{3.0f, 0.0f, 0.0f});
    belt->destinationPoint = &dest->transform();
    belt->storage = end;
    belt->convertingTime = 0.5f;

    StepSeconds(0.9);
    EXPECT_EQ(end->totalTaken, 0);  // the first item comes about a second after creation
    StepSeconds(5.0);
    EXPECT_EQ(end->totalTaken, 3);
    EXPECT_FALSE(belt->belt_Is_Producing);
    EXPECT_GT(belt->angle, 2.9f);  // one texture length per item

    // Proves that an item really left: the count drops from 3 to 2, so the 3 expected below can
    // only come from a newly made item. Without this check a belt that never resumed could pass.
    ASSERT_NE(end->Release_A_Stack_Top_Resource(), nullptr);
    StepSeconds(2.0);
    EXPECT_EQ(end->totalTaken, 3);
}

// Listens as an ordinary behaviour and keeps the name of each recipe reported as consumed, in
// order and with repeats. It must exist before StartManager runs.
class RecipeProbe : public game::ZorvikBehaviour {
public:
    std::vector<std::string> eaten;
    void OnConsummingRecipe(const game::Recipe_Data& r) override { eaten.push_back(r.name); }
};

TEST_F(HelpersTest, EveryItemThrownInTheTrashCountsAsAConsumedDish) {
    const engine::Template* dish = floor_test::ItemKind("Blue Tang Maki", "Dish_Blue_Tang");
    GameObject* go = GameObject::Create("Trash");
    go->SetActive(false);  // wakes with its fields set, as a scene object does
    auto* zone = go->AddComponent<game::StorageController>();
    zone->storage = floor_test::MakeStorage("Bin", 1);
    zone->storage->vanishAfterCollect = true;
    zone->storage->supportedStorageObjects = {dish};
    auto* trash = go->AddComponent<game::Trash>();
    trash->StorageController = zone;
    go->SetActive(true);
    auto* probe = GameObject::Create("Probe")->AddComponent<RecipeProbe>();
    StartManager();
    for (int i = 0; i < 2; ++i) {
        GameObject* d = floor_test::MakeItem(*dish);
        ASSERT_TRUE(zone->storage->Store_This_Resource(&d->transform(), std::function<void()>{}));
    }
    // No frame is stepped after the items are stored, so each dish has to be reported during the
    // store call itself. Two equal names show that repeats of one kind are counted separately.
    EXPECT_EQ(probe->eaten, (std::vector<std::string>{"Blue Tang Maki", "Blue Tang Maki"}));
}

TEST_F(HelpersTest, FollowerAxesAcceptOnlyTheirChanges) {
    struct Case {
        game::AcceptedValueType accepted;
        float current, next, expected;
    };
    // Each row gives the axis's current value, the proposed one and the one kept. With
    // ONLY_POSITIVE at 1, a proposed 0.5 is refused and 1 stays, while 1.5 is taken; NONE keeps 1
    // even when offered 7.
    const Case cases[] = {
        {game::AcceptedValueType::BOTH, 1.0f, 0.5f, 0.5f},
        {game::AcceptedValueType::ONLY_POSITIVE, 1.0f, 0.5f, 1.0f},
        {game::AcceptedValueType::ONLY_POSITIVE, 1.0f, 1.5f, 1.5f},
        {game::AcceptedValueType::ONLY_NEGETIVE, 1.0f, 1.5f, 1.0f},
        {game::AcceptedValueType::ONLY_NEGETIVE, 1.0f, 0.5f, 0.5f},
        {game::AcceptedValueType::NONE, 1.0f, 7.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(game::AcceptAxis(c.accepted, c.current, c.next), c.expected);
    }

    GameObject* target = GameObject::Create("Target");
    GameObject* go = GameObject::Create("Follower");
    // Starts above the target's height of -3, so each step would pull y down and ONLY_POSITIVE has
    // to refuse it, while x and z are still free to close in.
    go->transform().SetPosition(Vec3{0.0f, 5.0f, 0.0f});
    auto* f = go->AddComponent<game::TargetFollower>();
    f->followTarget = &target->transform();
    f->followSmoothness = 0.1f;
    f->followY = game::AcceptedValueType::ONLY_POSITIVE;
    target->transform().SetPosition(Vec3{4.0f, -3.0f, 2.0f});
    StepSeconds(2.0);
    EXPECT_NEAR(go->transform().position().x, 4.0f, 1e-2f);
    EXPECT_NEAR(go->transform().position().z, 2.0f, 1e-2f);
    // Compared as equal rather than near, since a refused axis keeps its value instead of easing
    // towards the target.
    EXPECT_FLOAT_EQ(go->transform().position().y, 5.0f);  // never moved down
}

TEST_F(HelpersTest, LookSmoothnessZeroSnapsAndOneNeverTurns) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(Vec3{5.0f, 0.0f, 0.0f});
    for (float smooth : {0.0f, 1.0f}) {
        GameObject* go = GameObject::Create("Looker");
        auto* f = go->AddComponent<game::TargetFollower>();
        f->followEnable = false;
        f->lookEnable = true;
        f->lookTarget = &target->transform();
        f->lookSmoothness = smooth;
        // Called directly for one sixtieth of a second, so the result is that of a single step.
        // The target lies along +x and an unturned object faces +z: smoothness 0 must give forward
        // x = 1 at once, and 1 must leave forward z = 1.
        f->Step(1.0f / 60.0f);
        const Vec3 forward = go->transform().forward();
        if (smooth == 0.0f) {
            EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
        } else {
            EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
        }
    }
}

TEST_F(HelpersTest, MoveableObjectStaysStrictlyInsideItsRange) {
    GameObject* go = GameObject::Create("Bobber");
    go->SetActive(false);
    auto* m = go->AddComponent<game::MoveableObject>();
    m->movingTransfrom = &go->transform();
    m->positiveMove = Vec3{2.0f, 0.0f, 0.0f};
    m->negetiveMove = Vec3{-1.0f, 0.0f, 0.0f};  // made non-negative
    m->moveSpeed = Vec3{1.0f, 0.0f, 0.0f};
    go->SetActive(true);
    float low = 0.0f, high = 0.0f;
    // 600 frames are about ten seconds, enough at this speed to come near both ends. The lowest x
    // must fall between -1 and -0.9 and the highest between 1.9 and 2, so the mover nearly reaches
    // its limits but never touches them.
    for (int i = 0; i < 600; ++i) {
        StepFrames(1);
        low = std::min(low, go->transform().localPosition().x);
        high = std::max(high, go->transform().localPosition().x);
    }
    EXPECT_GT(low, -1.0f);
    EXPECT_LT(high, 2.0f);
    EXPECT_LT(low, -0.9f);
    EXPECT_GT(high, 1.9f);
}

TEST_F(HelpersTest, AnObjectLeavingTheViewGetsOneIndicatorUntilItComesBack) {
    const engine::Template* arrow{};
    {
        // The indicator is placed under the canvas, so its root gets a RectTransform. Its tag is
        // the key under which the pool is read at the end.
        engine::Template t{"Indicator",
                           [](GameObject& root) { root.AddComponent<engine::RectTransform>(); }};
        t.tag = "Indicator";
        engine::Resources::Register(std::move(t));
        arrow = engine::Resources::Load("Indicator");
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition(Vec3{0.0f, 0.0f, -10.0f});
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    engine::RectTransform* canvasRect = engine::CreateUiObject("Canvas", nullptr);
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    GameObject* go = GameObject::Create("Customer");
    GameObject* hidden = GameObject::Create("Bubble", &go->transform());
    auto* h = go->AddComponent<game::OffScreenHandler>();
    h->camera = cam;
    h->canvasParent = &canvasRect->transform();
    h->offScreenUIIndicatorPrefab = arrow;
    h->showOffScreenIndicator = true;
    h->offScreenDisables = {hidden};
    StepFrames(3);
    EXPECT_FALSE(h->IsOffScreen());
    EXPECT_EQ(h->indicator(), nullptr);

    // Far to the side of a camera that stands at z = -10 and looks along +z, so the object is well
    // out of view.
    go->transform().SetPosition(Vec3{200.0f, 0.0f, 0.0f});
    StepFrames(5);
    EXPECT_TRUE(h->IsOffScreen());
    EXPECT_FALSE(hidden->activeSelf());
    GameObject* shown = h->indicator();
    ASSERT_NE(shown, nullptr);
    StepFrames(5);
    EXPECT_EQ(h->indicator(), shown);  // the same one, not a new one each step

    go->transform().SetPosition(Vec3{0.0f});
    StepFrames(3);
    EXPECT_EQ(h->indicator(), nullptr);
    EXPECT_TRUE(hidden->activeSelf());
    // One pooled entry shows that the indicator was given back and that no second one was made.
    // Indexing a missing key would create an empty queue, so a lost indicator fails here as 0.
    EXPECT_EQ(game::ZorvikTools::Instance()->poolManager->poolDictionary["Indicator"].size(), 1u);
}

}  // namespace

namespace {

class CollectibleTest : public floor_test::FloorWorld {};

TEST_F(CollectibleTest, StandingOnAPickUpForItsTimeCapturesItAndLeavingAbandonsIt) {
    GameObject* go = GameObject::Create("Pile");
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    auto* pile = go->AddComponent<game::CollectibleObject>();
    pile->captureTime = 0.5f;
    go->SetActive(true);
    GameObject* cook = GameObject::Create("Cook");
    auto* feet = cook->AddComponent<engine::BoxCollider>();
    StartManager();
    // The pile has to be made collectable before the cook steps on it; capture is tried only after
    // this.
    pile->SetObjectCollectable();
    StepFrames(2);

    // The test makes the trigger calls itself, one stay per frame, so the time spent standing is
    // known exactly.
    pile->OnTriggerEnter(*feet);
    for (int i = 0; i < 20; ++i) {
        pile->OnTriggerStay(*feet);
        StepFrames(1);
    }
    EXPECT_FALSE(pile->IsCaptureCompletedByThisObject(cook));  // a third of a second
    // Forty frames in total are about 0.67 s, past the capture time of 0.5 s.
    for (int i = 0; i < 20; ++i) {
        pile->OnTriggerStay(*feet);
        StepFrames(1);
    }
    EXPECT_TRUE(pile->IsCaptureCompletedByThisObject(cook));
    // Leaving gives up even a completed capture and sets the timer back to zero, so the next visit
    // starts afresh.
    pile->OnTriggerExit(*feet);
    EXPECT_FALSE(pile->IsCaptureCompletedByThisObject(cook));
    EXPECT_FLOAT_EQ(pile->currentCaptureTime, 0.0f);

    // Once collected, the pile is no longer ready and its collider is off.
    pile->SetObjectCollected();
    EXPECT_FALSE(pile->isReadyToPickUp);
    EXPECT_FALSE(box->enabled());
}

}  // namespace
