#include <cstdlib>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/log.h"

namespace {

constexpr double kUnattendedSeconds = 600.0;

bool DisplayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    engine::Log::SetStderrLevel(engine::LogLevel::kWarning);
    if (options.headless) return app::RunHeadless(options);
    if (DisplayPresent()) return app::RunWindow(options);
    // Nowhere to show a window: the autopilot plays (unless a script or a replay does), 600 s of
    // game time unless told otherwise, saying how far it got and what it did. A replay plays
    // what was recorded.
    if (options.replay.empty()) {
        if (options.script.empty() && options.scene != "extras") options.autoplay = true;
        if (!options.seconds && !options.frames) options.seconds = kUnattendedSeconds;
    }
    options.progress = true;
    options.printSummary = true;
    return app::RunHeadless(options);
}
