// Heap allocations per frame in steady play: the real level after ten minutes of the
// autopilot's play (every early site built, customers at the tables, waiters carrying, dives).
// The program counts every operator new on the frame's thread (the save writer's thread is off
// the frame). It reports, per frame over 6,000 frames:
// - "game_and_engine": everything the frame allocates but the autopilot's own;
// - "frames_making_objects": the share of frames that make or free objects (a caught fish
//   freed at the next dive and a new one made when the boat is back, the holder of a delayed
//   call): a new object and its components are allocated by their nature;
// - "in_other_frames": the game's and the engine's allocations per frame, over the frames that
//   make and free no object: what steady play allocates beyond objects coming and going;
// - "autopilot": what the autopilot (a player program, not the game) allocates while it plays.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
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
    long long makingFrames = 0;
    long long game = 0;
    long long gameInOtherFrames = 0;
    t_counted = true;
    const long long playerBefore = player.own();
    for (auto _ : state) {
        const long long before = Allocations();
        const long long ownBefore = player.own();
        const std::uint64_t made = engine::GameObject::CreatedCount();
        const std::uint64_t freed = engine::GameObject::DestroyedCount();
        engine::Engine::Step(kFrame);
        const long long frame = Allocations() - before - (player.own() - ownBefore);
        game += frame;
        if (engine::GameObject::CreatedCount() != made ||
            engine::GameObject::DestroyedCount() != freed) {
            ++makingFrames;
        } else {
            gameInOtherFrames += frame;
        }
        ++frames;
    }
    t_counted = false;
    const long long autopilot = player.own() - playerBefore;
    const long long otherFrames = frames - makingFrames;
    state.counters["game_and_engine"] = static_cast<double>(game) / frames;
    state.counters["frames_making_objects"] = static_cast<double>(makingFrames) / frames;
    state.counters["in_other_frames"] =
        otherFrames > 0 ? static_cast<double>(gameInOtherFrames) / otherFrames : 0.0;
    state.counters["autopilot"] = static_cast<double>(autopilot) / frames;
    engine::Engine::Shutdown();
    engine::Input::SetSource(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
