// The lifecycle manager: one frame per state request, the handler before the state is stored
// and published, pause and unpause, task counting, game over, and late behaviours.
#include <gtest/gtest.h>

#include "engine/core/storage.h"
#include "game/framework/boot_manager.h"
#include "game/framework/savefile_manager.h"
#include "game/restaurant/floor/game_manager.h"
#include "tests/game/framework/framework_test_support.h"

namespace {

using framework_test::AddProbe;
using framework_test::Only;
using game::GameState;

class LifecycleTest : public testing_support::HeadlessFixture {
protected:
    // The manager logs one such line for each state it carries out, so their count reveals a step
    // too many as well as a missing one.
    std::vector<std::string> ExecutingLines() {
        std::vector<std::string> out;
        for (const auto& line : log().lines()) {
            if (line.find("Executing: ") != std::string::npos) out.push_back(line);
        }
        return out;
    }
    // Steps no frame, so the caller decides how far the manager gets: after three frames it waits
    // in GAME_INITIALIZED.
    game::GameManager* StartLevelManager() {
        return engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    }
};

TEST_F(LifecycleTest, LevelManagerWalksToInitializedOneFramePerStep) {
    std::vector<std::string> journal;
    // Added before the manager, so the probe hears the very first state.
    AddProbe(journal, "p");
    game::GameManager* gm = StartLevelManager();

    const std::vector<std::pair<GameState, const char*>> steps = {
        {GameState::NONE, "Executing: NONE"},
        {GameState::GAME_DATA_LOADED, "Executing: GAME_DATA_LOADED"},
        {GameState::GAME_INITIALIZED, "Executing: GAME_INITIALIZED"},
    };
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        StepFrames(1);
        EXPECT_EQ(gm->gameState, steps[frame].first) << "after frame " << frame + 1;
        // Asserted rather than expected, because the next line calls back() on this list.
        ASSERT_EQ(ExecutingLines().size(), frame + 1);
        EXPECT_NE(ExecutingLines().back().find(steps[frame].second), std::string::npos);
    }
    // Going past GAME_INITIALIZED takes a request, so thirty idle frames must add neither a state
    // nor a log line.
    StepFrames(30);  // it waits on the start screen
    EXPECT_EQ(gm->gameState, GameState::GAME_INITIALIZED);
    EXPECT_EQ(ExecutingLines().size(), 3u);
    EXPECT_EQ(Only(journal, "p:state"),
              (std::vector<std::string>{"p:state NONE", "p:state GAME_DATA_LOADED",
                                        "p:state GAME_INITIALIZED"}));
    // The data step distributes the manager before it announces the data.
    const auto data = std::find(journal.begin(), journal.end(), "p:data");
    ASSERT_NE(data, journal.end());
    // A behaviour handling the data event can therefore already use the manager it was given.
    EXPECT_EQ(*(data - 1), "p:distribution");
}

TEST_F(LifecycleTest, HandlerRunsBeforeTheStateIsStoredAndTwoRequestsRunInOrder) {
    std::vector<std::string> journal;
    auto* probe = AddProbe(journal, "p");
    game::GameManager* gm = StartLevelManager();
    StepFrames(3);
    journal.clear();

    // Both requests are made before a frame runs. Neither replaces the other: the next frame
    // carries out both, in the order they were made.
    gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
    gm->ChangeGameState(GameState::GAME_PLAY_PAUSED);
    EXPECT_EQ(gm->gameState, GameState::GAME_INITIALIZED);  // a request returns at once
    StepFrames(1);
    // Each request gives its handler entry and then its state entry. The start handler still sees
    // GAME_INITIALIZED, so code in a handler must not expect the cached state to be the new one.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:start cached GAME_INITIALIZED",
                                                 "p:state GAME_PLAY_STARTED", "p:pause",
                                                 "p:state GAME_PLAY_PAUSED"}));
    EXPECT_EQ(probe->gameState, GameState::GAME_PLAY_PAUSED);
}

