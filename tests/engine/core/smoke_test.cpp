/*
 * Steps the headless engine three frames and checks that a behaviour added to a fresh object got
 * one Update per frame, in step with the engine's own frame count.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class EngineSmokeTest : public testing_support::HeadlessFixture {};

TEST_F(EngineSmokeTest, ABehaviourIsUpdatedEveryFrame) {
    auto* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<Counter>();
    StepFrames(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

}  // namespace
