#pragma once
// What the headless and the window runner share: the engine started from the options, the
// game's input (a replay, a script, the autopilot or the player's), its recording, the record
// of frame costs, the end of the run and the summary at exit.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "app/recording.h"
#include "app/touch_only_input.h"
#include "engine/core/input.h"

namespace app {

class Autopilot;

class Session {
public:
    // The exit code of a run whose last state could not be written to the data folder.
    static constexpr int kExitUnsaved = 3;

    Session();
    ~Session();
    // Starts the log file, the input (a replay, a script or the autopilot, else `playerInput`),
    // the recording, the engine and the game. On failure prints a message and returns false;
    // exitCode() then says what to return.
    bool Start(const Options& options, engine::InputSource* playerInput = nullptr);
    // The seconds the next frame runs: the recorded frame's when replaying, else `proposed`.
    float FrameDelta(float proposed) const;
    // One engine frame of `unscaledDelta` seconds, timed for the summary.
    void Step(float unscaledDelta);
    // The --frames or --seconds limit is reached, a replay has played its last frame, quit was
    // asked for, or the process was told to stop (SIGINT, SIGTERM).
    bool Finished() const;
    // The `playerInput` given to Start is what the game gets.
    bool playerDrivesGame() const { return player_drives_game_; }
    bool replaying() const { return replay_.has_value(); }
    // Writes the summary if asked for and shuts the engine down; returns the exit code.
    int Finish();

    std::int64_t frames() const { return frames_; }
    double elapsedSeconds() const { return elapsed_; }  // unscaled, the sum of the steps
    const std::vector<double>& stepMs() const { return step_ms_; }
    int exitCode() const { return exit_code_; }

private:
    // The replay's fresh data folder, filled with the recorded files; false with a message.
    bool PrepareReplayFolder();
    void RemoveReplayFolder();

    Options options_;
    std::optional<Replay> replay_;
    std::string replay_dir_;  // made for the replay, removed at the end
    std::optional<Recorder> recorder_;
    bool player_drives_game_ = false;
    std::optional<engine::ScriptInputSource> script_;
    std::unique_ptr<Autopilot> autopilot_;     // --autoplay
    std::optional<TouchOnlyInput> touchOnly_;  // --touch-only
    std::int64_t frames_ = 0;
    double elapsed_ = 0.0;
    std::vector<double> step_ms_;
    int exit_code_ = 0;
    bool started_ = false;
};

}  // namespace app
