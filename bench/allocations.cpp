// Heap allocations per frame in steady play: the real level after ten minutes of the
// autopilot's play (every early site built, customers at the tables, waiters carrying, dives).
// The program counts every operator new on the frame's thread (the save writer's thread is off
// the frame). It reports, per frame over 6,000 frames (KAIYO_BENCH_FRAMES=N counts N instead:
// a longer stretch sees the restaurant grow):
// - "game_and_engine": everything the frame allocates but the autopilot's own;
// - "frames_making_objects": the share of frames that make or free objects (a caught fish
//   freed at the next dive and a new one made when the boat is back, the holder of a delayed
//   call): a new object and its components are allocated by their nature;
// - "in_other_frames": the game's and the engine's allocations per frame, over the frames that
//   make and free no object: what steady play allocates beyond objects coming and going;
// - "autopilot": what the autopilot (a player program, not the game) allocates while it plays;
// - "bullet": what the physics library's own allocations take from the heap (they come from
//   the engine's block pool, which takes a block from the heap only for a size it has none of);
// - "bullet_requests": what the physics library asks of that allocator, pooled or not.
// After the run it prints where the game's and the engine's allocations were made: for each
// place, the count and the nearest functions of the game or the engine on the way to it.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include "app/autopilot/autopilot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/bullet_memory.h"
#include "game/content/game_content.h"

