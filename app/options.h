#pragma once
// The command line of the kaiyo executable.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the default data folder
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::uint64_t seed = 0;
    bool autoplay = false;
    bool touchOnly = false;      // keys and the secondary button reach nothing
    std::string scene = "boot";  // "boot" (then the level) or "extras"
    std::string script;          // input script (JSON lines)
    std::string screenshot;      // window runs: a PNG of the last frame
    std::string summary;         // JSON summary written at exit
    std::string log;             // every log line also goes here
    std::string record;          // the run's input and starting state, for --replay
    std::string replay;          // a recording to play again
    int width = 0;               // window size; 0: the runner's default
    int height = 0;
    // Not flags: set by main when no display is present, for a headless game with the autopilot.
    bool progress = false;      // a progress line while it runs
    bool printSummary = false;  // the summary on standard output at the end
};

// Parses argv. Returns an exit code when the program should stop at once (0 after --help,
// 2 after a bad flag, with the message already printed); nullopt to go on.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace app
