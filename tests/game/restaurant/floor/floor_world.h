#pragma once
// A small restaurant world for the floor tests: the locator, a level manager walked to
// GAME_INITIALIZED (or on into play), and a camera with its follower.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/target_follower.h"
#include "tests/game/restaurant/floor/floor_test_support.h"

namespace floor_test {

class FloorWorld : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartLocator();
    }

    // Call after the scene objects of a test exist: the manager distributes itself to them.
    game::GameManager* StartManager(bool play = true) {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        follower = cameraObject->AddComponent<game::TargetFollower>();
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);
        manager = go->AddComponent<game::GameManager>();
        manager->cam = camera;
        go->SetActive(true);
        StepFrames(4);  // NONE, GAME_DATA_LOADED, GAME_INITIALIZED
        if (play) {
            manager->ChangeGameState(game::GameState::GAME_PLAY_STARTED);
            StepFrames(2);
        }
        return manager;
    }

    game::GameManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    game::TargetFollower* follower = nullptr;
};

}  // namespace floor_test
