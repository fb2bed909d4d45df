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
    SceneManager::Builder build;
};

struct SceneState {
    std::map<int, Registration> scenes;
    std::optional<int> pending;
    Event<Scene&> loaded;
    std::string buildFailure;
};

SceneState& State() {
    static SceneState state;
    return state;
}

std::optional<int> IndexOf(const std::string& name) {
    for (auto& [index, reg] : State().scenes) {
        if (reg.name == name) return index;
    }
    return std::nullopt;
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
    State().scenes[buildIndex] = Registration{std::move(name), std::move(build)};
}

int SceneManager::SceneCountInBuildSettings() {
    return static_cast<int>(State().scenes.size());
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!State().scenes.count(buildIndex)) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    State().pending = buildIndex;
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto index = IndexOf(name);
    if (!index) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return false;
    }
    State().pending = *index;
    return true;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
    auto it = State().scenes.find(buildIndex);
    if (it == State().scenes.end()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    State().pending.reset();
    // Copies: the builder may register scenes and so move the map's entries.
    const Registration reg = it->second;
    World& world = World::Get();
    world.ReplaceActiveScene(buildIndex, reg.name, [&reg](Scene& scene) {
        try {
            reg.build(scene);
        } catch (const std::exception& e) {
            if (State().buildFailure.empty()) State().buildFailure = e.what();
            throw;  // the world logs it and ends the build
        }
    });
    State().loaded.Publish(world.ActiveScene());
    return true;
}

Scene& SceneManager::ActiveScene() {
    return World::Get().ActiveScene();
}

bool SceneManager::LoadPending() {
    return State().pending.has_value();
}

void SceneManager::RunPendingLoad() {
    if (auto index = State().pending) LoadSceneImmediate(*index);
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return State().loaded;
}

const std::string& SceneManager::BuildFailure() {
    return State().buildFailure;
}

void SceneManager::Clear() {
    State().scenes.clear();
    State().pending.reset();
    State().loaded.Clear();
    State().buildFailure.clear();
}

}  // namespace engine
