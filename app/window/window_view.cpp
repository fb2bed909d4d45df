#include "app/window/window_view.h"

#include <chrono>

#include "app/window/screenshot.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace app {

bool WindowView::Open(const WindowConfig& config, std::string* error) {
    if (!window_.Open(config, error)) return false;
    if (!renderer_.Init(window_, error)) return false;
    return true;
}

void WindowView::Attach(bool feedsGame) {
    engine::Log::Info("window: OpenGL on " + window_.rendererName());
    feeds_game_ = feedsGame;
    if (auto* audio = engine::Engine::GetSystem<engine::AudioSystem>()) {
        std::string error;
        if (!audio_.Open(
                engine::AudioSystem::kSampleRate, 1,
                [audio](float* out, int frames) { audio->Mix(out, frames); }, &error)) {
            engine::Log::Warning(error + "; playing without sound");
        }
    }
}

void WindowView::Detach() {
    audio_.Close();
}

void WindowView::PumpEvents() {
    int w = 0, h = 0;
    window_.WindowSize(&w, &h);
    input_.SetWindowSize(w, h);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            // While the window feeds the game, its F3 reaches the overlay through the game's
            // input like a scripted one (TakeGameKeys); otherwise the event is dropped below.
            if (key == SDLK_F3 && !feeds_game_) overlay_.Toggle();
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) close_requested_ |= !feeds_game_;
        }
        if (event.type == SDL_QUIT) close_requested_ |= !feeds_game_;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_.WindowSize(&w, &h);
            input_.SetWindowSize(w, h);
        }
        input_.Translate(event);
    }
    // Events of a window that does not feed the game are not kept for later.
    if (!feeds_game_) {
        std::vector<engine::InputEvent> dropped;
        input_.Poll(0.0, dropped);
    }
}

void WindowView::TakeGameKeys() {
    if (engine::Input::GetKeyDown(engine::Key::kF3)) overlay_.Toggle();
}

double WindowView::Draw() {
    const auto start = std::chrono::steady_clock::now();
    int dw = 0, dh = 0, pw = 0, ph = 0;
    window_.DrawableSize(&dw, &dh);
    window_.WindowSize(&pw, &ph);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.Draw(dw, dh, pw, ph, overlay_);
    // Wait for the picture itself, so the cost counts the drawing and not just handing it over.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

bool WindowView::Screenshot(const std::string& path, std::string* error) {
    int dw = 0, dh = 0;
    window_.DrawableSize(&dw, &dh);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return WritePng(path, ReadFramebuffer(0, 0, dw, dh, dh), error);
}

}  // namespace app
