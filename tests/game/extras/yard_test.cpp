// The extras yard played through input alone: the scripted tour visits every station, and the
// yard leaves the player's restaurant progress as it found it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "game/content/extras_scene.h"
#include "game/content/game_content.h"
#include "game/extras/combat/health.h"
#include "game/extras/combat/range_target.h"
#include "game/extras/extras_manager.h"
#include "game/extras/mesh_doctor.h"
#include "game/extras/motion/ground_bar.h"
#include "game/extras/tex_paint.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::GameObject;

std::string SourceDir() {
    const char* dir = std::getenv("KAIYO_SOURCE_DIR");
    return dir ? dir : ".";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class YardTest : public testing_support::HeadlessFixture {
protected:
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        HeadlessFixture::TearDown();
    }

    void BootYard() {
        game::RegisterContent();
        engine::Engine::Boot(game::content::kExtrasSceneIndex);
    }

    void PlayTour() {
        tour.emplace(
            engine::ScriptInputSource::FromFile(SourceDir() + "/scripts/extras/yard_tour.jsonl"));
        engine::Input::SetSource(&*tour);
    }

    // Steps on to `seconds` since the start.
    void StepTo(double seconds) {
        StepSeconds(seconds - elapsed_);
        elapsed_ = seconds;
    }

    template <class T>
    T* Find() const {
        return GameObject::FindObjectOfType<T>();
    }

    std::optional<engine::ScriptInputSource> tour;
    double elapsed_ = 0.0;
};

TEST_F(YardTest, TheTourWorksEveryStationAndEndsSeenByTheWatcher) {
    BootYard();
    PlayTour();
    // The moments of the tour (scripts/extras/make_yard_tour.py prints them).
    StepTo(14.1);
    auto* grid = GameObject::Find("PaintGrid")->GetComponent<game::MeshDoctor>();
    EXPECT_EQ(grid->GetVerticesCopy().size(), 63u + 3u);  // three splits
    const auto tris = grid->GetTrianglesCopy();
    int cut = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        cut += tris[i] == 0 && tris[i + 1] == 0 && tris[i + 2] == 0;
    }
    EXPECT_GE(cut, 3 + 2);  // each split and each cut leaves an emptied triangle
    const auto* easel = Find<game::Corvel_MeshPainter>();
    const auto& pixels = easel->texPaint.Colors();
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), easel->texPaint.paintedColor), 500);

    StepTo(23.9);
    // The sword has felled its dummy; the gun has felled or hurt one of its three.
    EXPECT_FALSE(GameObject::Find("Target_Melee")->GetComponent<game::RangeTarget>()->standing());
    int gunHits = 0;
    for (const char* name : {"Target_1", "Target_2", "Target_3"}) {
        const GameObject* target = GameObject::Find(name);
        gunHits += !target->GetComponent<game::RangeTarget>()->standing() ||
                   target->GetComponent<game::Health>()->GET_CURRENT_HEALTH() < 100.0f;
    }
    EXPECT_GE(gunHits, 1);

    StepTo(31.8);
    EXPECT_GT(Find<game::GroundBar>()->fill, 0.0f);

    StepTo(39.4);
    // Three presses of the press-only button, three balls handed out by the pool.
    EXPECT_EQ(log().Count("Instantiated"), 3);
    // Rise, tapped twice: a word still rising from the button.
    int rising = 0;
    for (auto* unit : GameObject::Find("WordPopUps")
                          ->GetComponent<game::PoolingSystemPellor>()
                          ->poolingObjsList) {
        rising += unit->isRunning;
    }
    EXPECT_GE(rising, 1);

    StepTo(46.3);
    auto* manager = Find<game::ExtrasManager>();
    EXPECT_EQ(manager->gameState, game::GameState::GAME_PLAY_ENDED);
    StepTo(50.0);  // "Try again" loads the yard afresh
    EXPECT_EQ(Find<game::ExtrasManager>()->gameState, game::GameState::GAME_PLAY_STARTED);

    for (const char* station : {"Painting", "Range", "Motion", "Helpers", "Watcher"}) {
        EXPECT_EQ(log().Count(std::string("Station: ") + station), 1) << station;
    }
    EXPECT_EQ(log().Count("Executing: GAME_PLAY_ENDED"), 1);
}

TEST_F(YardTest, TheYardLeavesThePlayersSaveAsItWas) {
    const std::string saved = R"({"gameScore": 7, "totalCoin": 1234})";
    { std::ofstream(DataPath("gamedata.json")) << saved; }
    BootYard();
    PlayTour();
    StepSeconds(48.0);  // seen by the watcher: the game over that would save
    EXPECT_EQ(ReadFile(DataPath("gamedata.json")), saved);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
