#pragma once
// A bare yard for the extras tests: the locator and the yard's own manager, walked into play.
#include "engine/core/game_object.h"
#include "game/extras/extras_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace extras_test {

class ExtrasWorld : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        framework_test::StartLocator();
    }

    // Call after the test's objects exist: the manager hands itself out and starts play.
    game::ExtrasManager* StartPlay() {
        manager = engine::GameObject::Create("ExtrasManager")->AddComponent<game::ExtrasManager>();
        StepFrames(4);
        return manager;
    }

    game::ExtrasManager* manager = nullptr;
};

}  // namespace extras_test
