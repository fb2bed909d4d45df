// The service locator and its services: one persistent instance across scene loads, pooling
// by tag, delayed calls keyed by their callback, and scene loading behind the transition.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/content/zorvik_tools_template.h"
#include "game/framework/function_manager.h"
#include "game/framework/pool_manager.h"
#include "game/framework/scene_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using game::ZorvikTools;

// Shared by every test here: a headless engine, helpers that set up scenes and templates, and a
// log of scene loads. The log stays empty until RegisterScenes has subscribed to the engine's load
// event.
class LocatorTest : public testing_support::HeadlessFixture {
protected:
    // Registers build indices 0 to count - 1. Each scene's builder makes one object named after
    // its index, so finding "Marker1" proves that scene 1 is the live one. The index is captured
    // by value because the builder runs later, at load time.
    void RegisterScenes(int count) {
        for (int i = 0; i < count; ++i) {
            engine::SceneManager::Register(i, "Scene" + std::to_string(i), [i](engine::Scene&) {
                engine::GameObject::Create("Marker" + std::to_string(i));
            });
        }
        // The handler writes into the fixture through this. Call RegisterScenes once per test,
        // since a second subscription would record each load twice.
        engine::SceneManager::SceneLoaded().Subscribe(
            [this](engine::Scene& s) { loads_.push_back(s.buildIndex()); });
    }
    // Only the name and the tag are set. The two vary independently, so tests can show which of
    // them the pool goes by.
    static engine::Template Tagged(const std::string& name, const std::string& tag) {
        engine::Template t;
        t.name = name;
        t.tag = tag;
        return t;
    }
    // Build indices in the order the scenes were loaded. Tests clear it after their setup load, so
    // that it then holds just the loads under test.
    std::vector<int> loads_;
};

