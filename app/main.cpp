#include <cstdlib>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/log.h"

namespace {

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
    if (argc == 1) {
        // Nothing asked for and nowhere to show a window: let the autopilot play, and say how far.
        options.autoplay = true;
        options.progress = true;
    }
    return app::RunHeadless(options);
}
