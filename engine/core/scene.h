#pragma once
// Scenes: registered by build index and name; loading replaces the active scene at the end of
// the frame. Objects marked DontDestroyOnLoad survive. SceneLoaded fires after the new scene's
// objects have woken.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return build_index_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class SceneManager;
    std::string name_;
    int build_index_ = -1;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;
    static void Register(int buildIndex, std::string name, Builder build);
    static int SceneCountInBuildSettings();

    // Requests a load at the end of this frame; false for an unknown index or name.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(const std::string& name);
    // Loads now (start-up and tests): unloads the active scene and builds the new one.
    static bool LoadSceneImmediate(int buildIndex);
    static Scene& ActiveScene();
    static bool LoadPending();
    static void RunPendingLoad();  // engine side: the end-of-frame load, if one was asked for

    static Event<Scene&>& SceneLoaded();
    // What stopped the first scene that failed to build (a bad asset), or empty. A game cannot
    // go on without its scene, so the runner ends the run on it.
    static const std::string& BuildFailure();
    static void Clear();  // forgets registrations (tests)
};

}  // namespace engine
