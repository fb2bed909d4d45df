// The world itself: the one instance, its scenes, and the shutdown that empties it.
#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

// Hands out the single world and moves whole sets of objects into, between and out of its scenes.
// A staged scene runs from BeginStaging through BuildStagedSlice calls to either ActivateStaged or
// DiscardStaged, with staging_ marking that span. An object changes scene by having scene_
// repointed, while staged_built_ holds the handles of those still to be woken. Teardown goes
// through DestroyRoots, which takes one scene as a filter or null for all.
void world_detail::CollectPostOrder(GameObject& go, std::vector<GameObject*>& out) {
    for (Transform* child : go.transform().children()) CollectPostOrder(child->gameObject(), out);
    out.push_back(&go);
}

void world_detail::LogHookFailure(const std::string& objectName, const char* hookName,
                                  const char* what) {
    Log::Error("Exception in " + std::string(hookName) + " of '" + objectName + "': " + what);
}

World& World::Get() {
    // Never destroyed: objects left at exit are simply abandoned with the process.
    static World* world = new World();
    return *world;
}

World::World() {
    active_scene_.name_ = "Untitled";
    persistent_scene_.name_ = "DontDestroyOnLoad";
}

void World::MarkPersistent(GameObject& go) {
    GameObject& root = go.transform().root()->gameObject();
    std::vector<GameObject*> tree;
    CollectPostOrder(root, tree);
    // The walk began at the root, so marking a child also moves its ancestors and siblings; a tree
    // is not split between scenes here.
    for (GameObject* g : tree) g->scene_ = &persistent_scene_;
}

void World::DestroyAll() {
    DestroyRoots(nullptr);
    for (auto& r : routines_) {
        if (!r->dead) Kill(*r);
    }
    routines_.clear();
    invokes_.clear();
    start_queue_.clear();
    pending_destroys_.clear();
    built_.clear();
    build_depth_ = 0;
    staged_built_.clear();
    staging_ = false;
    building_staged_ = false;
    update_ = {};
    fixed_update_ = {};
    late_update_ = {};
    active_scene_.name_ = "Untitled";
    active_scene_.build_index_ = -1;
}

void World::UnloadActiveScene() {
    DestroyRoots(&active_scene_);
    for (auto& system : systems_) system->SceneUnloaded();
}

void World::BeginStaging(int buildIndex, const std::string& name) {
    if (staging_) DiscardStaged();
    staging_ = true;
    staging_scene_.name_ = name;
    staging_scene_.build_index_ = buildIndex;
}

bool World::BuildStagedSlice(const std::function<void(Scene&)>& build) {
    // The slice's own build, apart from any the playing scene has open.
    const int outerDepth = build_depth_;
    std::vector<Ref<GameObject>> outerBuilt;
    outerBuilt.swap(built_);
    built_.swap(staged_built_);
    // Starting at 1 keeps balanced BeginBuild/EndBuild pairs inside the slice from waking
    // anything: the depth goes 1, 2, 1 and EndBuild returns before WakeBuilt.
    build_depth_ = 1;
    building_staged_ = true;
    bool built = true;
    try {
        build(staging_scene_);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + staging_scene_.name_ + "' failed to build: " + e.what());
        built = false;
    } catch (...) {
        Log::Error("Scene '" + staging_scene_.name_ + "' failed to build");
        built = false;
    }
    building_staged_ = false;
    build_depth_ = outerDepth;
    // Undoes the swaps above in reverse. Both handlers swallow the exception, so this also runs
    // after a failed slice, and what it had created stays staged.
    staged_built_.swap(built_);
    built_.swap(outerBuilt);
    return built;
}

void World::ActivateStaged() {
    if (!staging_) return;
    UnloadActiveScene();
    active_scene_.name_ = staging_scene_.name_;
    active_scene_.build_index_ = staging_scene_.build_index_;
    // Must follow the unload, which picks its victims by scene: objects repointed earlier would be
    // destroyed with the old ones.
    for (GameObject* go : objects_) {
        if (go->scene_ == &staging_scene_) go->scene_ = &active_scene_;
    }
    staging_ = false;
    // Awake and OnEnable in tree order, as at the end of one build.
    ++build_depth_;
    for (auto& ref : staged_built_) built_.push_back(ref);
    staged_built_.clear();
    EndBuild();
}

void World::DiscardStaged() {
    if (!staging_) return;
    staged_built_.clear();
    DestroyRoots(&staging_scene_);
    staging_ = false;
}

}  // namespace engine
