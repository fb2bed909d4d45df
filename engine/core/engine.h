#pragma once
// Engine: the frame. One function runs it, the same for the window and the headless runner:
//
//   input -> fixed steps (FixedUpdate, systems' fixed step: physics and trigger events)
//         -> Update -> routines -> delayed calls -> systems' update (navigation, tweens)
//         -> LateUpdate -> deferred destroys and scene loads -> systems' late frame
//
// Rendering happens outside, after Step returns, and only reads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A service plugged into the frame (physics, navigation, tweens, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;
    virtual void FixedStep(float fixedDelta) { (void)fixedDelta; }  // after every FixedUpdate
    virtual void Update(float deltaTime) { (void)deltaTime; }  // after routines and delayed calls
    virtual void LateFrame() {}                                // after deferred destroys and loads
    virtual void SceneUnloaded() {}  // the active scene's objects are gone
    virtual void Shutdown() {}
};

struct EngineConfig {
    std::string dataDir;  // empty: Files::DefaultDataDir()
    std::uint64_t seed = 0;
};

class Engine {
public:
    // Sets up time, random, the data folder and settings, and the built-in systems. False (with
    // a logged line) when the data folder cannot be created. Shuts a running engine down first.
    // Defined in engine/engine_init.cpp, next to the systems it installs: core knows none of them.
    static bool Init(const EngineConfig& config);
    // Runs start-up hooks, then loads the scene of `firstScene` (build index 0 by default) if
    // registered.
    static void Boot(int firstScene = 0);
    // One frame of `unscaledDelta` seconds.
    static void Step(float unscaledDelta);
    // Destroys everything, flushes writes, stops systems, and forgets the registrations made
    // since Init (scenes, templates, start-up hooks, summary fields) so the next Init starts clean.
    static void Shutdown();
    static bool Running();

    // Runs once in Boot, before the first scene (in registration order).
    static void AddStartupHook(std::function<void()> hook);
    // Systems run in registration order within each phase. The engine owns them.
    static void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    static T* GetSystem();
    static EngineSystem* FindSystem(const char* name);

    // Frame-cost statistics of Step (milliseconds), for the summary and the overlay.
    static double LastStepMs();

private:
    // Init without the built-in systems.
    static bool InitCore(const EngineConfig& config);
};

template <class T>
T* Engine::GetSystem() {
    return dynamic_cast<T*>(FindSystem(T::kName));
}

}  // namespace engine
