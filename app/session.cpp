/*
 * Carries one run of the game from options to exit code. Start prepares the replay folder,
 * recording, log and script, brings the engine up, chains the input sources and boots a scene. The
 * caller then takes a delta from FrameDelta, passes it to Step and asks Finished, until Finish
 * writes the summary and takes everything down. The frame count ties these together: it picks the
 * replay's next delta, is tested against the limits and becomes the recording's end line. The
 * signal flag is shared by the whole process, not held per session.
 */
#include "app/session.h"

#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "app/run_summary.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/storage.h"
#include "engine/core/time.h"
#include "game/content/extras_scene.h"
#include "game/content/game_content.h"

namespace app {

namespace {

// The handler does nothing but set this flag, which Finished polls between frames, so a stop
// signal still goes through the normal shutdown with its summary and closed recording.
volatile std::sig_atomic_t g_stop_requested = 0;

void OnStopSignal(int) {
    g_stop_requested = 1;
}

}  // namespace

// Defined here, where Autopilot is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Session::Session() = default;

// Covers a Start that failed after making the temporary folder: Finish returns early then and does
// not remove it.
Session::~Session() {
    RemoveReplayFolder();
}

bool Session::Start(const Options& options, engine::InputSource* playerInput) {
    options_ = options;
    if (!options.replay.empty()) {
        try {
            replay_ = Replay::FromFile(options.replay);
        } catch (const RecordingError& e) {
            std::fprintf(stderr, "kaiyo: %s\n", e.what());
            exit_code_ = 1;
            return false;
        }
        // The recorded seed replaces the one from the options. From here on options_ holds the
        // effective settings, while the parameter keeps what was asked for.
        options_.seed = replay_->start().seed;
        if (!PrepareReplayFolder()) return false;
    }
    if (!options.record.empty()) {
        // The folder as it is before the game touches it; never the recording itself.
        const std::string dir =
            options.dataDir.empty() ? engine::Files::DefaultDataDir() : options.dataDir;
        recorder_.emplace();
        std::string error;
        const RunStart start{options.seed, AssetsFingerprint(),
                             ReadDataFolder(dir, options.record)};
        if (!recorder_->Open(options.record, start, &error)) {
            std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
            recorder_.reset();
            exit_code_ = 2;
            return false;
        }
    }
    if (!options.log.empty() && !engine::Log::OpenFile(options.log)) {
        std::fprintf(stderr, "kaiyo: cannot open the log file %s\n", options.log.c_str());
        exit_code_ = 2;
        return false;
    }
    // Logged only now, after the log file has been opened.
    if (replay_) {
        engine::Log::Info("replay: " + options.replay + ", " +
                          std::to_string(replay_->frameCount()) + " frames in " + options_.dataDir);
        if (!replay_->warning().empty()) engine::Log::Warning(replay_->warning());
        if (replay_->start().assets != AssetsFingerprint()) {
            engine::Log::Warning(options.replay +
                                 " was recorded with other design data (assets/); the replay may "
                                 "go differently");
        }
    }
    if (recorder_) engine::Log::Info("recording to " + options.record);
    if (!options.script.empty()) {
        try {
            script_ = engine::ScriptInputSource::FromFile(options.script);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kaiyo: bad input script: %s\n", e.what());
            exit_code_ = 1;
            return false;
        }
    }
    if (!engine::Engine::Init({options_.dataDir, options_.seed})) {
        std::fprintf(stderr, "kaiyo: cannot use the data folder %s\n",
                     options_.dataDir.empty() ? "(default)" : options_.dataDir.c_str());
        exit_code_ = 1;
        return false;
    }
    started_ = true;
    engine::InputSource* input = playerInput;
    // A replay wins over a script, a script over the autopilot, and the player's input is left
    // when none of them is set.
    if (replay_) {
        input = &*replay_;
    } else if (script_) {
        input = &*script_;
    } else if (options.autoplay) {
        autopilot_ = std::make_unique<Autopilot>();
        input = autopilot_.get();
    }
    // Decided before the wrappers below replace the pointer; afterwards it would no longer equal
    // playerInput even when the player is in control.
    player_drives_game_ = input != nullptr && input == playerInput;
    if (options.touchOnly) {
        touchOnly_.emplace(input);
        input = &*touchOnly_;
    }
    // The recorder goes outermost, so it writes down what the game really receives, after the
    // touch-only filter.
    if (recorder_) {
        recorder_->SetSource(input);
        input = &*recorder_;
    }
    engine::Input::SetSource(input);
    try {
        game::RegisterContent();
    } catch (const std::exception& e) {
        // Bad assets stop start-up with the loader's message.
        std::fprintf(stderr, "kaiyo: %s\n", e.what());
        // Undoes the engine start by hand, since clearing started_ makes Finish return the exit
        // code without any teardown.
        engine::Engine::Shutdown();
        engine::Input::SetSource(nullptr);
        started_ = false;
        exit_code_ = 1;
        return false;
    }
    // Cleared before the handlers go in, so a stop request left from an earlier session in this
    // process does not end this one at once.
    g_stop_requested = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::Engine::Boot(options_.scene == "extras" ? game::content::kExtrasSceneIndex : 0);
    return true;
}

bool Session::PrepareReplayFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options_.dataDir.empty()) {
        // Never a folder that holds a player's data: a new one, or an empty one.
        const fs::path dir(options_.dataDir);
        // A path that does not exist yet passes and is created below; an existing file or a folder
        // with anything in it is refused.
        if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec))) {
            std::fprintf(stderr,
                         "kaiyo: a replay starts from its own copy of the data; give --data-dir a "
                         "new or empty folder (%s is not empty)\n",
                         options_.dataDir.c_str());
            exit_code_ = 2;
            return false;
        }
    } else {
        // mkdtemp replaces the six X characters in place, so the string must be writable and
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path(ec) / "kaiyo-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "kaiyo: cannot make a data folder for the replay: %s\n",
                         std::strerror(errno));
            exit_code_ = 1;
            return false;
        }
        // Only a folder made here is remembered for removal; one given with --data-dir stays after
        // the run.
        replay_dir_ = pattern;
        options_.dataDir = pattern;
    }
    fs::create_directories(options_.dataDir, ec);
    std::string error;
    if (!WriteDataFolder(options_.dataDir, replay_->start().files, &error)) {
        std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
        exit_code_ = 1;
        return false;
    }
    return true;
}

