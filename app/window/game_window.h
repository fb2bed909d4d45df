#pragma once
// The SDL window with its OpenGL 3.3 core context and the Dear ImGui context that draws the
// interface and the overlay (fonts: DejaVu Sans, regular and bold).
#include <SDL.h>

#include <string>

struct ImFont;

namespace app {

struct WindowConfig {
    std::string title = "Kaiyo Kitchen";
    int width = 540;
    int height = 960;
    bool hidden = false;  // tests draw offscreen
    bool vsync = true;
};

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with a message when there is no display or no OpenGL 3.3 core context.
    bool Open(const WindowConfig& config, std::string* error);
    bool IsOpen() const { return window_ != nullptr; }

    SDL_Window* sdl() const { return window_; }
    void WindowSize(int* width, int* height) const;    // points: mouse and ImGui coordinates
    void DrawableSize(int* width, int* height) const;  // pixels: GL viewport
    void Swap() { SDL_GL_SwapWindow(window_); }

    // ImGui frame around the interface and overlay drawing.
    void BeginInterfaceFrame();
    void EndInterfaceFrame();
    ImFont* regularFont() const { return regular_font_; }
    ImFont* boldFont() const { return bold_font_; }
    // The size the fonts were rasterized at; drawing at other sizes scales the glyphs.
    static constexpr float kFontPixels = 48.0f;

    const std::string& rendererName() const { return renderer_name_; }

private:
    void Close();
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ready_ = false;
    ImFont* regular_font_ = nullptr;
    ImFont* bold_font_ = nullptr;
    std::string renderer_name_;
};

}  // namespace app
