/*
 * Brings up SDL video, a window, its GL context and ImGui with two fonts, in that order, because
 * each step needs the one before. A failed step in Open releases what was already made and returns
 * false. Close takes things down in reverse, and its checks let it run on a window that is half
 * open or already closed. Once open, each interface frame is drawn between BeginInterfaceFrame and
 * EndInterfaceFrame.
 */
#include "app/window/game_window.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "app/window/gl.h"
#include "engine/core/log.h"

namespace app {
namespace {

constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adds a font to the atlas of the current ImGui context, which must exist by now. The fallback for
// a missing file has the same pixel size, so code that scales from kFontPixels keeps working, but
// it ignores `ranges`.
ImFont* LoadFont(const char* path, const ImWchar* ranges) {
    ImGuiIO& io = ImGui::GetIO();
    if (!std::filesystem::exists(path)) {
        engine::Log::Warning(std::string("font missing: ") + path +
                             " (install fonts-dejavu-core); using the built-in font");
        ImFontConfig config;
        config.SizePixels = GameWindow::kFontPixels;
        return io.Fonts->AddFontDefault(&config);
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    return io.Fonts->AddFontFromFileTTF(path, GameWindow::kFontPixels, &config, ranges);
}

}  // namespace

GameWindow::~GameWindow() {
    Close();
}

bool GameWindow::Open(const WindowConfig& config, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer marks outlined meshes in the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // With no context and no ImGui yet, this frees the window and the video subsystem.
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Without vsync (or where the display ignores it) the runner caps the frame rate itself.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (const auto* name = glGetString(GL_RENDERER)) {
        renderer_name_ = reinterpret_cast<const char*>(name);
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved
    io.LogFilename = nullptr;
    // Pairs of first and last code point, closed by 0. Static, because ImGui keeps the pointer and
    // reads it when the atlas is built, after Open has returned.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x2193,
                                      0x2600, 0x26FF, 0x2713, 0x2717, 0};
    regular_font_ = LoadFont(kRegularFontPath, kRanges);
    bold_font_ = LoadFont(kBoldFontPath, kRanges);
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imgui_ready_ = true;
    return true;
}

void GameWindow::Close() {
    // ImGui's backend deletes its GL objects here, so the GL context must still be alive.
    if (imgui_ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ready_ = false;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem in Open; tied to window_, so a second Close does not
        // release it twice.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
}

void GameWindow::WindowSize(int* width, int* height) const {
    SDL_GetWindowSize(window_, width, height);
}

void GameWindow::DrawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(window_, width, height);
}

// The backends go first: the SDL one hands ImGui the display size, time and mouse that NewFrame
// then uses.
void GameWindow::BeginInterfaceFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

// Draws into whichever framebuffer is bound. The viewport is in pixels: a window of 540 x 960
// points on a display of scale 2 needs 1080 x 1920.
void GameWindow::EndInterfaceFrame() {
    ImGui::Render();
    int w = 0, h = 0;
    DrawableSize(&w, &h);
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app
