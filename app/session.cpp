#include "app/session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/autopilot/autopilot.h"
#include "app/run_summary.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "game/content/game_content.h"

namespace app {

namespace {

volatile std::sig_atomic_t g_stop_requested = 0;

void OnStopSignal(int) {
    g_stop_requested = 1;
}

}  // namespace

Session::Session() = default;
Session::~Session() = default;

bool Session::Start(const Options& options) {
    options_ = options;
    if (!options.log.empty() && !engine::Log::OpenFile(options.log)) {
        std::fprintf(stderr, "kaiyo: cannot open the log file %s\n", options.log.c_str());
        exit_code_ = 2;
        return false;
    }
    if (!options.script.empty()) {
        try {
            script_ = engine::ScriptInputSource::FromFile(options.script);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kaiyo: bad input script: %s\n", e.what());
            exit_code_ = 1;
            return false;
        }
    }
    if (!engine::Engine::Init({options.dataDir, options.seed})) {
        std::fprintf(stderr, "kaiyo: cannot use the data folder %s\n",
                     options.dataDir.empty() ? "(default)" : options.dataDir.c_str());
        exit_code_ = 1;
        return false;
    }
    started_ = true;
    if (script_) engine::Input::SetSource(&*script_);
    if (options.autoplay) {
        autopilot_ = std::make_unique<Autopilot>();
        engine::Input::SetSource(autopilot_.get());
    }
    try {
        game::RegisterContent();
    } catch (const std::exception& e) {
        // Bad assets stop start-up with the loader's message.
        std::fprintf(stderr, "kaiyo: %s\n", e.what());
        engine::Engine::Shutdown();
        started_ = false;
        exit_code_ = 1;
        return false;
    }
    g_stop_requested = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::Engine::Boot();
    return true;
}

void Session::Step(float unscaledDelta) {
    const auto start = std::chrono::steady_clock::now();
    engine::Engine::Step(unscaledDelta);
    const auto end = std::chrono::steady_clock::now();
    step_ms_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    ++frames_;
    elapsed_ += unscaledDelta;
}

bool Session::Finished() const {
    if (g_stop_requested || engine::Input::QuitRequested()) return true;
    if (!engine::SceneManager::BuildFailure().empty()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    // Half a microsecond of slack: 120 steps of 1/60 s must count as 2 s.
    if (options_.seconds && elapsed_ + 5e-7 >= *options_.seconds) return true;
    return false;
}

int Session::Finish() {
    if (!started_) return exit_code_;
    // The log has said what stopped the scene; the run ends as start-up does on a bad asset.
    if (!engine::SceneManager::BuildFailure().empty()) exit_code_ = 1;
    if (!options_.summary.empty() || options_.printSummary) {
        const auto summary = BuildRunSummary(frames_, engine::Time::TimeSinceStart(), step_ms_);
        std::string error;
        if (!options_.summary.empty() && !WriteRunSummary(options_.summary, summary, &error)) {
            std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
            exit_code_ = 1;
        }
        if (options_.printSummary) std::printf("%s\n", summary.dump(2).c_str());
    }
    engine::Engine::Shutdown();
    if (const auto unsaved = engine::Files::UnsavedFiles(); !unsaved.empty()) {
        std::string names;
        for (const std::string& name : unsaved) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "kaiyo: the last progress could not be saved: %s\n", names.c_str());
        if (exit_code_ == 0) exit_code_ = kExitUnsaved;
    }
    engine::Input::SetSource(nullptr);
    autopilot_.reset();
    engine::Log::CloseFile();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    started_ = false;
    return exit_code_;
}

}  // namespace app
