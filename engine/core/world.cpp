// The world itself: the one instance, its scenes, and the shutdown that empties it.
#include "engine/core/world.h"

#include "engine/core/log.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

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
    update_ = {};
    fixed_update_ = {};
    late_update_ = {};
    active_scene_.name_ = "Untitled";
    active_scene_.build_index_ = -1;
}

void World::ReplaceActiveScene(int buildIndex, const std::string& name,
                               const std::function<void(Scene&)>& build) {
    DestroyRoots(&active_scene_);
    for (auto& system : systems_) system->SceneUnloaded();
    active_scene_.name_ = name;
    active_scene_.build_index_ = buildIndex;
    BeginBuild();
    try {
        build(active_scene_);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed to build: " + e.what());
    } catch (...) {
        Log::Error("Scene '" + name + "' failed to build");
    }
    EndBuild();
}

}  // namespace engine
