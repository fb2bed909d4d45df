// What drawing one frame of the window costs, through to the finished picture (glFinish): the
// game's level a moment into play at 540 x 960 and at 1080 x 1920, and a floor crowded with lit
// boxes at 540 x 960. KAIYO_BENCH_PICTURE=DIR also writes DIR/busiest_moment.png, the level's
// busiest moment. The counters, a frame: GL draws of every pass, of the shadow map alone,
// program switches, meshes culled out of view, the interface's draws; `fragments`, the pixels
// rasterized (millions, where the driver counts them; the depth test may still spare them the
// shading), and `cpu_ms`, the CPU time of every thread
// of the process (the rasterizer's included). Neither depends on the machine's load as the
// wall clock does.
// Needs a display: run it under xvfb-run -a -s "-screen 0 1280x1024x24"; on software GL
// (llvmpipe) LP_NUM_THREADS sets how many threads rasterize.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "app/window/game_window.h"
#include "app/window/gl_texture.h"
#include "app/window/overlay.h"
#include "app/window/screenshot.h"
#include "app/window/window_renderer.h"
#include "bench/busiest_moment.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The window and its renderer, drawing into an offscreen target of the window's size.
struct Picture {
    app::GameWindow window;
    app::WindowRenderer renderer;
    app::GlRenderTarget target;
    app::Overlay overlay;
    std::string error;
    int width = 540;
    int height = 960;
    GLuint fragmentQuery = 0;

    ~Picture() {
        if (fragmentQuery != 0) glDeleteQueries(1, &fragmentQuery);
    }
    bool Open(int w, int h) {
        width = w;
        height = h;
        app::WindowConfig config;
        config.hidden = true;
        config.width = width;
        config.height = height;
        if (!window.Open(config, &error) || !renderer.Init(window, &error) ||
            !target.Ensure(width, height)) {
            return false;
        }
        // Pipeline statistics are an extension: without it there is no fragment count.
        glGenQueries(1, &fragmentQuery);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteQueries(1, &fragmentQuery);
            fragmentQuery = 0;
        }
        return true;
    }
    static double ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    void Draw() {
        const double cpuStart = ProcessCpuMs();
        target.Bind();
        if (fragmentQuery != 0) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery);
        renderer.Draw(width, height, width, height, overlay);
        if (fragmentQuery != 0) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        glFinish();
        cpuMs += ProcessCpuMs() - cpuStart;
        if (fragmentQuery != 0) {
            GLuint64 count = 0;
            glGetQueryObjectui64v(fragmentQuery, GL_QUERY_RESULT, &count);
            fragments += static_cast<double>(count) * 1e-6;
        }
        const app::RenderStats& s = renderer.stats();
        totals.drawCalls += s.drawCalls;
        totals.shadowDrawCalls += s.shadowDrawCalls;
        totals.programSwitches += s.programSwitches;
        totals.culled += s.culled;
        totals.interfaceDrawCalls += s.interfaceDrawCalls;
    }
    void Report(benchmark::State& state) const {
        auto perFrame = [](int total) {
            return benchmark::Counter(static_cast<double>(total),
                                      benchmark::Counter::kAvgIterations);
        };
        state.counters["draws"] = perFrame(totals.drawCalls);
        state.counters["shadow_draws"] = perFrame(totals.shadowDrawCalls);
        state.counters["programs"] = perFrame(totals.programSwitches);
        state.counters["culled"] = perFrame(totals.culled);
        state.counters["ui_draws"] = perFrame(totals.interfaceDrawCalls);
        state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
        if (fragmentQuery != 0) {
            state.counters["fragments"] =
                benchmark::Counter(fragments, benchmark::Counter::kAvgIterations);
        }
    }
    app::RenderStats totals;
    double cpuMs = 0.0;
    double fragments = 0.0;  // millions
};

std::string DataDir(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + "-" + std::to_string(::getpid())))
        .string();
}

