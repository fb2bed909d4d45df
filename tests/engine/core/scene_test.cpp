// Scenes: loading at the end of the frame, objects kept across loads, the loaded event, and
// scenes built a slice a frame beside the one that plays on.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

// Counts what happens to its instances. The counters are static so that a test can still read them
// after the objects they count are gone.
struct Marker : Behaviour {
    static inline int destroyed = 0;
    static inline int awoken = 0;
    static inline int updates = 0;
    void Awake() override { ++awoken; }
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Statics outlive a test, so without these resets the counts of an earlier test would leak
        // into the exact numbers expected below.
        Marker::destroyed = 0;
        Marker::awoken = 0;
        Marker::updates = 0;
        // Boot and Level each make one object with one Marker, so a load adds one to awoken and
        // leaving such a scene adds one to destroyed.
        SceneManager::Register(
            0, "Boot", [](Scene&) { GameObject::Create("boot-object")->AddComponent<Marker>(); });
        SceneManager::Register(
            1, "Level", [](Scene&) { GameObject::Create("level-object")->AddComponent<Marker>(); });
    }
};

TEST_F(SceneTest, LoadingKeepsPersistentObjectsAndReplacesTheRest) {
    // The hook runs during Boot. Only the root is handed to DontDestroyOnLoad; "pool" has to
    // survive as its child.
    Engine::AddStartupHook([] {
        auto* tools = GameObject::Create("tools");
        GameObject::Create("pool", &tools->transform());
        tools->AddComponent<Marker>();
        DontDestroyOnLoad(tools);
    });
    std::vector<std::string> loaded;
    // Subscribed before Boot so that the first scene's event is caught too. It gives "Boot:-", as
    // no level-object exists at that point.
    SceneManager::SceneLoaded().Subscribe([&](Scene& s) {
        // By now the new scene's objects exist and have woken.
        loaded.push_back(s.name() + ":" + (GameObject::Find("level-object") ? "level" : "-"));
    });
    Engine::Boot();
    ASSERT_NE(GameObject::Find("boot-object"), nullptr);
    // Taken before the load, so the check further down is about this same object and not one made
    // again under the same name.
    Ref<GameObject> tools(GameObject::Find("tools"));

    EXPECT_TRUE(SceneManager::LoadScene("Level"));
    EXPECT_TRUE(SceneManager::LoadPending());
    EXPECT_NE(GameObject::Find("boot-object"), nullptr) << "the load waits for the frame's end";
    StepFrames(1);
    EXPECT_EQ(GameObject::Find("boot-object"), nullptr);
    EXPECT_NE(GameObject::Find("level-object"), nullptr);
    EXPECT_TRUE(tools);
    EXPECT_NE(tools->transform().Find("pool"), nullptr);
    // Two Markers are alive before the load, on boot-object and on tools. A count of 2 would mean
    // the kept object was destroyed as well.
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_THAT(loaded, ::testing::ElementsAre("Boot:-", "Level:level"));
    // The root counted is level-object. The kept "tools" is alive and has no parent, yet it does
    // not belong to the active scene.
    EXPECT_EQ(SceneManager::ActiveScene().GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithALine) {
    // SetUp registers 0 and 1 here, so both the index and the name are unknown. A refused call
    // must also leave no load pending.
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
    // One Marker sat on boot-object and one on "kept". DontDestroyOnLoad shields an object from
    // scene loads, not from the engine's shutdown.
    EXPECT_EQ(Marker::destroyed, 2);
    EXPECT_TRUE(GameObject::AllObjects().empty());
    EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 0);
}

// A scene of three slices; each slice says what the searches showed it.
class SlicedSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Makes the build function for slice n. It captures the fixture and reads failingSlice
        // when it runs, so a test can still choose the failing slice after SetUp.
        auto slice = [this](int n) {
            return [this, n](Scene& scene) {
                // Written before anything is created, so an entry shows what earlier slices left.
                // Slice 1 gives "1+part0:3": no boot-object in sight, part-0 found, build index 3.
                seen.push_back(std::to_string(n) +
                               (GameObject::Find("boot-object") ? "+boot" : "") +
                               (GameObject::Find("part-0") ? "+part0" : "") + ":" +
                               std::to_string(scene.buildIndex()));
                auto* part = GameObject::Create("part-" + std::to_string(n));
                part->AddComponent<Marker>();
                // Thrown after the entry and the part are made, so the failing slice still counts
                // in seen.
                if (n == failingSlice) throw std::runtime_error("bad part");
            };
        };
        SceneManager::Register(3, "Sliced", {slice(0), slice(1), slice(2)});
    }

    // No slice has the number -1, so none fails unless a test sets this.
    int failingSlice = -1;
    std::vector<std::string> seen;
};

