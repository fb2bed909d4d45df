#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/runner.h"
#include "app/session.h"
#include "engine/core/summary_fields.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// An autopilot run this long (or without an end) shows how it is going on a terminal.
constexpr double kLongRunSeconds = 60.0;

// A summary key's value for the progress line, "-" while the game has none.
std::string Field(const char* key) {
    const auto value = engine::SummaryFields::Get(key);
    return value.is_null() ? "-" : value.dump();
}

// One line, rewritten in place on a terminal; a plain line a minute otherwise, and one at the
// end unless the last frame just had one.
void ShowProgress(const Session& session, bool terminal, bool last) {
    const std::int64_t frames = session.frames();
    const std::int64_t every = terminal ? 30 : 3600;
    if (frames % every != 0 && !last) return;
    if (last && !terminal && frames % every == 0) return;
    std::printf("%skaiyo: %.0f s played, money %s, %s customers served, frame %lld%s",
                terminal ? "\r" : "", engine::Time::TimeSinceStart(), Field("money").c_str(),
                Field("customers_served").c_str(), static_cast<long long>(frames),
                terminal && !last ? "   " : "\n");
    std::fflush(stdout);
}

bool LongRun(const Options& options) {
    if (options.frames)
        return static_cast<double>(*options.frames) * kFrameSeconds >= kLongRunSeconds;
    return !options.seconds || *options.seconds >= kLongRunSeconds;
}

}  // namespace

int RunHeadless(const Options& options) {
    Session session;
    if (!session.Start(options)) return session.exitCode();
    engine::Camera::SetFramesDrawn(false);
    // Asked for, or a long autopilot run watched on a terminal.
    const bool terminal = isatty(STDOUT_FILENO);
    const bool progress = options.progress || (options.autoplay && LongRun(options) && terminal);
    while (!session.Finished()) {
        session.Step(session.FrameDelta(kFrameSeconds));
        if (progress) ShowProgress(session, terminal, false);
    }
    if (progress) ShowProgress(session, terminal, true);
    return session.Finish();
}

}  // namespace app