TEST_F(LifecycleTest, UnpauseReturnsToTheStateBeforeThePause) {
    std::vector<std::string> journal;
    AddProbe(journal, "p");
    game::GameManager* gm = StartLevelManager();
    StepFrames(3);
    gm->ChangeGameState(GameState::GAME_PLAY_STARTED);
    StepFrames(1);
    gm->ChangeGameState(GameState::GAME_PLAY_PAUSED);
    StepFrames(1);
    journal.clear();
    // Start-up and the pause have logged lines of their own, and the count below covers the
    // unpause alone.
    log().Clear();

    gm->ChangeGameState(GameState::GAME_PLAY_UNPAUSED);
    StepFrames(1);
    EXPECT_EQ(gm->gameState, GameState::GAME_PLAY_STARTED);
    // GAME_PLAY_UNPAUSED is never published as a state: the earlier state is restored in its
    // place. There is no start entry either, so resuming does not run the start handlers again.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:unpause", "p:state GAME_PLAY_STARTED"}));
    ASSERT_EQ(ExecutingLines().size(), 1u);
    EXPECT_NE(ExecutingLines()[0].find("Executing: GAME_PLAY_STARTED"), std::string::npos);
}

TEST_F(LifecycleTest, AStateOutsideTheEnumerationRunsNoHandlerButIsStillPublished) {
    std::vector<std::string> journal;
    AddProbe(journal, "p");
    game::GameManager* gm = StartLevelManager();
    StepFrames(3);
    journal.clear();
    // The value 9 has no name in the enumeration, so it appears as a number in both the journal
    // and the log.
    gm->ChangeGameState(static_cast<GameState>(9));
    StepFrames(1);
    // A single entry means that no handler ran before the state was published.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:state 9"}));
    EXPECT_TRUE(log().Contains("Executing: 9"));
}

// One row of the task test: how many tasks were given, how many reports of each kind follow, and
// whether the game should then have ended.
struct TaskCase {
    int given;
    int completed;
    int incomplete;
    bool ends;
};
// Names the case by its fields: the default prints raw bytes, padding and all.
void PrintTo(const TaskCase& c, std::ostream* os) {
    *os << c.given << " given, " << c.completed << " completed, " << c.incomplete << " incomplete"
        << (c.ends ? ", ends" : "");
}

class TaskCountingTest : public LifecycleTest, public testing::WithParamInterface<TaskCase> {};

