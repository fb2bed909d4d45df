#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/run_summary.h"
#include "app/runner.h"
#include "app/session.h"
#include "app/window/window_view.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/summary_fields.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;

double Round(double value) {
    return std::round(value * 1e4) / 1e4;
}

}  // namespace

// Each frame: the window's events, the same Session::Step as headless, then the picture, at
// the engine's target frame rate (vsync where the display has it, a frame cap otherwise).
int RunWindow(const Options& options) {
    WindowConfig config;
    config.width = options.width > 0 ? options.width : kDefaultWidth;
    config.height = options.height > 0 ? options.height : kDefaultHeight;
    // Whoever watches knows the input is not live, or that it is being written down.
    if (!options.replay.empty()) {
        config.title +=
            " (replay of " + std::filesystem::path(options.replay).filename().string() + ")";
    } else if (!options.record.empty()) {
        config.title +=
            " (recording to " + std::filesystem::path(options.record).filename().string() + ")";
    }
    WindowView view;
    std::string error;
    if (!view.Open(config, &error)) {
        std::fprintf(stderr, "kaiyo: %s (use --headless to run without a window)\n", error.c_str());
        return 1;
    }
    Session session;
    if (!session.Start(options, view.input())) return session.exitCode();
    engine::Camera::SetFramesDrawn(true);
    view.Attach(session.playerDrivesGame());

    std::vector<double> renderMs;
    const Clock::time_point runStart = Clock::now();
    Clock::time_point last = runStart;
    Clock::time_point deadline = runStart;
    int exitCode = 0;
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        const double period = 1.0 / std::max(1, engine::Time::TargetFrameRate());
        // Real time, but never a huge step after a stall (a dragged window, a breakpoint). A
        // script steps whole periods, so it plays in the window as it does headless; a replay
        // steps the recorded run's frames and keeps their pace.
        const double delta = session.FrameDelta(static_cast<float>(
            session.frames() == 0 || !options.script.empty()
                ? period
                : std::min(std::chrono::duration<double>(frameStart - last).count(), 0.1)));
        last = frameStart;

        view.PumpEvents();
        session.Step(static_cast<float>(delta));
        view.TakeGameKeys();
        const bool lastFrame = session.Finished() || view.closeRequested();
        renderMs.push_back(view.Draw());
        if (lastFrame && !options.screenshot.empty()) {
            if (view.Screenshot(options.screenshot, &error)) {
                engine::Log::Info("screenshot: " + options.screenshot);
            } else {
                std::fprintf(stderr, "kaiyo: %s\n", error.c_str());
                exitCode = 1;
            }
        }
        view.Present();
        view.Record(delta, session.stepMs().back(), renderMs.back());
        if (lastFrame) break;
        // Deadlines follow each other by whole periods, so oversleeping one frame is made up
        // by the next; after a slow frame they start again from now rather than rushing. Where
        // vsync already held the swap, the deadline has passed and nothing waits.
        // A replay waits as long as the recorded run did before its next frame.
        const auto step = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(session.FrameDelta(static_cast<float>(period))));
        deadline += step;
        if (Clock::now() > deadline + step) deadline = Clock::now();
        std::this_thread::sleep_until(deadline);
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();

    const FrameCost render = MeasureFrameCost(renderMs);
    engine::SummaryFields::Set("render_ms", [render] {
        return nlohmann::ordered_json{{"mean", Round(render.mean)},
                                      {"p50", Round(render.p50)},
                                      {"p99", Round(render.p99)},
                                      {"max", Round(render.max)}};
    });
    const double fps = wallSeconds > 0.0 ? static_cast<double>(session.frames()) / wallSeconds : 0;
    engine::SummaryFields::Set("fps",
                               [fps] { return nlohmann::ordered_json(std::round(fps * 10) / 10); });
    view.Detach();
    const int finished = session.Finish();
    return finished != 0 ? finished : exitCode;
}

}  // namespace app
