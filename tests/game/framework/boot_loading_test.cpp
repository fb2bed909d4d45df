// The boot screen is the loading screen: the level builds behind it a slice a frame, its bar
// fills as it goes, and the level takes over when the boot calls for it, already built.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/framework/boot_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;

class BootLoadingTest : public testing_support::HeadlessFixture {};

TEST_F(BootLoadingTest, TheLevelBuildsBehindTheBarAndTakesOverBuiltWhenCalledFor) {
    BootGame();
    GameObject* fillObject = GameObject::Find("LoadingFill");
    ASSERT_NE(fillObject, nullptr);
    const engine::Image* fill = fillObject->GetComponent<engine::Image>();
    ASSERT_NE(fill, nullptr);

    for (int i = 0; i < 10 && !engine::SceneManager::LoadPending(); ++i) StepFrames(1);
    ASSERT_TRUE(engine::SceneManager::LoadPending()) << "the boot starts the level's build";
    float last = 0.0f;
    int framesToBuild = 0;
    for (; framesToBuild < 200 && engine::SceneManager::LoadProgress() < 1.0f; ++framesToBuild) {
        StepFrames(1);
        const float progress = engine::SceneManager::LoadProgress();
        EXPECT_GE(progress, last);
        last = progress;
        // The bar shows the share built when its frame began.
        EXPECT_LE(fill->fillAmount(), progress);
        EXPECT_EQ(GameObject::FindObjectOfType<game::GameManager>(true), nullptr)
            << "the level stays out of the boot scene's sight while it builds";
        EXPECT_NE(GameObject::FindObjectOfType<game::BootManager>(), nullptr);
    }
    ASSERT_FLOAT_EQ(last, 1.0f);
    EXPECT_GT(framesToBuild, 1) << "over several frames";
    StepFrames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    const double built = static_cast<double>(framesToBuild) / 60.0;
    EXPECT_LT(built, game::BootManager::kLevelLoadDelaySeconds) << "built before it is called for";

    int frames = 0;
    while (frames < 200 && !GameObject::FindObjectOfType<game::GameManager>()) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_NE(GameObject::FindObjectOfType<game::GameManager>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<game::BootManager>(), nullptr);
    EXPECT_EQ(GameObject::Find("LoadingFill"), nullptr);
    EXPECT_FALSE(engine::SceneManager::LoadPending());
    EXPECT_TRUE(engine::SceneManager::BuildFailure().empty());
}

}  // namespace
