// The pile of notes at the very first start: collected once, one note per physics step.
#include <gtest/gtest.h>

#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/framework/zorvik_tools.h"
#include "game/restaurant/floor/currency_system.h"
#include "game/restaurant/service/initila_cash.h"
#include "tests/game/restaurant/service/service_fixture.h"

namespace {

using service_test::ServiceFixture;

// Checks the pile of starting cash: a player who touches its trigger is paid one unit per note, a
// note per physics step. The stored key is set while the payment is still running, so the pile
// counts as collected from then on. Each test builds the level, moves the player onto the pile,
// and restarts the level either after the last note or partway through.
class FirstCashPileTest : public ServiceFixture {
protected:
    void BuildLevel() {
        BuildWorld();
        engine::GameObject* go = engine::GameObject::Create("InitilaCash");
        // Kept off until the notes and the trigger are in place, so the pile wakes complete.
        go->SetActive(false);
        go->transform().SetPosition(engine::Vec3{0.0f, 0.5f, 0.0f});
        // The number of child notes decides the payment: twenty children, twenty units.
        for (int i = 0; i < 20; ++i) engine::GameObject::Create("Note", &go->transform());
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetSize(engine::Vec3{1.5f});
        trigger->SetIsTrigger(true);
        go->AddComponent<game::InitilaCash>();
        go->SetActive(true);
        StartPlay();
    }
    engine::GameObject* Player() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetLayer(game::ConstantManager::LAYER_PLAYER);
        // Starts well away from the pile, so the collection begins only when a test moves the
        // player.
        go->transform().SetPosition(engine::Vec3{10.0f, 0.5f, 10.0f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3{0.6f});
        return go;
    }
    void RestartLevel() {
        // The level is built with a new pile each time, so if none is found afterwards, it was the
        // stored key that removed it.
        RestartEngine();
        BuildLevel();
    }
};

TEST_F(FirstCashPileTest, APileOfTwentyNotesPaysTwentyOneNotePerPhysicsStepAndNeverComesBack) {
    BuildLevel();
    const std::uint64_t before = money->totalCurrency;
    engine::GameObject* player = Player();
    player->transform().SetPosition(engine::Vec3{0.0f, 0.5f, 0.0f});
    StepFrames(3);
    EXPECT_TRUE(engine::Settings::HasKey("__InitilaCash"));
    const std::uint64_t early = money->totalCurrency - before;
    EXPECT_GE(early, 1u);
    // Fewer than 20 after three frames shows that the notes are not paid all at once.
    EXPECT_LT(early, 20u);
    // Each wait of a physics step ends on the first frame after it.
    StepSeconds(20 * (engine::Time::FixedDeltaTime() + kFrameTime));
    EXPECT_EQ(money->totalCurrency - before, 20u);

    RestartLevel();
    StepFrames(2);
    EXPECT_EQ(engine::GameObject::Find("InitilaCash"), nullptr);
}

TEST_F(FirstCashPileTest, QuittingDuringTheCollectionKeepsTheCountedNotesAndThePileStaysGone) {
    BuildLevel();
    const std::uint64_t before = money->totalCurrency;
    Player()->transform().SetPosition(engine::Vec3{0.0f, 0.5f, 0.0f});
    StepFrames(4);
    const std::uint64_t counted = money->totalCurrency - before;
    // The restart has to fall between the first and the last note, or the test would prove nothing
    // about an interrupted collection.
    ASSERT_GT(counted, 0u);
    ASSERT_LT(counted, 20u);
    RestartLevel();
    StepFrames(2);
    EXPECT_EQ(engine::GameObject::Find("InitilaCash"), nullptr);
    // Notes already counted survive the restart, and the rest are not paid later.
    EXPECT_EQ(money->totalCurrency, before + counted);
}

}  // namespace
