#include "app/options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App cli{"Kaiyo Kitchen: run a sushi restaurant and dive for its fish.", "kaiyo"};
    cli.add_flag("--headless", out.headless, "Run without a window, as fast as possible");
    cli.add_option("--data-dir", out.dataDir,
                   "Folder for saves and settings (default $XDG_DATA_HOME/kaiyo-kitchen)");
    auto* seconds = cli.add_option("--seconds", out.seconds, "Stop after S seconds of game time")
                        ->check(CLI::PositiveNumber);
    auto* frames =
        cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    seconds->excludes(frames);
    cli.add_option("--seed", out.seed, "Seed of the random generator (default 0)");
    cli.add_flag("--autoplay", out.autoplay, "Let the autopilot play through the game's input");
    cli.add_option("--script", out.script, "Feed input from a JSON-lines script")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", out.screenshot, "Save the last frame as a PNG (window only)");
    cli.add_option("--summary", out.summary, "Write a JSON summary of the run at exit");
    cli.add_option("--log", out.log, "Also write every log line to FILE");
    auto* width = cli.add_option("--width", out.width, "Window width in pixels")
                      ->check(CLI::Range(64, 16384));
    auto* height = cli.add_option("--height", out.height, "Window height in pixels")
                       ->check(CLI::Range(64, 16384));
    width->needs(height);
    height->needs(width);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        cli.exit(e);
        return 0;
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    if (out.autoplay && !out.script.empty()) {
        std::fprintf(stderr, "--autoplay and --script both drive the input; give one of them\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