TEST_F(LocatorTest, TheLocatorSurvivesSceneLoadsAndASecondCopyDestroysItself) {
    RegisterScenes(2);
    ZorvikTools* tools = framework_test::StartLocator();
    ASSERT_NE(tools, nullptr);
    engine::GameObject* stored = engine::Instantiate(Tagged("Dish", "Sushi"));
    tools->poolManager->Hide_N_Store(stored);

    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();  // a second copy
    engine::SceneManager::LoadSceneImmediate(0);
    engine::SceneManager::LoadSceneImmediate(1);
    // The count below is taken after both loads and one more frame, which leaves time for the
    // second copy to be removed.
    StepFrames(1);
    EXPECT_EQ(ZorvikTools::Instance(), tools);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<ZorvikTools>(true).size(), 1u);
    EXPECT_NE(engine::GameObject::Find("Marker1"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Marker0"), nullptr);
    // Stored objects wait under the locator, so they survive too.
    EXPECT_EQ(tools->poolManager->Instantiate(Tagged("Dish", "Sushi"), {}, {1, 0, 0, 0}), stored);
}

TEST_F(LocatorTest, ObjectsArePooledByTagNotByTemplate) {
    game::PoolManager* pool = framework_test::StartLocator()->poolManager.Get();
    const engine::Template tuna = Tagged("Tuna_Roll", "Dish");
    const engine::Template clown = Tagged("Clown_Maki", "Dish");

    engine::GameObject* first = pool->Instantiate(tuna, {1, 0, 2}, {1, 0, 0, 0});
    engine::GameObject* second = pool->Instantiate(tuna, {1, 0, 2}, {1, 0, 0, 0});
    EXPECT_NE(first, second);  // an empty queue always makes a new one
    // Only the first object goes back, so the queue for "Dish" holds exactly one entry when the
    // table's request comes.
    pool->Hide_N_Store(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pool->transform());

    engine::Transform* table = &engine::GameObject::Create("Table")->transform();
    // Asks with another template name but the same tag, and gets the stored Tuna_Roll object back,
    // switched on and moved to the new position and parent.
    engine::GameObject* reused = pool->Instantiate(clown, {4, 0, 5}, {1, 0, 0, 0}, table);
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(reused->activeInHierarchy());
    EXPECT_EQ(reused->transform().parent(), table);
    EXPECT_EQ(reused->transform().position(), (engine::Vec3{4, 0, 5}));
    // The reuse above took the only entry out of the queue, so this call has to make a new object
    // instead of handing out one that is in use.
    EXPECT_NE(pool->Instantiate(clown, {}, {1, 0, 0, 0}), first);
}

TEST_F(LocatorTest, APooledObjectDestroyedWhileWaitingIsNeverHandedOut) {
    game::PoolManager* pool = framework_test::StartLocator()->poolManager.Get();
    const engine::Template note = Tagged("Note", "Dollar");
    pool->PrePopulateItem(note, 2);
    ASSERT_EQ(pool->poolDictionary["Dollar"].size(), 2u);
    // Destroys the object behind the front entry without telling the pool, so the queue still
    // holds a dead entry. The first request below has to pass over it.
    engine::DestroyImmediate(pool->poolDictionary["Dollar"].front().Get());

    engine::GameObject* a = pool->Instantiate(note, {}, {1, 0, 0, 0});
    engine::GameObject* b = pool->Instantiate(note, {}, {1, 0, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two were prepared and one destroyed, so one request can be met from the queue and the other
    // needs a new object. Neither may be null, and the two must differ.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeInHierarchy() && b->activeInHierarchy());
}

TEST_F(LocatorTest, StoringNothingIsLoggedAndIgnoredAndResetEmptiesThePool) {
    game::PoolManager* pool = framework_test::StartLocator()->poolManager.Get();
    pool->Hide_N_Store(nullptr);
    EXPECT_TRUE(log().Contains("A null object can't be stored inside PoolManager."));
    // Gives the reset more than one queue to clear: three objects under "Marker" here, and one
    // under "Untagged" from the next line.
    pool->PrePopulateItem(Tagged("Seat", "Marker"), 3);
    // The pool's Destroy stores the object after the delay. "Late" was never given a tag, so after
    // 0.6 seconds, past the 0.5 second delay, it is found under "Untagged".
    pool->Destroy(engine::GameObject::Create("Late"), 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(pool->poolDictionary["Untagged"].size(), 1u);
    pool->ResetPoolManager();
    // The children are counted one frame after the reset, so that objects whose destruction waits
    // for the frame to end are gone too.
    StepFrames(1);
    EXPECT_TRUE(pool->poolDictionary.empty());
    EXPECT_EQ(pool->transform().childCount(), 0);
}

// Counts its calls and when they came.
class Alarm : public engine::Behaviour {
public:
    // Ring adds the time of its call and Other adds -1, so the list shows which method ran and in
    // what order.
    std::vector<double> rang;
    void Ring() { rang.push_back(engine::Time::TimeSinceStart()); }
    void Other() { rang.push_back(-1.0); }
};

TEST_F(LocatorTest, SchedulingTheSameCallbackAgainReplacesThePendingCall) {
    game::FunctionManager* functions = framework_test::StartLocator()->functionManager.Get();
    auto* alarm = engine::GameObject::Create("Alarm")->AddComponent<Alarm>();
    // Due at about 1.0 seconds, but replaced at 0.5 before it can run. Had it survived, the list
    // would hold three entries instead of two.
    functions->ExecuteAfterWaiting(1.0f, alarm, &Alarm::Ring);
    functions->ExecuteAfterWaiting(0.2f, alarm, &Alarm::Other);  // another binding: its own call
    StepSeconds(0.5);
    // Same object and same method, so the same key: the pending call is dropped and the delay
    // starts afresh, 0.5 + 1.0 = 1.5. The tolerance below is two frames at 60 per second.
    functions->ExecuteAfterWaiting(1.0f, alarm, &Alarm::Ring);
    StepSeconds(2.0);
    ASSERT_EQ(alarm->rang.size(), 2u);
    EXPECT_EQ(alarm->rang[0], -1.0);
    EXPECT_NEAR(alarm->rang[1], 1.5, 2.0 / 60.0);  // the second call's time plus its delay

    functions->ExecuteAfterWaiting(0.5f, alarm, &Alarm::Ring);
    // KeyOf builds its key from the object and the method, the same pair that was scheduled, so
    // the pending call can be cancelled without keeping a handle.
    functions->StopCache(game::FunctionManager::KeyOf(alarm, &Alarm::Ring));
    engine::Destroy(&alarm->gameObject());
    functions->ExecuteAfterWaiting(0.1f, alarm, &Alarm::Other);  // its target will be gone
    // Runs well past both delays. The alarm can't be read once its object is destroyed, so the
    // check is that stepping on does not call into it.
    StepSeconds(1.0);
}

TEST_F(LocatorTest, TheTypewriterWaitsAfterEveryCharacterButBlanks) {
    game::FunctionManager* functions = framework_test::StartLocator()->functionManager.Get();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->SetText("a b");
    bool done = false;
    // Timeline for "a b" at 0.5 seconds: "a" shows at once, the blank and "b" show together after
    // the first wait, and the callback runs after the second, at about 1.0. The checks at 0.52 and
    // 1.02 fall just after those moments.
    functions->SpeakThisTextMeshValue(label, 0.5f, nullptr, [&done] { done = true; });
    EXPECT_EQ(label->text(), "a");
    StepSeconds(0.52);
    EXPECT_EQ(label->text(), "a b");  // the blank does not wait
    EXPECT_FALSE(done);
    StepSeconds(0.5);
    EXPECT_TRUE(done);  // two waits in all, not three
}

// One step of the level cycle: how many scenes are registered, the build index the game is on, and
// the index LoadNextLevel has to load.
struct NextLevelCase {
    int scenes;
    int from;
    int expected;
};

// Takes the scene helpers and the load log from LocatorTest and adds the parameter.
class NextLevelTest : public LocatorTest, public testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, LevelsCycleWithinBuildIndicesOneAndTwo) {
    const NextLevelCase c = GetParam();
    RegisterScenes(c.scenes);
    game::SceneManager* scenes = framework_test::StartLocator()->sceneManager.Get();
    scenes->sceneFadeanimator.Reset();  // a cut, so the test needs no animation time
    engine::SceneManager::LoadSceneImmediate(c.from);
    // Forgets the load of the starting scene, so that the comparison sees only what LoadNextLevel
    // caused.
    loads_.clear();
    scenes->LoadNextLevel();
    StepFrames(1);
    EXPECT_EQ(loads_, std::vector<int>{c.expected});
}

// From 0 the next level is 1, and 1 leads to 2 if that scene exists. With two scenes 1 leads back
// to itself, and 2 wraps to 1 even when a fourth scene with index 3 is registered.
INSTANTIATE_TEST_SUITE_P(Builds, NextLevelTest,
                         testing::Values(NextLevelCase{2, 0, 1}, NextLevelCase{2, 1, 1},
                                         NextLevelCase{3, 1, 2}, NextLevelCase{3, 2, 1},
                                         NextLevelCase{4, 2, 1}));

TEST_F(LocatorTest, ALoadRunsBehindTheTransitionAndRequestsWhileBusyAreIgnored) {
    RegisterScenes(2);
    // The template has to be registered before the bootstrap call below, which builds the locator.
    // The assertion on the animator makes sure that the test really runs with a transition and not
    // with a cut.
    engine::Resources::Register(game::content::ZorvikToolsTemplate());
    game::ZorvikAutoSupportClass::OnBeforeSceneLoadRuntimeMethod();
    game::SceneManager* scenes = ZorvikTools::Instance()->sceneManager.Get();
    ASSERT_TRUE(scenes->sceneFadeanimator);
    engine::SceneManager::LoadSceneImmediate(1);
    loads_.clear();

    scenes->ReLoadLevel();
    // Comes while the first request is still under way. If it were queued or run, the log would
    // hold a second 1 at the end.
    scenes->ReLoadLevel();
    EXPECT_TRUE(scenes->isBusy);
    // Checks three moments: at 0.2 seconds nothing is loaded yet, at 0.5 the scene has been loaded
    // once but the manager is still busy, and at 1.0 it is free again.
    StepSeconds(0.2);
    EXPECT_TRUE(loads_.empty());  // the screen is still being covered
    StepSeconds(0.3);
    EXPECT_EQ(loads_, std::vector<int>{1});
    EXPECT_TRUE(scenes->isBusy);  // until the new scene is uncovered
    StepSeconds(0.5);
    EXPECT_FALSE(scenes->isBusy);
    EXPECT_EQ(loads_, std::vector<int>{1});
}

TEST_F(LocatorTest, TransitionTriggersFollowTheTransitionType) {
    game::SceneManager* scenes = framework_test::StartLocator()->sceneManager.Get();
    using T = game::KV_Scene_Transition_Type;
    // The vertical slide shares the trigger names of the horizontal one. The cast value 7 covers a
    // type without triggers, for which both names are empty.
    const std::vector<std::tuple<T, std::string, std::string>> cases = {
        {T::FADE, "FadeIn", "FadeOut"},
        {T::HORIZONTAL_SLIDE, "SlideIn", "SlideOut"},
        {T::VERTICAL_SLIDE, "SlideIn", "SlideOut"},
        {static_cast<T>(7), "", ""},
    };
    for (const auto& [type, in, out] : cases) {
        scenes->kV_Scene_Transition_Type = type;
        EXPECT_EQ(scenes->GetTransitionType(true), in);
        EXPECT_EQ(scenes->GetTransitionType(false), out);
    }
    // The vertical type is asked for twice, once for each direction, and each request logs the
    // line.
    EXPECT_EQ(log().Count("Vertical Scene Transition effect is not implemented."), 2);
}

}  // namespace