TEST_P(TaskCountingTest, OnlyCompletingTheGivenCountEndsTheGame) {
    const TaskCase c = GetParam();
    auto* manager = engine::GameObject::Create("M")->AddComponent<game::ZorvikManager>();
    manager->totalGivenTask = c.given;
    // Incomplete reports come first, so counting them towards the total would end the game early:
    // in the row with 2 completed and 5 incomplete, 7 reports arrive for 3 tasks.
    for (int i = 0; i < c.incomplete; ++i) manager->OnIncompleteATask();
    for (int i = 0; i < c.completed; ++i) manager->OnCompleteATask();
    StepFrames(1);
    // Ending needs the completed count to reach the given one. With 0 given, two completions pass
    // it without ending the game.
    EXPECT_EQ(manager->gameState == GameState::GAME_PLAY_ENDED, c.ends);
    // A fresh record starts without success, so the flag can only come from the last completion.
    EXPECT_EQ(manager->gameplayData->gameoverSuccess, c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskCountingTest,
                         testing::Values(TaskCase{3, 3, 0, true}, TaskCase{3, 2, 5, false},
                                         TaskCase{3, 0, 9, false}, TaskCase{0, 2, 0, false}));

class GameOverTest : public LifecycleTest, public testing::WithParamInterface<bool> {};

TEST_P(GameOverTest, GameOverSavesAndRaisesTheLevelOnlyOnSuccess) {
    const bool success = GetParam();
    framework_test::StartLocator();
    auto* manager = engine::GameObject::Create("M")->AddComponent<game::ZorvikManager>();
    // Set by hand because no tasks are counted here, and the outcome has to be known before the
    // end state is handled.
    manager->gameplayData->gameoverSuccess = success;
    manager->ChangeGameState(GameState::GAME_PLAY_ENDED);
    StepFrames(1);
    EXPECT_EQ(manager->gameplayData->currentLevelNumber, success ? 1 : 0);
    engine::Files::Flush();
    const auto saved = game::SavefileManager::FromText(*engine::Files::ReadText("gamedata.json"));
    // The file holds the raised level, so the level goes up before the record is saved.
    EXPECT_EQ(saved.currentLevelNumber, success ? 1 : 0);
    EXPECT_EQ(saved.gameoverSuccess, success);
}

INSTANTIATE_TEST_SUITE_P(SuccessAndFailure, GameOverTest, testing::Bool());

TEST_F(LifecycleTest, ABehaviourEnabledLaterGetsTheManagerRecordAndStateAtOnce) {
    game::GameManager* gm = StartLevelManager();
    StepFrames(3);
    // No frame is stepped after this, so everything checked below has to arrive while the
    // component is being added.
    auto* late = engine::GameObject::Create("late")->AddComponent<framework_test::Probe>();
    EXPECT_EQ(late->gameManager.Get(), gm);
    // gm is the same manager held as the restaurant type, next to the general gameManager.
    EXPECT_EQ(late->gm.Get(), gm);
    // Both refer to one record, so a change made through either is seen by the other.
    EXPECT_EQ(late->gameplayData, gm->gameplayData);
    EXPECT_EQ(late->gameState, GameState::GAME_INITIALIZED);
}

// Each enable step asks the manager to hand itself out: only those that do not hold it get it,
// and a manager taking over reaches every behaviour.
TEST_F(LifecycleTest, AHandOutReachesOnlyTheBehavioursThatDoNotHoldTheManager) {
    std::vector<std::string> journal;
    auto* p = AddProbe(journal, "p");
    game::GameManager* gm = StartLevelManager();
    StepFrames(3);
    // Returns the distribution entries since the last call, from every probe because the prefix is
    // empty, and clears the journal so that each check stands alone.
    const auto handedTo = [&journal] {
        std::vector<std::string> out = Only(journal, "");
        std::erase_if(out, [](const std::string& j) { return !j.ends_with(":distribution"); });
        journal.clear();
        return out;
    };
    EXPECT_EQ(handedTo(), (std::vector<std::string>{"p:distribution"})) << "with the data";

    // A probe notes what it hears once it is added: what it got on the way in is not noted.
    auto* q = AddProbe(journal, "q");
    EXPECT_EQ(q->gameManager.Get(), gm);
    EXPECT_EQ(q->gameState, GameState::GAME_INITIALIZED);
    EXPECT_EQ(handedTo(), std::vector<std::string>{}) << "p holds it already";
    p->SetEnabled(false);
    // Disabling makes the probe let go of the manager, so enabling it counts as not holding one. q
    // has held it throughout and gets nothing.
    p->SetEnabled(true);
    EXPECT_EQ(handedTo(), (std::vector<std::string>{"p:distribution"})) << "enabled again";

    auto* other = engine::GameObject::Create("Other")->AddComponent<game::ZorvikManager>();
    auto* r = AddProbe(journal, "r");
    // The new manager replaces the old one for both probes. p comes after q because enabling it
    // again moved it behind q, and r is missing because it had no journal while it was being
    // added.
    EXPECT_EQ(handedTo(), (std::vector<std::string>{"q:distribution", "p:distribution"}));
    // The stored pointers cover r as well, which the journal could not show.
    for (const framework_test::Probe* probe : {p, q, r}) {
        EXPECT_EQ(probe->gameManager.Get(), other) << probe->label;
    }
}

TEST_F(LifecycleTest, BehavioursOfTheBootSceneSeeNoRestaurantManager) {
    framework_test::StartLocator();
    // Added directly because only its stored fields matter here; without a journal its notes are
    // dropped.
    auto* probe = engine::GameObject::Create("p")->AddComponent<framework_test::Probe>();
    auto* boot = engine::GameObject::Create("BootManager")->AddComponent<game::BootManager>();
    StepFrames(1);
    EXPECT_EQ(probe->gameManager.Get(), boot);
    // The boot manager is not a restaurant manager, so gm stays empty and behaviours shared
    // between scenes must test it before use.
    EXPECT_FALSE(probe->gm);
    // One frame is enough here, while the level manager is only at NONE after its first frame.
    EXPECT_EQ(boot->gameState, GameState::GAME_DATA_LOADED);
    EXPECT_TRUE(log().Contains("Executing: GAME_DATA_LOADED"));
}

}  // namespace
