#pragma once
// Recording a run (--record) and playing it again (--replay). A recording is a file of JSON
// lines:
//
//   {"kaiyo_recording": 1, "version": "0.1.0", "seed": 7, "assets": "...", "data_files": [...]}
//   {"dt": 0.016667}                                     a frame and its unscaled seconds
//   {"t": 0.016667, "pointer": "down", "x": 540, "y": 1200}   that frame's input
//   ...
//   {"end": 3600}                                        the number of frames, on a clean exit
//
// The header holds what the run started from: the seed, the game's version, a fingerprint of
// the design data and every file of the data folder ({"name": "gamedata.json", "text": "..."},
// or "base64" for bytes that are not UTF-8). The input lines are input-script lines at the time of
// their frame. Each frame's lines reach the file in one write as the frame starts, so a crash or a
// kill loses at most the frame it happened in.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace app {

struct DataFile {
    std::string name;  // relative to the data folder, '/' between folders
    std::string bytes;
};

// What a run starts from, besides the game itself.
struct RunStart {
    std::uint64_t seed = 0;
    std::string assets;  // AssetsFingerprint() of the run
    std::vector<DataFile> files;
};

// A fingerprint of every file of the design data (assets/): a replay on other design data
// would play differently.
std::string AssetsFingerprint();

// Every regular file under `dir` but `skip` (a path that may be missing), in name order; none if
// `dir` is missing.
std::vector<DataFile> ReadDataFolder(const std::string& dir, const std::string& skip = {});
// Writes `files` under `dir`. False with `error` for a name that is absolute, holds "..", or
// otherwise would not land inside `dir`, and for a file that cannot be written.
bool WriteDataFolder(const std::string& dir, const std::vector<DataFile>& files,
                     std::string* error);

// Passes the input of another source (or none) on to the game and writes it down.
class Recorder : public engine::InputSource {
public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() override;
    // Creates `path` and writes the header; false with `error`.
    bool Open(const std::string& path, const RunStart& start, std::string* error);
    void SetSource(engine::InputSource* source) { source_ = source; }
    // The unscaled seconds of the frame about to run.
    void BeginFrame(float unscaledDelta) { delta_ = unscaledDelta; }
    void Poll(double time, std::vector<engine::InputEvent>& events) override;
    // Writes the end line and closes the file. False with `error` when any write failed.
    bool Close(std::int64_t frames, std::string* error);

private:
    void Write(const std::string& text);

    int fd_ = -1;
    std::string path_;
    std::string write_error_;  // the first failed write
    engine::InputSource* source_ = nullptr;
    float delta_ = 0.0f;
};

// A recording refused: damaged, of another format or of another version of the game.
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A recording read back: the state to start from, the frame times and the input.
class Replay : public engine::InputSource {
public:
    // Throws RecordingError with a message naming the file (and line) on a file that cannot be
    // replayed. A file cut off in its last line, or without its end line, plays up to its last
    // whole frame, and warning() says so.
    static Replay FromFile(const std::string& path);
    static Replay FromText(std::string_view text, const std::string& origin);

    const RunStart& start() const { return start_; }
    std::int64_t frameCount() const { return static_cast<std::int64_t>(deltas_.size()); }
    // The unscaled seconds of frame `frame` (from 0).
    float Delta(std::int64_t frame) const { return deltas_.at(static_cast<std::size_t>(frame)); }
    const std::string& warning() const { return warning_; }
    void Poll(double time, std::vector<engine::InputEvent>& events) override {
        input_.Poll(time, events);
    }

private:
    RunStart start_;
    std::vector<float> deltas_;
    engine::ScriptInputSource input_;
    std::string warning_;
};

}  // namespace app