TEST_F(SlicedSceneTest, BuildsASliceAFrameWhileTheActiveScenePlaysOnThenSwitches) {
    int loads = 0;
    SceneManager::SceneLoaded().Subscribe([&](Scene&) { ++loads; });
    Engine::Boot();
    ASSERT_EQ(Marker::awoken, 1);
    // With no load under way, progress reads as complete.
    EXPECT_FLOAT_EQ(SceneManager::LoadProgress(), 1.0f);

    ASSERT_TRUE(SceneManager::LoadScene("Sliced"));
    StepFrames(1);
    EXPECT_FLOAT_EQ(SceneManager::LoadProgress(), 1.0f / 3.0f);
    // Taken in the middle of the build, so the next frame should add exactly one update, from
    // boot-object's Marker. A part that was updated too early would raise the difference above 1.
    const int updatesBefore = Marker::updates;
    StepFrames(1);
    EXPECT_EQ(Marker::updates, updatesBefore + 1) << "the boot scene still plays";
    EXPECT_EQ(Marker::awoken, 1) << "what is built waits unwoken";
    EXPECT_EQ(GameObject::Find("part-0"), nullptr) << "and unseen by the playing scene";
    EXPECT_NE(GameObject::Find("boot-object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 0);
    EXPECT_TRUE(SceneManager::LoadPending());

    StepFrames(1);  // the last slice, then the switch at the same frame's end
    EXPECT_FALSE(SceneManager::LoadPending());
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 3);
    EXPECT_EQ(GameObject::Find("boot-object"), nullptr);
    EXPECT_NE(GameObject::Find("part-2"), nullptr);
    // One from boot-object and three from the parts, which wake together at the switch.
    EXPECT_EQ(Marker::awoken, 4);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(SceneManager::ActiveScene().GetRootGameObjects().size(), 3u);
    // Boot and Sliced raise the event once each; a slice does not raise it.
    EXPECT_EQ(loads, 2);
    // Each slice sees the scene it builds into and what the slices before it made, never the
    // scene it is to replace.
    EXPECT_THAT(seen, ::testing::ElementsAre("0:3", "1+part0:3", "2+part0:3"));
}

TEST_F(SlicedSceneTest, APreloadedSceneSwitchesInTheFrameItIsLoadedIn) {
    Engine::Boot();
    ASSERT_TRUE(SceneManager::Preload(3));
    // Three frames are enough for the three slices. The two extra ones show that a finished
    // preload goes on waiting.
    StepFrames(5);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 0) << "built, but not called for";
    EXPECT_FLOAT_EQ(SceneManager::LoadProgress(), 1.0f);
    EXPECT_EQ(Marker::awoken, 1);
    EXPECT_FALSE(SceneManager::Preload(5));

    SceneManager::LoadScene(3);
    // One frame is enough because the slices have already run; without the preload the same load
    // takes three.
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 3);
    EXPECT_EQ(Marker::awoken, 4);
    EXPECT_EQ(seen.size(), 3u) << "built once";
}

TEST_F(SlicedSceneTest, AnImmediateLoadBuildsWhatIsLeftAtOnce) {
    Engine::Boot();
    SceneManager::Preload(3);
    // Slice 0 is built here, which leaves two for the immediate load. The checks after it step no
    // frame, so the building, the switch and the waking must all happen inside the call.
    StepFrames(1);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate(3));
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 3);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Marker::awoken, 4);
}

TEST_F(SlicedSceneTest, AnotherLoadGivesUpThePreloadedSceneUnwoken) {
    Engine::Boot();
    SceneManager::Preload(3);
    // Two of the three slices have run, so part-0 and part-1 exist when the other load comes in.
    StepFrames(2);
    SceneManager::LoadScene("Level");
    StepFrames(1);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("level-object"), nullptr);
    EXPECT_EQ(Marker::awoken, 2) << "boot and level: the given-up parts never woke";
    for (GameObject* go : GameObject::AllObjects()) {
        // Searching backwards from position 0 can match only at the start of the name, so npos
        // means the name does not begin with "part-".
        EXPECT_EQ(go->name().rfind("part-", 0), std::string::npos) << go->name();
    }
}

TEST_F(SlicedSceneTest, ASliceThatThrowsEndsTheBuildThereAndIsReported) {
    failingSlice = 1;
    Engine::Boot();
    SceneManager::LoadScene(3);
    // Slice 0 runs in the first frame. Slice 1 throws in the second, and the switch follows in
    // that same frame without waiting for slice 2.
    StepFrames(2);
    EXPECT_EQ(SceneManager::BuildFailure(), "bad part");
    EXPECT_TRUE(log().Contains("Scene 'Sliced' failed to build: bad part"));
    EXPECT_EQ(seen.size(), 2u) << "no slice after the failing one";
    // As a scene built in one go, what was built takes over, and the runner ends the run on it.
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 3);
}

}  // namespace
