#pragma once
// The window side of a run: the player's events in, the picture out. The runner steps the
// engine between PumpEvents and Draw, the same frame as a headless run.
#include <string>

#include "app/window/audio_device.h"
#include "app/window/game_window.h"
#include "app/window/overlay.h"
#include "app/window/sdl_input_source.h"
#include "app/window/window_renderer.h"

namespace app {

class WindowView {
public:
    // Opens the window and builds the renderer. False with a message when there is no display
    // or no OpenGL 3.3.
    bool Open(const WindowConfig& config, std::string* error);
    // The player's input from the window, for Session::Start.
    engine::InputSource* input() { return &input_; }
    // After the engine is up, saying whether the window's input drives the game (rather than a
    // replay, a script or the autopilot); the audio system gets a device (silent, with a log
    // line, if there is none).
    void Attach(bool feedsGame);
    // Stops the audio device; before Engine::Shutdown.
    void Detach();

    // Takes the window's events and hands them to the game.
    void PumpEvents();
    // After the game's step: F3 in the game's input (the window's keys, a script, the autopilot
    // or a replay) toggles the overlay.
    void TakeGameKeys();
    // Closed, Escape or back while another source feeds the game's input.
    bool closeRequested() const { return close_requested_; }
    // Draws the frame and waits for it; returns the milliseconds that took.
    double Draw();
    // Writes the drawn (not yet shown) frame as a PNG; false with a message.
    bool Screenshot(const std::string& path, std::string* error);
    void Present() { window_.Swap(); }
    // For the overlay: the frame's wall-clock seconds and costs.
    void Record(double frameSeconds, double logicMs, double renderMs) {
        overlay_.Record(frameSeconds, logicMs, renderMs);
    }

private:
    GameWindow window_;
    WindowRenderer renderer_;
    SdlInputSource input_;
    AudioDevice audio_;
    Overlay overlay_;
    bool feeds_game_ = false;
    bool close_requested_ = false;
};

}  // namespace app