// Clearing the name makes a second call do nothing, as when the destructor runs after Finish.
void Session::RemoveReplayFolder() {
    if (replay_dir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(replay_dir_, ec);
    replay_dir_.clear();
}

float Session::FrameDelta(float proposed) const {
    // frames_ counts finished steps, so it is also the index of the next frame: before the first
    // step it is 0 and picks the first recorded delta. Past the last one, the proposed time is
    // used.
    if (replay_ && frames_ < replay_->frameCount()) return replay_->Delta(frames_);
    return proposed;
}

void Session::Step(float unscaledDelta) {
    // The recorder must know the frame's time before the engine step, and stays outside the
    // measured span.
    if (recorder_) recorder_->BeginFrame(unscaledDelta);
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
    if (replay_ && frames_ >= replay_->frameCount()) return true;
    // Tested after a step has been counted: with a limit of 3, frames_ is 3 once the third step is
    // done, and the run ends.
    if (options_.frames && frames_ >= *options_.frames) return true;
    // Half a microsecond of slack: 120 steps of 1/60 s must count as 2 s.
    if (options_.seconds && elapsed_ + 5e-7 >= *options_.seconds) return true;
    return false;
}

// Calling this again is harmless: started_ is false by then, and the same exit code comes back.
int Session::Finish() {
    if (!started_) return exit_code_;
    // The log has said what stopped the scene; the run ends as start-up does on a bad asset.
    if (!engine::SceneManager::BuildFailure().empty()) exit_code_ = 1;
    if (!options_.summary.empty() || options_.printSummary) {
        // Built before Shutdown, while the engine's clock still belongs to this run.
        const auto summary = BuildRunSummary(frames_, engine::Time::TimeSinceStart(), step_ms_);
        std::string error;
        if (!options_.summary.empty() && !WriteRunSummary(options_.summary, summary, &error)) {
            std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
            exit_code_ = 1;
        }
        if (options_.printSummary) std::printf("%s\n", summary.dump(2).c_str());
    }
    engine::Engine::Shutdown();
    // Asked after Shutdown, so the answer reflects the state the engine left behind. An exit code
    // already set by an earlier failure is kept; only 0 becomes kExitUnsaved.
    if (const auto unsaved = engine::Files::UnsavedFiles(); !unsaved.empty()) {
        std::string names;
        for (const std::string& name : unsaved) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "kaiyo: the last progress could not be saved: %s\n", names.c_str());
        if (exit_code_ == 0) exit_code_ = kExitUnsaved;
    }
    // The engine holds a plain pointer into this session's sources, so it is detached before they
    // are destroyed.
    engine::Input::SetSource(nullptr);
    touchOnly_.reset();
    autopilot_.reset();
    if (recorder_) {
        std::string error;
        // A recording that could not be written completely gives exit code 1, even over
        // kExitUnsaved.
        if (!recorder_->Close(frames_, &error)) {
            std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
            exit_code_ = 1;
        }
        recorder_.reset();
    }
    RemoveReplayFolder();
    engine::Log::CloseFile();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    started_ = false;
    return exit_code_;
}

}  // namespace app
