#pragma once
// World: the owner of every game object and the bookkeeping behind the frame. Engine code
// (Engine::Step, systems such as physics) talks to it; game code uses GameObject, Behaviour
// and SceneManager instead.
//
// Re-entrancy is the rule: any hook may create, destroy, activate or reparent anything. So
// every loop that calls hooks walks a snapshot of handles or a list that only ever gets holes
// while it is walked, and nothing is freed while a hook that might touch it is still running.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/function.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

class World {
public:
    static World& Get();

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent);
    void AttachComponent(GameObject& go, std::unique_ptr<Component> c, std::uint32_t hookMask,
                         int order);
    void RequestDestroy(Object& object);
    void DestroyNow(Object& object);
    void MarkPersistent(GameObject& go);
    const std::vector<GameObject*>& Objects() const { return objects_; }
    // Destroys every object of every scene (shutdown).
    void DestroyAll();

    // --- activation ---
    // Re-evaluates activeInHierarchy of `go` and its children and runs the hooks that follow.
    void RefreshHierarchy(GameObject& go);
    // Awake/OnEnable/OnDisable as the component's state now asks for.
    void RefreshComponent(Component& c);
    // After a reparent: the subtree takes the parent's scene and activation.
    void OnParentChanged(GameObject& go);

    // Awake and OnEnable of everything created between Begin and End run at the outermost
    // End, in tree order (templates and scenes are built this way).
    void BeginBuild();
    void EndBuild();

    // --- the frame's phases (Engine::Step calls them in order) ---
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines();
    void RunInvokes();
    void RunLateUpdate();
    void RunDeferredDestroys();

    // --- routines and delayed calls (Behaviour forwards here) ---
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle handle);
    void StopAllRoutines(Behaviour& owner);
    std::size_t LiveRoutineCount() const;
    void Invoke(Behaviour& owner, const std::string& key, float delay, float repeat,
                Function<void()> call);
    void CancelInvoke(Behaviour& owner, const std::string& key);
    void CancelAllInvokes(Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, const std::string& key) const;

    // --- scenes ---
    Scene& ActiveScene() { return active_scene_; }
    Scene& PersistentScene() { return persistent_scene_; }
    // A scene built beside the active one, a slice at a time: what its slices create waits
    // unwoken (no hooks, nothing drawn, no bodies) and unseen by the searches of the scene that
    // plays on, until ActivateStaged puts it in the active scene's place and wakes it. While a
    // slice builds, the searches see the staged scene and the persistent objects only, as a
    // scene built alone would.
    void BeginStaging(int buildIndex, const std::string& name);
    bool Staging() const { return staging_; }
    // Runs one slice into the staged scene; false (logged) when it threw.
    bool BuildStagedSlice(const std::function<void(Scene&)>& build);
    // Destroys the active scene's objects; the staged ones become the active scene and wake.
    void ActivateStaged();
    // Destroys the staged objects unwoken (a load given up for another).
    void DiscardStaged();
    // Destroys the active scene's objects now (a load that replaces it at once).
    void UnloadActiveScene();
    // Whether the searches by name, tag and type may return `go` now.
    bool Findable(const GameObject& go) const {
        if (!staging_) return true;
        return go.scene_ != (building_staged_ ? &active_scene_ : &staging_scene_);
    }

    // --- systems (Engine forwards here) ---
    std::vector<std::unique_ptr<EngineSystem>>& Systems() { return systems_; }

private:
    struct HookKey {
        int order;
        std::uint64_t sequence;
    };
    // The components of one per-frame hook, sorted by (order, sequence). The frame walks the
    // plain pointer array; `keys` finds a slot again. Additions wait in `pending` and removals
    // leave holes (nullptr), so the arrays never move while they are walked.
    struct HookList {
        std::vector<Component*> components;
        std::vector<HookKey> keys;
        // Each slot's component's ticking_, kept beside the pointers so the frame skips the
        // idle ones (a pool's, a sleeping sea's) without reading them.
        std::vector<std::uint8_t> ticking;
        std::vector<Component*> pending;
        // Where Prepare merges into; swapped with the lists, so their room is reused.
        std::vector<Component*> merged;
        std::vector<HookKey> merged_keys;
        std::vector<std::uint8_t> merged_ticking;
        bool holes = false;
        void Add(Component& c);
        void Remove(Component& c);
        // After c.ticking_ changed (pending components are read when they are merged).
        void TickingChanged(const Component& c);
        void Prepare();
        // The slot of a component in `components`, or components.size() (pending, or none).
        std::size_t SlotOf(const Component& c) const;
    };
    struct RoutineEntry {
        std::uint64_t id = 0;
        Behaviour* owner = nullptr;
        Routine::Handle top = nullptr;
        bool running = false;
        bool dead = false;
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::string key;
        double due;
        float repeat;
        Function<void()> call;
        std::uint64_t sequence;
        bool alive;
    };

    template <class Call>
    void RunHookList(HookList& list, const char* hookName, Call call);
    template <class Call>
    bool Guarded(Component& c, const char* hookName, Call call);

    // Sets c.ticking_ and tells the hook lists c is in.
    void SetTicking(Component& c, bool ticking);
    void DestroyComponentNow(Component& c);
    void DestroyObjectNow(GameObject& go);
    // Every root object, or only those of one scene, with all below them.
    void DestroyRoots(const Scene* only);
    void TearDownComponent(Component& c);
    void UnlinkComponent(Component& c);  // out of every list, routines and calls stopped
    void Bury();                         // frees what the outermost destroy left behind
    void StopOwned(Component& c);
    void WakeBuilt();

    void Advance(RoutineEntry& entry);
    void Kill(RoutineEntry& entry);
    bool Ready(Routine::promise_type& p) const;
    static void DestroyFrames(Routine::Handle top);

    std::vector<GameObject*> objects_;  // creation order
    std::vector<GameObject*> graveyard_;
    int destroy_depth_ = 0;
    std::uint64_t sequence_ = 0;

    HookList update_, fixed_update_, late_update_;
    std::vector<Ref<Component>> start_queue_;
    struct StartItem {
        Ref<Component> ref;
        int order;
        std::uint64_t sequence;
    };
    std::vector<StartItem> start_batch_;           // RunStarts' working list, kept for its room
    std::vector<GameObject*> parent_change_tree_;  // OnParentChanged's, likewise
    std::vector<Ref<Object>> pending_destroys_;

    int build_depth_ = 0;
    std::vector<Ref<GameObject>> built_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> spare_routines_;  // ended, kept for reuse
    std::uint64_t next_routine_id_ = 0;
    std::vector<InvokeEntry> invokes_;
    std::uint64_t next_invoke_sequence_ = 0;

    Scene active_scene_;
    Scene persistent_scene_;
    Scene staging_scene_;
    bool staging_ = false;
    bool building_staged_ = false;
    std::vector<Ref<GameObject>> staged_built_;  // waiting for the activation's wake
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    World();
};

}  // namespace engine
