/*
 * Runs the game loop in a window: each pass pumps events, steps the engine, draws, swaps and
 * sleeps out the rest of the frame's period. Open connects the input source and the audio callback
 * to the engine, and Close undoes both. Frame count and render times are kept in members for
 * reading after the run.
 */
#include "app/window/window_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/window/screenshot.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// Percentiles use the nearest rank: the value at position ceil(q * n), counted from 1, in the
// sorted samples. With 10 samples p50 is the 5th and p99 the 10th, the largest. No samples give
// all zeros, and sorting works on the by-value copy.
FrameCost FrameCost::Of(std::vector<double> samples) {
    FrameCost cost;
    if (samples.empty()) return cost;
    std::sort(samples.begin(), samples.end());
    double sum = 0.0;
    for (double s : samples) sum += s;
    cost.mean = sum / static_cast<double>(samples.size());
    auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
        return samples[std::clamp<std::size_t>(i, 1, samples.size()) - 1];
    };
    cost.p50 = at(0.50);
    cost.p99 = at(0.99);
    return cost;
}

// Window and renderer failures end the call before input is touched, while a failed audio device
// only logs a warning. The audio callback holds a raw pointer to the engine's audio system, so the
// device must be closed before that system goes away.
bool WindowSession::Open(const WindowConfig& config, std::string* error) {
    if (!window_.Open(config, error)) return false;
    if (!renderer_.Init(window_, error)) return false;
    engine::Log::Info("window: " + std::to_string(config.width) + "x" +
                      std::to_string(config.height) + " on " + window_.rendererName());
    engine::Input::SetSource(&input_);
    if (auto* audio = engine::Engine::GetSystem<engine::AudioSystem>()) {
        std::string audioError;
        if (!audio_.Open(
                engine::AudioSystem::kSampleRate, 1,
                [audio](float* out, int frames) { audio->Mix(out, frames); }, &audioError)) {
            engine::Log::Warning(audioError + "; playing without sound");
        }
    }
    return true;
}

void WindowSession::Close() {
    audio_.Close();
    // Input is handed back only if this session is still the source, so one set later by other
    // code stays in place.
    if (engine::Input::Source() == &input_) engine::Input::SetSource(nullptr);
}

void WindowSession::PumpEvents() {
    int w = 0, h = 0;
    window_.WindowSize(&w, &h);
    input_.SetWindowSize(w, h);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3) {
            overlay_.Toggle();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The size is updated in the middle of the queue, so events after a resize are
            // translated against the new size.
            window_.WindowSize(&w, &h);
            input_.SetWindowSize(w, h);
        }
        input_.Translate(event);
    }
}

double WindowSession::DrawFrame() {
    const Clock::time_point start = Clock::now();
    int dw = 0, dh = 0, pw = 0, ph = 0;
    window_.DrawableSize(&dw, &dh);
    window_.WindowSize(&pw, &ph);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.Draw(dw, dh, pw, ph, overlay_);
    // Wait for the picture itself, so the cost counts the drawing and not just handing it over.
    glFinish();
    return MsSince(start);
}

bool WindowSession::Run(const WindowRunLimits& limits, std::string* error) {
    const Clock::time_point runStart = Clock::now();
    Clock::time_point last = runStart;
    double gameSeconds = 0.0;
    bool ok = true;
    while (true) {
        const Clock::time_point frameStart = Clock::now();
        // Read anew each frame, so a changed target takes effect on the next pass; the floor of 1
        // keeps the period's division valid.
        const int fps = std::max(1, engine::Time::TargetFrameRate());
        const double period = 1.0 / fps;
        // Real time, but never a huge step after a stall (a dragged window, a breakpoint).
        const double delta =
            frames_ == 0 ? period
                         : std::min(std::chrono::duration<double>(frameStart - last).count(), 0.1);
        last = frameStart;

        PumpEvents();
        engine::Engine::Step(static_cast<float>(delta));
        ++frames_;
        gameSeconds += delta;
        // Decided after the step, so a quit raised during it counts, and the last frame is still
        // drawn and shown. A frame limit of 0 therefore still runs one frame. The 1e-9 absorbs
        // rounding: ten steps of 0.1 add up to slightly less than 1.0 and would otherwise miss a
        // one-second limit.
        const bool lastFrame = engine::Input::QuitRequested() || !engine::Engine::Running() ||
                               (limits.frames && frames_ >= *limits.frames) ||
                               (limits.seconds && gameSeconds >= *limits.seconds - 1e-9);

        const double renderMs = DrawFrame();
        render_ms_.push_back(renderMs);
        if (lastFrame && !limits.screenshot.empty()) {
            int dw = 0, dh = 0;
            window_.DrawableSize(&dw, &dh);
            // The picture is read before the swap, because the back buffer's contents are
            // undefined after it.
            glReadBuffer(GL_BACK);
            if (WritePng(limits.screenshot, ReadFramebuffer(0, 0, dw, dh, dh), error)) {
                engine::Log::Info("screenshot: " + limits.screenshot);
            } else {
                ok = false;
            }
        }
        window_.Swap();
        overlay_.Record(delta, engine::Engine::LastStepMs(), renderMs);
        if (lastFrame) break;

        // The frame cap: where vsync holds the swap, there is nothing left to wait for.
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(period)));
    }
    wall_seconds_ = std::chrono::duration<double>(Clock::now() - runStart).count();
    return ok;
}

}  // namespace app