void Tap(float x, float y) {
    engine::InputEvent e;
    e.position = {x, y};
    e.type = engine::InputEvent::Type::kPointerDown;
    engine::Input::Inject(e);
    e.type = engine::InputEvent::Type::kPointerUp;
    engine::Input::Inject(e);
}

// Arguments: 1 for the busiest moment, and the frame's height (its width 9:16 of it).
void BM_DrawLevel(benchmark::State& state) {
    Picture picture;
    const int height = static_cast<int>(state.range(1));
    if (!picture.Open(height * 9 / 16, height)) {
        state.SkipWithError(picture.error.c_str());
        return;
    }
    app::Options options;
    options.dataDir = DataDir("kaiyo-bench-window-level");
    app::Session session;
    if (!session.Start(options)) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 180; ++i) session.Step(kFrame);  // boot, then the start screen
    Tap(540.0f, 1300.0f);
    for (int i = 0; i < 60; ++i) session.Step(kFrame);
    const bool busiest = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        // Every payment burst, every pop-up and wakes all over the bay, once a second.
        if (busiest && frame++ % 60 == 0) bench_support::StartBusiestMoment();
        session.Step(kFrame);
        picture.Draw();
    }
    state.counters["objects"] = static_cast<double>(engine::GameObject::AllObjects().size());
    picture.Report(state);
    // KAIYO_BENCH_PICTURE=DIR: what the busiest moment looks like 0.4 s in, as a PNG there
    // (started once every pop-up of the last one is back in its pool).
    if (const char* dir = std::getenv("KAIYO_BENCH_PICTURE"); dir && busiest) {
        for (int i = 0; i < 120; ++i) session.Step(kFrame);
        bench_support::StartBusiestMoment();
        for (int i = 0; i < 24; ++i) session.Step(kFrame);
        picture.Draw();
        std::string error;
        const std::string path = std::string(dir) + "/busiest_moment.png";
        if (!app::WritePng(path, app::ReadFramebuffer(0, 0, height * 9 / 16, height, height),
                           &error))
            state.SkipWithError(error.c_str());
    }
    session.Finish();
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_DrawLevel)
    ->Args({0, 960})
    ->Args({1, 960})
    ->Args({0, 1920})
    ->ArgNames({"busiest", "height"})
    ->Unit(benchmark::kMillisecond);

void BM_DrawCrowdedFloor(benchmark::State& state) {
    Picture picture;
    if (!picture.Open(540, 960)) {
        state.SkipWithError(picture.error.c_str());
        return;
    }
    const std::string dir = DataDir("kaiyo-bench-window-boxes");
    engine::Engine::Init({dir, 1});
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 16.0f, -14.0f});
    eye->transform().LookAt({0.0f, 0.0f, 2.0f});
    eye->AddComponent<engine::Camera>();
    auto paint = [](const engine::Color& c) {
        auto m = std::make_shared<engine::Material>("Paint");
        m->SetColor(c);
        return m;
    };
    auto box = engine::Mesh::Primitive(engine::PrimitiveType::kBox);
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().SetLocalScale({30.0f, 0.2f, 40.0f});
    floor->transform().SetPosition({0.0f, -0.1f, 0.0f});
    floor->AddComponent<engine::MeshRenderer>(box, paint({0.9f, 0.82f, 0.65f}));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->transform().SetPosition(
            {static_cast<float>(i % 25) - 12.0f, 0.4f, static_cast<float>(i / 25 % 30) - 10.0f});
        go->transform().SetLocalScale(engine::Vec3{0.6f});
        go->AddComponent<engine::MeshRenderer>(
            box, paint({0.3f + 0.02f * static_cast<float>(i % 30), 0.5f, 0.8f}));
    }
    engine::Engine::Step(kFrame);
    for (auto _ : state) picture.Draw();
    picture.Report(state);
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DrawCrowdedFloor)->Arg(100)->Arg(750)->Unit(benchmark::kMillisecond);

}  // namespace
