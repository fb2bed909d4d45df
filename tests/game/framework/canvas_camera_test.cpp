// The message box pauses and resumes play, the tutorial hand walks its path, and the camera
// manager's shake and slow motion put everything back when they end.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/content/zorvik_tools_template.h"
#include "game/framework/camera_manager.h"
#include "game/framework/canvas_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using game::GameState;

// Each test gets a live locator from SetUp and reaches the canvas and camera managers through
// tools_. The level manager is not part of the set-up: a test that needs a game state adds it with
// StartPlaying.
class CanvasCameraTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::Resources::Register(game::content::ZorvikToolsTemplate());
        // The template has to be registered before this hook runs, and Instance is read after it
        // because the hook is what creates the locator.
        game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
        tools_ = game::ZorvikTools::Instance();
    }
    // Three frames carry the manager through NONE, GAME_DATA_LOADED and GAME_INITIALIZED, one
    // state a frame. The start request then needs a fourth frame before the state is stored.
    game::GameManager* StartPlaying() {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        StepFrames(3);
        gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
        StepFrames(1);
        return gm;
    }
    game::ZorvikTools* tools_ = nullptr;
};

TEST_F(CanvasCameraTest, TheMessageBoxPausesPlayAndItsButtonResumesIt) {
    std::vector<std::string> journal;
    framework_test::AddProbe(journal, "p");
    game::GameManager* gm = StartPlaying();
    game::CanvasManager* canvas = tools_->canvasManager.Get();
    EXPECT_FALSE(canvas->messagePanel->activeSelf());
    journal.clear();

    canvas->ShowMessage("Kitchen built", "Step onto it to choose a recipe.");
    // A second box must not replace the one showing, so the title checked below is still the first
    // one.
    canvas->ShowMessage("Ignored", "a second box while the first shows");
    EXPECT_TRUE(canvas->messagePanel->activeSelf());
    EXPECT_EQ(canvas->title->text(), "Kitchen built");
    // ShowMessage only requests the pause; the manager carries it out during a frame.
    StepFrames(1);
    EXPECT_EQ(gm->gameState, GameState::GAME_PLAY_PAUSED);
    // Comparing the whole list also proves that the ignored box did not pause a second time.
    EXPECT_EQ(framework_test::Only(journal, "p:pause"), std::vector<std::string>{"p:pause"});

    canvas->okButton->onClick.Publish();
    StepFrames(1);
    EXPECT_FALSE(canvas->messagePanel->activeSelf());
    EXPECT_EQ(gm->gameState, GameState::GAME_PLAY_STARTED);
    // The canvas holds its own gameState, which has to follow the manager's back to play.
    EXPECT_EQ(canvas->gameState, GameState::GAME_PLAY_STARTED);
    EXPECT_EQ(framework_test::Only(journal, "p:unpause"), std::vector<std::string>{"p:unpause"});
}

TEST_F(CanvasCameraTest, TheHandRestartsFromTheFirstPointAfterEachPass) {
    game::CanvasManager* canvas = tools_->canvasManager.Get();
    int passes = 0;
    canvas->Show_TutorialHand(
        std::vector<engine::Vec3>{{200, 400, 0}, {200, 700, 0}, {500, 700, 0}}, 1000.0f, false,
        [&passes] { ++passes; });
    EXPECT_TRUE(canvas->tutorialHand->activeSelf());
    canvas->Show_TutorialHand({0, 0, 0}, {10, 10, 0}, 50.0f, false);  // ignored while showing
    // Three points left in the path show that the two-point call changed nothing.
    EXPECT_EQ(canvas->path.size(), 3u);
    // 600 pixels at 1000 a second is 0.6 s a pass, plus a step at each turn.
    StepSeconds(0.75);
    // After 0.75 s the first pass is over and the hand is on the first leg of the second, so its
    // next end point is index 1 again.
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(canvas->nextEndPointIndex, 1);
    StepSeconds(0.7);
    // About 1.45 s have passed: two passes take a little over 1.2 s and a third would need more
    // than 1.8 s.
    EXPECT_EQ(passes, 2);
    canvas->TutorialHide();
    EXPECT_FALSE(canvas->tutorialHand->activeSelf());
}

TEST_F(CanvasCameraTest, ShakingPutsTheCameraBackAndCallsTheAction) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({1, 8, -6});
    bool done = false;
    tools_->cameraManager->ShakeDefaultCamera(0.3f, 0.5f, false, [&done] { done = true; });
    StepFrames(2);
    // The camera must be seen away from its place first, or the check after the shake would also
    // pass if nothing had moved.
    EXPECT_NE(cameraObject->transform().position(), (engine::Vec3{1, 8, -6}));
    StepSeconds(0.4);
    EXPECT_TRUE(done);
    // Exact equality is meant: the saved position is put back, not approached.
    EXPECT_EQ(cameraObject->transform().position(), (engine::Vec3{1, 8, -6}));

    tools_->cameraManager->ShakeParentOfCamera(0.2f, 0.5f, true);
    StepSeconds(0.3);
    // The temporary parent is still attached after the shake, and the next line dereferences it.
    ASSERT_NE(cameraObject->transform().parent(), nullptr);
    EXPECT_EQ(cameraObject->transform().parent()->gameObject().name(), "Temporary_CameraParent");
    // The world position now comes through the parent's transform, so a small tolerance replaces
    // exact equality.
    EXPECT_NEAR(glm::distance(cameraObject->transform().position(), engine::Vec3{1, 8, -6}), 0.0f,
                1e-4f);
}

TEST_F(CanvasCameraTest, SlowMotionRecoversAndGivesThePhysicsStepBack) {
    // Read before the slow motion starts, because that call scales the physics step as well.
    const float fixed = engine::Time::FixedDeltaTime();
    tools_->cameraManager->DoSlowMotion(1.0f, 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), fixed * 0.2f, 1e-6f);
    tools_->cameraManager->DoSlowMotion(5.0f, 0.01f);  // ignored while one runs
    StepSeconds(0.4);
    // The scale climbs gradually: 0.4 s into a recovery of 1 s it has left 0.2 but has not reached
    // 1.
    EXPECT_GT(engine::Time::TimeScale(), 0.5f);
    EXPECT_LT(engine::Time::TimeScale(), 0.7f);
    // The physics step keeps its ratio to the time scale during the recovery, not just at its two
    // ends.
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), fixed * engine::Time::TimeScale(), 1e-6f);
    StepSeconds(1.0);
    EXPECT_FALSE(tools_->cameraManager->isSlowMotionActive);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), fixed);
}

}  // namespace
