/*
 * Runs the engine's life from set-up through frames to teardown, with the few values that outlive
 * a frame held in one shared state. Step returns at once unless InitCore has raised the running
 * flag. It times and guards Frame, which drives the World and its systems in a fixed order.
 * Exceptions from systems, start-up hooks and frames are logged where they are caught, and the
 * loop goes on. Shutdown lowers the flag last.
 */
#include "engine/core/engine.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/storage.h"
#include "engine/core/summary_fields.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct EngineState {
    bool running = false;
    std::vector<std::function<void()>> startupHooks;
    double fixedAccumulator = 0.0;
    double lastStepMs = 0.0;
};

// Built on first call, so hooks can be added before InitCore runs, even during static
// initialisation.
EngineState& State() {
    static EngineState state;
    return state;
}

template <class Call>
void GuardedSystemCall(EngineSystem& system, const char* phase, Call call) {
    // Contains a throw to this one call, so the systems after it still get their turn in the same
    // phase.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + system.Name() + " " + phase + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + system.Name() + " " + phase);
    }
}

void RunFixedSteps(World& world) {
    EngineState& s = State();
    const double fixed = Time::FixedDeltaTime();
    s.fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 waits for the next
    // frame. The 1e-9 lets a step run when rounding leaves the sum a hair short, so the remainder
    // can dip just below zero.
    while (s.fixedAccumulator + 1e-9 >= fixed && steps < Time::MaxFixedStepsPerFrame()) {
        s.fixedAccumulator -= fixed;
        ++steps;
        Time::SetInFixedStep(true);
        world.RunStarts();
        world.RunFixedUpdate();
        for (auto& system : world.Systems()) {
            GuardedSystemCall(*system, "FixedStep",
                              [&] { system->FixedStep(Time::FixedDeltaTime()); });
        }
        Time::SetInFixedStep(false);
    }
    // A frame too slow to catch up drops the rest rather than spiralling.
    if (s.fixedAccumulator >= fixed) s.fixedAccumulator = 0.0;
}

void Frame(float unscaledDelta) {
    World& world = World::Get();
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame(Time::UnscaledTime());
    RunFixedSteps(world);
    world.RunStarts();
    world.RunUpdate();
    world.RunRoutines();
    world.RunInvokes();
    for (auto& system : world.Systems()) {
        GuardedSystemCall(*system, "Update", [&] { system->Update(Time::DeltaTime()); });
    }
    world.RunStarts();
    world.RunLateUpdate();
    world.RunDeferredDestroys();
    SceneManager::RunPendingLoad();
    // A scene load may queue destroys of its own; this pass handles them before LateFrame runs.
    world.RunDeferredDestroys();
    for (auto& system : world.Systems()) {
        GuardedSystemCall(*system, "LateFrame", [&] { system->LateFrame(); });
    }
    Settings::Save();
    Files::Tick(Time::UnscaledTime());
}

}  // namespace

bool Engine::InitCore(const EngineConfig& config) {
    if (State().running) Shutdown();
    const std::string dir = config.dataDir.empty() ? Files::DefaultDataDir() : config.dataDir;
    // A failure here returns before the running flag is set, so Step stays idle.
    if (!Files::SetDataDir(dir)) return false;
    Random::Seed(config.seed);
    Time::Reset();
    Input::Reset();
    Settings::Clear();
    Settings::Load();
    State().fixedAccumulator = 0.0;
    State().lastStepMs = 0.0;
    State().running = true;
    return true;
}

void Engine::Boot(int firstScene) {
    // Walks a copy, so a hook may add another without upsetting the loop; the added one is not run
    // by this Boot.
    auto hooks = State().startupHooks;
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a start-up hook: ") + e.what());
        } catch (...) {
            Log::Error("Exception in a start-up hook");
        }
    }
    if (SceneManager::SceneCountInBuildSettings() > 0) {
        try {
            SceneManager::LoadSceneImmediate(firstScene);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception while loading the first scene: ") + e.what());
        }
    }
}

void Engine::Step(float unscaledDelta) {
    if (!State().running) return;
    const auto start = std::chrono::steady_clock::now();
    // A throw that reaches this point drops the rest of this frame only; the time is still
    // recorded.
    try {
        Frame(unscaledDelta);
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in the frame: ") + e.what());
    } catch (...) {
        Log::Error("Exception in the frame");
    }
    const auto end = std::chrono::steady_clock::now();
    State().lastStepMs = std::chrono::duration<double, std::milli>(end - start).count();
}

void Engine::Shutdown() {
    if (!State().running) return;
    World& world = World::Get();
    try {
        world.DestroyAll();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception while destroying the scene: ") + e.what());
    }
    auto& systems = world.Systems();
    // Reverse order, so a system shuts down before those registered ahead of it, which it may
    // depend on.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        GuardedSystemCall(**it, "Shutdown", [&] { (*it)->Shutdown(); });
    }
    systems.clear();
    // Comes before Files::Shutdown, while writes can still be handed over.
    Settings::Save();
    Files::Shutdown();
    SceneManager::Clear();
    Resources::Clear();
    SummaryFields::Clear();
    State().startupHooks.clear();
    Input::SetSource(nullptr);
    Input::Reset();
    State().running = false;
}

bool Engine::Running() {
    return State().running;
}

void Engine::AddStartupHook(std::function<void()> hook) {
    State().startupHooks.push_back(std::move(hook));
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    if (system) World::Get().Systems().push_back(std::move(system));
}

// Compares the text of the names; the first registered wins if two match.
EngineSystem* Engine::FindSystem(const char* name) {
    for (auto& system : World::Get().Systems()) {
        if (std::strcmp(system->Name(), name) == 0) return system.get();
    }
    return nullptr;
}

double Engine::LastStepMs() {
    return State().lastStepMs;
}

}  // namespace engine
