/*
 * Builds registered scenes slice by slice beside the active one and then swaps them in. A load
 * request only records what is wanted, and RunPendingLoad, called once a frame, does the building
 * and the switch. LoadSceneImmediate runs the same steps in one call. Everything shares one static
 * state, which holds at most one load at a time, while World owns the staged and active scenes.
 */
#include "engine/core/scene.h"

#include <exception>
#include <map>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

struct Registration {
    std::string name;
    std::vector<SceneManager::Builder> slices;
};

// The scene being built beside the active one.
struct Loading {
    int index = -1;
    Registration reg;  // a copy: a slice may register scenes and so move the map's entries
    // Also the index of the next slice to build.
    std::size_t built = 0;
    // Stays false for a preload, so a finished scene waits beside the active one until LoadScene
    // sets this.
    bool switchWanted = false;
    bool Done() const { return built >= reg.slices.size(); }
};

struct SceneState {
    std::map<int, Registration> scenes;
    std::optional<Loading> loading;
    Event<Scene&> loaded;
    std::string buildFailure;
};

SceneState& State() {
    // Constructed on first use, so scenes can be registered from other static initialisers.
    static SceneState state;
    return state;
}

// The map is ordered by build index, so if two scenes share a name the lowest index wins.
std::optional<int> IndexOf(const std::string& name) {
    for (auto& [index, reg] : State().scenes) {
        if (reg.name == name) return index;
    }
    return std::nullopt;
}

const Registration* Find(int buildIndex) {
    auto it = State().scenes.find(buildIndex);
    if (it == State().scenes.end()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return &it->second;
}

// Starts building `buildIndex` beside the active scene, unless it already is.
Loading& BeginLoading(int buildIndex, const Registration& reg) {
    std::optional<Loading>& loading = State().loading;
    if (!loading || loading->index != buildIndex) {
        // Replaces a load of another index along with its progress: LoadScene(2) followed by
        // LoadScene(5) starts 5 at its first slice, and 2 is dropped.
        loading = Loading{buildIndex, reg, 0, false};
        World::Get().BeginStaging(buildIndex, reg.name);
    }
    return *loading;
}

// Needs a load that is not Done, since `built` indexes the slices. If the second of five slices
// throws, `built` jumps from 1 to 5, so the load counts as done and the switch can still follow.
void BuildNextSlice(Loading& loading) {
    const SceneManager::Builder& slice = loading.reg.slices[loading.built];
    const bool built = World::Get().BuildStagedSlice([&slice](Scene& scene) {
        try {
            slice(scene);
        } catch (const std::exception& e) {
            if (State().buildFailure.empty()) State().buildFailure = e.what();
            throw;  // the world logs it and ends the slice
        }
    });
    // A slice that failed ends the build there, as a scene built in one go ends.
    loading.built = built ? loading.built + 1 : loading.reg.slices.size();
}

void SwitchToLoaded() {
    // Reset before anything is published, so a load requested by a SceneLoaded subscriber starts
    // afresh and is not wiped here.
    State().loading.reset();
    World& world = World::Get();
    world.ActivateStaged();
    State().loaded.Publish(world.ActiveScene());
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* go : GameObject::AllObjects()) {
        if (go->scene() == this && !go->transform().parent()) roots.push_back(go);
    }
    return roots;
}

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    Register(buildIndex, std::move(name), std::vector<Builder>{std::move(build)});
}

void SceneManager::Register(int buildIndex, std::string name, std::vector<Builder> slices) {
    // Registering an index again replaces its entry, but a load already under way keeps building
    // from its own copy.
    State().scenes[buildIndex] = Registration{std::move(name), std::move(slices)};
}

int SceneManager::SceneCountInBuildSettings() {
    return static_cast<int>(State().scenes.size());
}

bool SceneManager::LoadScene(int buildIndex) {
    const Registration* reg = Find(buildIndex);
    if (!reg) return false;
    BeginLoading(buildIndex, *reg).switchWanted = true;
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto index = IndexOf(name);
    if (!index) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return false;
    }
    return LoadScene(*index);
}

bool SceneManager::Preload(int buildIndex) {
    const Registration* reg = Find(buildIndex);
    if (!reg) return false;
    // A load already asked for goes first.
    const std::optional<Loading>& loading = State().loading;
    // Only a requested load of another scene refuses the preload; a mere preload of another scene
    // is replaced.
    if (loading && loading->switchWanted && loading->index != buildIndex) return false;
    BeginLoading(buildIndex, *reg);
    return true;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
    const Registration* reg = Find(buildIndex);
    if (!reg) return false;
    // Slices already built ahead for this index are kept, so only the rest are built here.
    Loading& loading = BeginLoading(buildIndex, *reg);
    while (!loading.Done()) BuildNextSlice(loading);
    SwitchToLoaded();
    return true;
}

Scene& SceneManager::ActiveScene() {
    return World::Get().ActiveScene();
}

bool SceneManager::LoadPending() {
    return State().loading.has_value();
}

float SceneManager::LoadProgress() {
    const std::optional<Loading>& loading = State().loading;
    // An empty slice list counts as complete, which also avoids dividing by zero. With one of four
    // slices built the result is 0.25.
    if (!loading || loading->reg.slices.empty()) return 1.0f;
    return static_cast<float>(loading->built) / static_cast<float>(loading->reg.slices.size());
}

void SceneManager::RunPendingLoad() {
    std::optional<Loading>& loading = State().loading;
    if (!loading) return;
    if (!loading->Done()) BuildNextSlice(*loading);
    // Checked after building, so the last slice and the switch fall in the same call.
    if (loading->Done() && loading->switchWanted) SwitchToLoaded();
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return State().loaded;
}

const std::string& SceneManager::BuildFailure() {
    return State().buildFailure;
}

void SceneManager::Clear() {
    State().scenes.clear();
    State().loading.reset();
    State().loaded.Clear();
    State().buildFailure.clear();
}

}  // namespace engine
