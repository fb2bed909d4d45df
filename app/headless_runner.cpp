#include <unistd.h>

#include <cstdio>

#include "app/runner.h"
#include "app/session.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// One line, rewritten in place on a terminal; an occasional plain line otherwise.
void ShowProgress(const Session& session, bool terminal, bool last) {
    const std::int64_t frames = session.frames();
    if (!last && frames % (terminal ? 30 : 3600) != 0) return;
    const double lastMs = session.stepMs().empty() ? 0.0 : session.stepMs().back();
    std::printf("%skaiyo (headless): frame %lld, %.1f s played, last frame %.2f ms%s",
                terminal ? "\r" : "", static_cast<long long>(frames), session.elapsedSeconds(),
                lastMs, terminal && !last ? "   " : "\n");
    std::fflush(stdout);
}

}  // namespace

int RunHeadless(const Options& options) {
    Session session;
    if (!session.Start(options)) return session.exitCode();
    const bool terminal = options.progress && isatty(STDOUT_FILENO);
    while (!session.Finished()) {
        session.Step(kFrameSeconds);
        if (options.progress) ShowProgress(session, terminal, false);
    }
    if (options.progress) ShowProgress(session, terminal, true);
    return session.Finish();
}

}  // namespace app
