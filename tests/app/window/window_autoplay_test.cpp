// The autopilot playing in a window: it drives the game (the start screen gets its tap) while
// the window's own close still ends the run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/options.h"
#include "app/runner.h"
#include "tests/app/window/virtual_display.h"

namespace {

TEST(WindowAutoplayTest, TheAutopilotPlaysUntilTheWindowIsClosed) {
    std::string reason;
    if (!test::VirtualDisplay::Ensure(&reason)) GTEST_SKIP() << "no display server: " << reason;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kaiyo-window-autoplay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    app::Options options;
    options.autoplay = true;
    options.dataDir = (dir / "data").string();
    options.seconds = 600.0;  // only if closing failed
    options.width = 270;
    options.height = 480;
    options.summary = (dir / "summary.json").string();
    // Someone closes the window after a few seconds of watching.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::seconds(8));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int code = app::RunWindow(options);
    closer.join();
    ASSERT_EQ(code, 0);

    std::ifstream in(options.summary);
    const auto summary = nlohmann::json::parse(in);
    EXPECT_LT(summary["game_seconds"].get<double>(), 60.0);
    // Play began (a pause is a camera look at something new).
    EXPECT_TRUE(summary["state"] == "GAME_PLAY_STARTED" || summary["state"] == "GAME_PLAY_PAUSED")
        << summary["state"];
    std::filesystem::remove_all(dir);
}

}  // namespace
