// Heap allocations per frame in steady play: the real level after ten minutes of the
// autopilot's play (every early site built, customers at the tables, waiters carrying). The
// program counts every operator new on the frame's thread (the save writer's thread is off
// the frame); the autopilot's own allocations (it is a player program, not the game) are
// counted apart, so "game_and_engine" is what the frame itself allocates.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "game/content/game_content.h"

namespace {

std::atomic<long long> g_allocations{0};
thread_local bool t_counted = false;  // set on the frame's thread

long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Kept out of line, so the compiler does not pair the replaced operators with malloc and free.
[[gnu::noinline]] void* Take(std::size_t size) {
    if (t_counted) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Give(void* p) noexcept {
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Take(size);
}
void* operator new[](std::size_t size) {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600 * 60;

// The autopilot, with what it allocates while it plays counted apart.
class CountedPlayer : public engine::InputSource {
public:
    void Poll(double time, std::vector<engine::InputEvent>& events) override {
        const long long before = Allocations();
        autopilot_.Poll(time, events);
        own_ += Allocations() - before;
    }
    long long own() const { return own_; }

private:
    app::Autopilot autopilot_;
    long long own_ = 0;
};

void BM_AllocationsPerFrame(benchmark::State& state) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / "kaiyo-bench-allocations").string();
    std::filesystem::remove_all(dir);
    CountedPlayer player;
    engine::Engine::Init({dir, 1});
    engine::Input::SetSource(&player);
    game::RegisterContent();
    engine::Engine::Boot();
    for (int i = 0; i < kWarmUpFrames; ++i) engine::Engine::Step(kFrame);

    long long frames = 0;
    t_counted = true;
    const long long before = Allocations();
    const long long playerBefore = player.own();
    for (auto _ : state) {
        engine::Engine::Step(kFrame);
        ++frames;
    }
    const long long all = Allocations() - before;
    t_counted = false;
    const long long autopilot = player.own() - playerBefore;
    state.counters["game_and_engine"] = static_cast<double>(all - autopilot) / frames;
    state.counters["autopilot"] = static_cast<double>(autopilot) / frames;
    engine::Engine::Shutdown();
    engine::Input::SetSource(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
