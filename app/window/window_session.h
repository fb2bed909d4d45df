#pragma once
// The game in a window: each frame takes the window's events, runs the same Engine::Step as a
// headless run, then draws the scene and the interface and shows them, at the engine's target
// frame rate (vsync where the display has it, a frame cap otherwise). Ends on the frame or time
// limit, on a quit request (window closed, Escape, the back key), or when the engine stops.
#include <optional>
#include <string>
#include <vector>

#include "app/window/audio_device.h"
#include "app/window/game_window.h"
#include "app/window/overlay.h"
#include "app/window/sdl_input_source.h"
#include "app/window/window_renderer.h"

namespace app {

struct WindowRunLimits {
    std::optional<long> frames;     // --frames N
    std::optional<double> seconds;  // --seconds S, of game time
    std::string screenshot;         // --screenshot FILE: the last frame as a PNG
};

struct FrameCost {
    double mean = 0.0;
    double p50 = 0.0;
    double p99 = 0.0;
    static FrameCost Of(std::vector<double> samples);
};

class WindowSession {
public:
    // Opens the window and its renderer; the engine must be initialized (not yet booted is
    // fine). False with a message when there is no display or no OpenGL 3.3.
    bool Open(const WindowConfig& config, std::string* error);
    // Runs frames; false if the screenshot could not be written (the run itself completed).
    bool Run(const WindowRunLimits& limits, std::string* error);
    // Stops the audio device and hands input back; call before Engine::Shutdown.
    void Close();

    long frames() const { return frames_; }
    double wallSeconds() const { return wall_seconds_; }
    double fps() const { return wall_seconds_ > 0.0 ? frames_ / wall_seconds_ : 0.0; }
    const std::vector<double>& renderMs() const { return render_ms_; }
    GameWindow& window() { return window_; }

private:
    void PumpEvents();
    double DrawFrame();  // milliseconds, through to the finished picture

    GameWindow window_;
    WindowRenderer renderer_;
    SdlInputSource input_;
    AudioDevice audio_;
    Overlay overlay_;
    long frames_ = 0;
    double wall_seconds_ = 0.0;
    std::vector<double> render_ms_;
};

}  // namespace app