namespace {

std::atomic<long long> g_allocations{0};
std::atomic<long long> g_bullet_allocations{0};
std::atomic<long long> g_bullet_requests{0};
thread_local bool t_counted = false;  // set on the frame's thread
thread_local bool t_in_player = false;
thread_local bool t_in_bullet = false;

long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// The call stacks of the counted allocations, kept in place (recording one allocates nothing).
constexpr int kMaxSites = 8192;
constexpr int kSiteDepth = 24;
struct Site {
    void* frames[kSiteDepth];
    int depth;
    bool bullet;
    bool makingObjects;  // made in a frame that made or freed objects
};
Site g_sites[kMaxSites];
int g_site_count = 0;

void RecordSite(bool bullet) {
    if (t_in_player || g_site_count >= kMaxSites) return;
    Site& site = g_sites[g_site_count++];
    site.depth = backtrace(site.frames, kSiteDepth);
    site.bullet = bullet;
    site.makingObjects = false;
}

// Kept out of line, so the compiler does not pair the replaced operators with malloc and free.
[[gnu::noinline]] void* Take(std::size_t size) {
    if (t_counted) {
        (t_in_bullet ? g_bullet_allocations : g_allocations)
            .fetch_add(1, std::memory_order_relaxed);
        RecordSite(t_in_bullet);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Give(void* p) noexcept {
    std::free(p);
}

// Bullet's allocations go on to the engine's pool; what the pool takes from the heap for them
// is theirs.
void* TakeForBullet(std::size_t size) {
    if (t_counted) g_bullet_requests.fetch_add(1, std::memory_order_relaxed);
    t_in_bullet = true;
    void* block = engine::TakeBulletBlock(size);
    t_in_bullet = false;
    return block;
}

// "engine::World::Bury()" -> "engine::World::Bury"; empty for a frame outside the game and
// the engine (the standard library, the benchmark, the libraries).
std::string OwnFunction(void* frame) {
    Dl_info info;
    if (!dladdr(frame, &info) || !info.dli_sname) return {};
    int status = 0;
    char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : info.dli_sname;
    std::free(name);
    if (out.rfind("engine::", 0) != 0 && out.rfind("game::", 0) != 0) return {};
    // Arguments and template arguments are noise here.
    std::string plain;
    int depth = 0;
    for (char ch : out) {
        if (ch == '<' || ch == '(') ++depth;
        if (depth == 0) plain += ch;
        if ((ch == '>' || ch == ')') && depth > 0) --depth;
    }
    return plain;
}

// The counted allocations by place: the three nearest distinct functions of the game or the
// engine on the stack, innermost first; with how many of them were made in frames that made
// or freed no object.
void PrintSites() {
    struct Counts {
        int all = 0;
        int inOtherFrames = 0;
    };
    std::map<std::string, Counts> places;
    for (int i = 0; i < g_site_count; ++i) {
        const Site& site = g_sites[i];
        std::vector<std::string> path;
        for (int f = 1; f < site.depth && path.size() < 3; ++f) {
            std::string name = OwnFunction(site.frames[f]);
            if (!name.empty() && (path.empty() || path.back() != name)) path.push_back(name);
        }
        std::string key = site.bullet ? "[bullet] " : "";
        for (std::size_t k = 0; k < path.size(); ++k) key += (k ? " <- " : "") + path[k];
        Counts& counts = places[key];
        ++counts.all;
        if (!site.makingObjects) ++counts.inOtherFrames;
    }
    std::vector<std::pair<Counts, std::string>> sorted;
    for (const auto& [place, counts] : places) sorted.emplace_back(counts, place);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first.all != b.first.all ? a.first.all > b.first.all : a.second < b.second;
    });
    std::printf(
        "Where the game's and the engine's allocations were made (count, of which in frames "
        "that made or freed no object, place):\n");
    for (const auto& [counts, place] : sorted) {
        std::printf("%6d %6d  %s\n", counts.all, counts.inOtherFrames, place.c_str());
    }
    if (g_site_count >= kMaxSites) std::printf("(only the first %d were kept)\n", kMaxSites);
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
        t_in_player = true;
        autopilot_.Poll(time, events);
        t_in_player = false;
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
    btAlignedAllocSetCustom(TakeForBullet, engine::GiveBulletBlock);
    engine::Engine::Init({dir, 1});
    engine::Input::SetSource(&player);
    game::RegisterContent();
    engine::Engine::Boot();
    for (int i = 0; i < kWarmUpFrames; ++i) engine::Engine::Step(kFrame);

    long long frames = 0;
    long long makingFrames = 0;
    long long game = 0;
    long long gameInOtherFrames = 0;
    void* warmUp[4];
    backtrace(warmUp, 4);  // its first call loads what it needs
    g_site_count = 0;
    const long long bulletBefore = g_bullet_allocations.load();
    const long long bulletRequestsBefore = g_bullet_requests.load();
    t_counted = true;
    const long long playerBefore = player.own();
    for (auto _ : state) {
        const long long before = Allocations();
        const long long ownBefore = player.own();
        const std::uint64_t made = engine::GameObject::CreatedCount();
        const std::uint64_t freed = engine::GameObject::DestroyedCount();
        const int firstSite = g_site_count;
        engine::Engine::Step(kFrame);
        const long long frame = Allocations() - before - (player.own() - ownBefore);
        game += frame;
        if (engine::GameObject::CreatedCount() != made ||
            engine::GameObject::DestroyedCount() != freed) {
            ++makingFrames;
            for (int i = firstSite; i < g_site_count; ++i) g_sites[i].makingObjects = true;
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
    state.counters["bullet"] =
        static_cast<double>(g_bullet_allocations.load() - bulletBefore) / frames;
    state.counters["bullet_requests"] =
        static_cast<double>(g_bullet_requests.load() - bulletRequestsBefore) / frames;
    PrintSites();
    engine::Engine::Shutdown();
    engine::Input::SetSource(nullptr);
    btAlignedAllocSetCustom(engine::TakeBulletBlock, engine::GiveBulletBlock);
    std::filesystem::remove_all(dir);
}
benchmark::IterationCount FramesToCount() {
    const char* frames = std::getenv("KAIYO_BENCH_FRAMES");
    const long long n = frames ? std::atoll(frames) : 0;
    return n > 0 ? n : 6000;
}
BENCHMARK(BM_AllocationsPerFrame)->Iterations(FramesToCount())->Unit(benchmark::kMicrosecond);

}  // namespace
