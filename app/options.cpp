/*
 * Declares the command line to CLI11, which stores each value in the caller's Options as it
 * parses. The validators run during that parse: an empty string accepts the text, anything else
 * becomes the error message. Conflicts between two flags are mostly declared on the options
 * themselves, and the combinations that depend on the scene or the script are checked after the
 * parse. An early exit can therefore leave Options partly filled.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/version.h"

namespace app {

namespace {

// Clear messages instead of the library's range dumps.
const CLI::Validator kWholeNumberAboveZero(
    [](std::string& text) -> std::string {
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that is not a digit, so the end must be the end
        // of the text: "60x" is refused though 60 was read. "-3" parses whole and falls to the
        // last test, and an empty text sets ec.
        if (ec != std::errc() || end != text.data() + text.size() || value <= 0) {
            return "expected a whole number above 0, got \"" + text + "\"";
        }
        return {};
    },
    "");

const CLI::Validator kSecondsAboveZero(
    [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod also reads "inf" and "nan" and turns "1e400" into infinity, hence the isfinite
        // test. For "1.5s" it stops at the "s", which is not the closing zero.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0) {
            return "expected a number of seconds above 0, got \"" + text + "\"";
        }
        return {};
    },
    "");

// A seed is a whole number from 0 to 2^64 - 1: a sign or an overflow is refused, never wrapped.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        // For an unsigned type from_chars knows no minus sign, so "-1" fails at its first
        // character, where strtoull would give 2^64 - 1. One more than the largest seed sets ec to
        // out of range.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
        }
        return {};
    },
    "");

// An empty dataDir stands for the default folder in Options, so an empty name given on purpose
// would otherwise quietly select that folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string {
        return text.empty() ? std::string("expected a folder, got an empty name") : std::string();
    },
    "");

// A file written at the end of the run: its folder must be there at the start, so a typo does
// not cost the whole run.
const CLI::Validator kFolderExists(
    [](std::string& text) -> std::string {
        if (text.empty()) return "expected a file name, got an empty one";
        const std::filesystem::path folder = std::filesystem::path(text).parent_path();
        std::error_code ec;
        // A bare name such as "run.json" has an empty parent path, meaning the current folder, and
        // passes. With an error code is_directory answers false instead of throwing out of the
        // parser.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            return "the folder " + folder.string() + " does not exist";
        }
        return {};
    },
    "");

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App cli{"Kaiyo Kitchen: run a sushi restaurant and dive for its fish.", "kaiyo"};
    cli.set_version_flag("--version", kGameVersion, "Print the game's version and exit");
    cli.add_flag("--headless", out.headless, "Run without a window, as fast as possible");
    cli.add_option("--data-dir", out.dataDir,
                   "Folder for saves and settings (default $XDG_DATA_HOME/kaiyo-kitchen)")
        ->type_name("DIR")
        ->check(kNotEmpty);
    auto* seconds = cli.add_option("--seconds", out.seconds,
                                   "Stop after S seconds of play (unscaled frame time)")
                        ->type_name("S")
                        ->check(kSecondsAboveZero);
    auto* frames = cli.add_option("--frames", out.frames, "Stop after N frames")
                       ->type_name("N")
                       ->check(kWholeNumberAboveZero);
    // Both set the end of the run, so the parser refuses them together.
    seconds->excludes(frames);
    auto* seed = cli.add_option("--seed", out.seed, "Seed of the random generator (default 0)")
                     ->type_name("N")
                     ->check(kSeed);
    auto* autoplay =
        cli.add_flag("--autoplay", out.autoplay, "Let the autopilot play through the game's input");
    cli.add_flag("--touch-only", out.touchOnly,
                 "Play as on a touch device: keys and the secondary mouse button reach nothing "
                 "(every development aid is off) and the pointer acts as a touch");
    auto* script = cli.add_option("--script", out.script, "Feed input from a JSON-lines script")
                       ->type_name("FILE")
                       ->check(CLI::ExistingFile);
    auto* record = cli.add_option("--record", out.record,
                                  "Write the run's input and starting state to FILE, for --replay")
                       ->type_name("FILE")
                       ->check(kFolderExists);
    // A recording carries its own seed and input, so the flags that would supply another seed or
    // another source of input are excluded, and so is recording at the same time.
    cli.add_option("--replay", out.replay,
                   "Play a recorded run again, from its own copy of the data folder")
        ->type_name("FILE")
        ->check(CLI::ExistingFile)
        ->excludes(seed)
        ->excludes(autoplay)
        ->excludes(script)
        ->excludes(record);
    // IsMember compares exactly, so "Extras" is refused; the scene tests below and in main compare
    // with the lower-case name.
    cli.add_option("--scene", out.scene,
                   "The scene to start in: boot (the game, the default) or extras (a yard of "
                   "extra features; it never touches the restaurant's progress)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"boot", "extras"}));
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG (window only)")
        ->type_name("FILE")
        ->check(kFolderExists);
    cli.add_option("--summary", out.summary, "Write a JSON summary of the run at exit")
        ->type_name("FILE")
        ->check(kFolderExists);
    cli.add_option("--log", out.log, "Also write every log line to FILE")
        ->type_name("FILE")
        ->check(kFolderExists);
    auto* width = cli.add_option("--width", out.width, "Window width in pixels")
                      ->type_name("W")
                      ->check(CLI::Range(64, 16384));
    auto* height = cli.add_option("--height", out.height, "Window height in pixels")
                       ->type_name("H")
                       ->check(CLI::Range(64, 16384));
    // Each needs the other, so the size is either given whole or left at 0 by 0 for the runner's
    // default.
    width->needs(height);
    height->needs(width);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end with 0, a bad flag with 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (out.autoplay && !out.script.empty()) {
        std::fprintf(stderr, "--autoplay and --script both drive the input; give one of them\n");
        return 2;
    }
    // The autopilot plays the restaurant, and a recording starts in the boot scene.
    if (out.scene == "extras" && (out.autoplay || !out.record.empty() || !out.replay.empty())) {
        std::fprintf(stderr, "--scene extras takes neither --autoplay, --record nor --replay\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
