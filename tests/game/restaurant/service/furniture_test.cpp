// Table seats' drop zones, the floor pads, the cash counter and the greeter at the door.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/restaurant/floor/storage.h"
#include "game/restaurant/floor/storage_controller.h"
#include "game/restaurant/service/cash_counter.h"
#include "game/restaurant/service/cashier.h"
#include "game/restaurant/service/interactable_plate.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using service_test::ServiceFixture;

// Tests the pieces of furniture that react to a dish or to somebody standing near. For the pads,
// the counter and the greeter a walker with a chosen layer is moved in and out of a trigger, and
// the layer decides whether it counts. The seats are tested through their storage instead: adding
// or taking a dish must hide the drop zone of that seat alone. A walker starts far off, so that
// each contact comes from a move made by the test.
class FurnitureTest : public ServiceFixture {
protected:
    // A walker on `layer` that touches triggers, placed far from everything.
    engine::GameObject* Walker(int layer) {
        engine::GameObject* go = engine::GameObject::Create("Walker");
        go->SetLayer(layer);
        go->transform().SetPosition(engine::Vec3{30.0f, 0.0f, 30.0f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3{0.5f});
        return go;
    }
    void MoveTo(engine::GameObject* go, const engine::Vec3& at) {
        go->transform().SetPosition(at);
        // A jump in position touches nothing by itself; the frames give physics the time to report
        // who entered and who left.
        StepFrames(3);
    }
};

TEST_F(FurnitureTest, AChangeOnOneSeatHidesOnlyThatSeatsDropZone) {
    BuildWorld();
    game::CustomerService* table = BuildTable(engine::Vec3{0, 0, 0});
    game::Customer_ServicePoint& left = table->servicePoints[0];
    game::Customer_ServicePoint& right = table->servicePoints[1];
    EXPECT_FALSE(left.inputController->gameObject().activeSelf());
    EXPECT_FALSE(right.inputController->gameObject().activeSelf());
    // Both zones are shown by hand, with no customer ordering, so that a zone hidden later can
    // only be the work of the storage change.
    left.inputController->gameObject().SetActive(true);
    right.inputController->gameObject().SetActive(true);
    right.inputController->storage->Set_Storage_Type(maki.cookdedOutputType, true);
    ASSERT_TRUE(Serve(right, maki));
    // The left zone must stay: each seat has to answer to its own storage and not to a change at
    // its neighbour.
    EXPECT_TRUE(left.inputController->gameObject().activeSelf());
    EXPECT_FALSE(right.inputController->gameObject().activeSelf());
    // Taking the dish off hides the zone too, even right after it was shown.
    StepSeconds(0.5);
    right.inputController->gameObject().SetActive(true);
    ASSERT_NE(right.inputController->storage->Release_A_Stack_Top_Resource(), nullptr);
    // No frame is stepped after the release, so the zone is hidden within the call itself.
    EXPECT_FALSE(right.inputController->gameObject().activeSelf());
}

TEST_F(FurnitureTest, APadGrowsWhileItsFirstVisitorStandsOnIt) {
    BuildWorld();
    StartPlay();
    engine::GameObject* go = engine::GameObject::Create("Pad");
    go->SetActive(false);  // wakes once its size is set
    engine::GameObject* look = engine::GameObject::Create("Look", &go->transform());
    look->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::kPlane),
                                             std::make_shared<engine::Material>());
    auto* pad = go->AddComponent<game::InteractablePlate>();
    pad->size = engine::Vec2{2.0f, 2.0f};
    go->SetActive(true);
    EXPECT_EQ(pad->SpriteSize(), engine::Vec2(2.0f, 2.0f));
    engine::GameObject* first = Walker(game::ConstantManager::LAYER_PLAYER);
    engine::GameObject* second = Walker(game::ConstantManager::LAYER_WAITER);
    MoveTo(first, engine::Vec3{0, 0.5f, 0});
    // The pad grows by half a unit each way, from 2 to 2.5.
    EXPECT_EQ(pad->SpriteSize(), engine::Vec2(2.5f, 2.5f));
    // The second visitor comes and goes while the first stays put, so the checks below tell the
    // size and the remembered visitor apart: the size goes back to 2, yet the first is still the
    // one kept.
    MoveTo(second, engine::Vec3{0.3f, 0.5f, 0});
    MoveTo(second, engine::Vec3{30, 0, 30});
    EXPECT_EQ(pad->SpriteSize(), engine::Vec2(2.0f, 2.0f)) << "any leave shrinks it back";
    EXPECT_EQ(pad->interactingObject.Get(), first);
}

TEST_F(FurnitureTest, OnlyThePlayerMansTheCashCounter) {
    BuildWorld();
    engine::GameObject* go = engine::GameObject::Create("Counter");
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(engine::Vec3{2.0f});
    trigger->SetIsTrigger(true);
    auto* counter = go->AddComponent<game::CashCounter>();
    engine::GameObject* waiter = Walker(game::ConstantManager::LAYER_WAITER);
    // The waiter stays inside the trigger for the rest of the test, so the player is accepted with
    // somebody else already there.
    MoveTo(waiter, engine::Vec3{0.0f});
    EXPECT_FALSE(counter->counterManager);
    engine::GameObject* player = Walker(game::ConstantManager::LAYER_PLAYER);
    MoveTo(player, engine::Vec3{0.2f, 0.0f, 0.0f});
    EXPECT_EQ(counter->counterManager.Get(), player);
    MoveTo(player, engine::Vec3{30.0f, 0.0f, 30.0f});
    // The player's leaving empties the post; the waiter still standing there does not inherit it.
    EXPECT_FALSE(counter->counterManager);
}

TEST_F(FurnitureTest, TheGreeterBowsToCustomersOnlyDuringPlay) {
    BuildWorld();
    auto controller = std::make_shared<engine::AnimatorController>("greeter");
    controller->AddTrigger("Recive_Payment");
    controller->AddState(engine::clips::Still("Idle"));
    controller->AddState(engine::clips::Still("Bow"));
    // No transition leads out of Bow, so the state can still be read after the frames that MoveTo
    // steps.
    controller->AddAnyStateTransition("Bow").If("Recive_Payment");
    engine::GameObject* go = engine::GameObject::Create("Greeter");
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->SetSize(engine::Vec3{2.0f});
    trigger->SetIsTrigger(true);
    // The greeter plays its bow through this animator, so it is handed over before any customer
    // arrives.
    go->AddComponent<game::Cashier>()->anim = anim;
    engine::GameObject* customer = Walker(game::ConstantManager::LAYER_CUSTOMER);
    MoveTo(customer, engine::Vec3{0.0f});
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    // The customer has to step out before play starts, so that coming back counts as a new entry;
    // the first one was ignored and left the greeter in Idle.
    MoveTo(customer, engine::Vec3{30.0f, 0.0f, 30.0f});
    StartPlay();
    MoveTo(customer, engine::Vec3{0.0f});
    EXPECT_EQ(anim->GetCurrentStateName(), "Bow");
}

}  // namespace
