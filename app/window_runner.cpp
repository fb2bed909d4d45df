#include "app/runner.h"
#include "engine/core/log.h"

namespace app {

// Stands in until the window runner lands: the same run, headless.
int RunWindow(const Options& options) {
    engine::Log::Warning("The window is not available in this build yet; running headless");
    return RunHeadless(options);
}

}  // namespace app
