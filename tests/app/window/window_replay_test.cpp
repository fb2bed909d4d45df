// A window run recorded and played again: input reaches the window as a person's would (SDL
// events in its queue, at whatever moments the thread gets to them), and the replay, headless
// or in a window, runs the same game to the same summary and the same save.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "app/runner.h"
#include "tests/app/window/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The window is 270 x 480 points: a quarter of the reference frame.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json WithoutTiming(const fs::path& summaryFile) {
    std::ifstream in(summaryFile);
    auto summary = nlohmann::json::parse(in);
    for (const char* key : {"logic_ms", "render_ms", "fps"}) summary.erase(key);
    return summary;
}

// Someone at the window: clicks past the start screen, a drag of the joystick, a finger's
// drag, the W key held, and a right click.
class Person {
public:
    Person()
        : thread_([this] {
              // Tapped again while the start screen does not answer, as on a slow machine.
              for (int tap = 0; tap < 3; ++tap) {
                  Pause(1000);
                  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 325);
                  Pause(80);
                  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 135, 325);
              }
              Pause(600);
              Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 380);
              for (int i = 1; i <= 20; ++i) {
                  Pause(40);
                  Motion(135 + i, 380 - 3 * i);
              }
              Pause(700);
              Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 155, 320);
              Pause(300);
              Finger(SDL_FINGERDOWN, 0.5f, 0.8f);
              for (int i = 1; i <= 15; ++i) {
                  Pause(40);
                  Finger(SDL_FINGERMOTION, 0.5f - 0.01f * static_cast<float>(i), 0.8f);
              }
              Finger(SDL_FINGERUP, 0.35f, 0.8f);
              Pause(200);
              Key(SDL_KEYDOWN, SDLK_w);
              Pause(600);
              Key(SDL_KEYUP, SDLK_w);
              Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 60, 420);
              Pause(50);
              Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 60, 420);
          }) {}
    ~Person() { thread_.join(); }
    int pushed() const { return pushed_; }

private:
    static void Pause(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }
    void Push(SDL_Event& e) {
        if (SDL_PushEvent(&e) == 1) ++pushed_;
    }
    void Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }
    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }

    std::atomic<int> pushed_{0};
    std::thread thread_;
};

class WindowReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!test::VirtualDisplay::Ensure(&reason)) GTEST_SKIP() << "no display server: " << reason;
        char pattern[] = "/tmp/kaiyo-window-replay-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    app::Options Window(const std::string& name) {
        app::Options o;
        o.dataDir = (dir_ / "player").string();
        o.width = kWidth;
        o.height = kHeight;
        o.summary = (dir_ / (name + ".json")).string();
        return o;
    }
    // Plays the recording headless into a fresh folder; the same summary and save as `played`.
    void ExpectTheSameRunHeadless(const app::Options& played) {
        app::Options replay;
        replay.headless = true;
        replay.replay = played.record;
        replay.dataDir = (dir_ / "replayed").string();
        replay.summary = (dir_ / "replayed.json").string();
        ASSERT_EQ(app::RunHeadless(replay), 0);
        EXPECT_EQ(WithoutTiming(replay.summary), WithoutTiming(played.summary));
        EXPECT_EQ(ReadFile(dir_ / "replayed" / "gamedata.json"),
                  ReadFile(dir_ / "player" / "gamedata.json"));
    }
    // A person plays 9 s in the window, recorded, from whatever the player's folder holds.
    app::Options PlayAPersonsRun() {
        app::Options o = Window("played");
        o.seconds = 9.0;
        o.record = (dir_ / "run.jsonl").string();
        {
            Person person;
            EXPECT_EQ(app::RunWindow(o), 0);
            // The person is done long before the run ends.
            EXPECT_GT(person.pushed(), 40);
        }
        const std::string recording = ReadFile(o.record);
        for (const char* line :
             {R"("pointer":"down")", R"("pointer":"move")", R"("button":1)", R"("touch":"began")",
              R"("touch":"moved")", R"("key":"W","state":"down")", R"("key":"W","state":"up")"}) {
            EXPECT_NE(recording.find(line), std::string::npos) << "nothing like " << line;
        }
        return o;
    }
    fs::path dir_;
};

TEST_F(WindowReplayTest, APersonsWindowRunReplaysHeadlessToTheSameRun) {
    const app::Options played = PlayAPersonsRun();
    EXPECT_EQ(WithoutTiming(played.summary)["state"], "GAME_PLAY_STARTED")
        << "the click opened the restaurant";
    ExpectTheSameRunHeadless(played);
}

TEST_F(WindowReplayTest, APersonsRunFromASavedRestaurantReplaysToTheSameRun) {
    app::Options earlier;
    earlier.headless = true;
    earlier.autoplay = true;
    earlier.seconds = 90.0;
    earlier.dataDir = (dir_ / "player").string();
    ASSERT_EQ(app::RunHeadless(earlier), 0);
    const std::string saved = ReadFile(dir_ / "player" / "gamedata.json");
    ASSERT_FALSE(saved.empty());

    const app::Options played = PlayAPersonsRun();
    EXPECT_GT(WithoutTiming(played.summary)["money"].get<int>(), 0) << "the saved money";
    ExpectTheSameRunHeadless(played);
}

TEST_F(WindowReplayTest, AnAutoplayWindowRunReplaysInAWindowAndHeadless) {
    app::Options played = Window("played");
    played.autoplay = true;
    played.seconds = 10.0;
    played.record = (dir_ / "run.jsonl").string();
    ASSERT_EQ(app::RunWindow(played), 0);
    ExpectTheSameRunHeadless(played);

    app::Options inWindow = Window("in-window");
    inWindow.dataDir.clear();  // a folder of its own, removed afterwards
    inWindow.replay = played.record;
    inWindow.screenshot = (dir_ / "replay.png").string();
    ASSERT_EQ(app::RunWindow(inWindow), 0);
    EXPECT_EQ(WithoutTiming(inWindow.summary), WithoutTiming(played.summary));
    EXPECT_TRUE(fs::exists(inWindow.screenshot));
}

}  // namespace
