#pragma once
// The real level booted once for a benchmark program and played by the autopilot for ten
// minutes of game time (sites built, customers at the tables), in a data folder of its own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "game/content/game_content.h"

namespace bench_support {

struct PlayedLevel {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWarmUpFrames = 600 * 60;

    PlayedLevel() {
        char pattern[] = "/tmp/kaiyo-bench-level-XXXXXX";
        dir = mkdtemp(pattern);
        engine::Engine::Init({dir, 1});
        engine::Input::SetSource(&autopilot);
        game::RegisterContent();
        engine::Engine::Boot();
        for (int i = 0; i < kWarmUpFrames; ++i) engine::Engine::Step(kFrame);
    }
    ~PlayedLevel() {
        engine::Engine::Shutdown();
        engine::Input::SetSource(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    app::Autopilot autopilot;
};

// The one level of the program, played on first use.
inline PlayedLevel& Level() {
    static PlayedLevel level;
    return level;
}

}  // namespace bench_support
