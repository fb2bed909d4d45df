// Scenes: loading at the end of the frame, objects kept across loads, the loaded event.
#include <gmock/gmock.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Marker::destroyed = 0;
        SceneManager::Register(
            0, "Boot", [](Scene&) { GameObject::Create("boot-object")->AddComponent<Marker>(); });
        SceneManager::Register(
            1, "Level", [](Scene&) { GameObject::Create("level-object")->AddComponent<Marker>(); });
    }
};

TEST_F(SceneTest, LoadingKeepsPersistentObjectsAndReplacesTheRest) {
    Engine::AddStartupHook([] {
        auto* tools = GameObject::Create("tools");
        GameObject::Create("pool", &tools->transform());
        tools->AddComponent<Marker>();
        DontDestroyOnLoad(tools);
    });
    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().Subscribe([&](Scene& s) {
        // By now the new scene's objects exist and have woken.
        loaded.push_back(s.name() + ":" + (GameObject::Find("level-object") ? "level" : "-"));
    });
    Engine::Boot();
    ASSERT_NE(GameObject::Find("boot-object"), nullptr);
    Ref<GameObject> tools(GameObject::Find("tools"));

    EXPECT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_TRUE(SceneManager::LoadPending());
    EXPECT_NE(GameObject::Find("boot-object"), nullptr) << "the load waits for the frame's end";
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("boot-object"), nullptr);
    EXPECT_NE(GameObject::Find("level-object"), nullptr);
    EXPECT_TRUE(tools);
    EXPECT_NE(tools->transform().Find("pool"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_THAT(loaded, ::testing::ElementsAre("Boot:-", "Level:level"));
    EXPECT_EQ(SceneManager::ActiveScene().GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALine) {
    EXPECT_FALSE(SceneManager::LoadScene(5));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadPending());
    EXPECT_TRUE(log().Contains("no scene named 'Nowhere'"));
}

TEST_F(SceneTest, ShutdownDestroysEverythingAndForgetsRegistrations) {
    Engine::Boot();
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Marker>();
    DontDestroyOnLoad(kept);
    Restart();
    EXPECT_EQ(Marker::destroyed, 2);
    EXPECT_TRUE(GameObject::AllObjects().empty());
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 0);
}

}  // namespace
