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

// A scene registered in slices loads over several frames: at the end of each frame one slice
// builds beside the active scene, which plays on (it shows the loading); when the last is built,
// the new scene replaces the active one and wakes, all at once, as a scene built in one go.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;
    static void Register(int buildIndex, std::string name, Builder build);
    static void Register(int buildIndex, std::string name, std::vector<Builder> slices);
    static int SceneCountInBuildSettings();

    // Requests a load: the scene replaces the active one at the end of the frame in which its
    // last slice is built (this frame for a scene of one slice, or one built ahead). False for
    // an unknown index or name.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(const std::string& name);
    // Starts building a scene ahead, a slice a frame, without replacing the active one until it
    // is loaded with LoadScene. False for an unknown index.
    static bool Preload(int buildIndex);
    // Loads now (start-up and tests): unloads the active scene and builds every slice left.
    static bool LoadSceneImmediate(int buildIndex);
    static Scene& ActiveScene();
    // Whether a scene is being built or waits to replace the active one.
    static bool LoadPending();
    // The share of the loading scene's slices built so far, 0 to 1; 1 when none is loading.
    static float LoadProgress();
    static void RunPendingLoad();  // engine side: the end of the frame's slice, and the switch

    static Event<Scene&>& SceneLoaded();
    // What stopped the first scene that failed to build (a bad asset), or empty. A game cannot
    // go on without its scene, so the runner ends the run on it.
    static const std::string& BuildFailure();
    static void Clear();  // forgets registrations (tests)
};

}  // namespace engine
