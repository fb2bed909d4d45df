#pragma once
// UnlockController: opens the first building site once per installation and the follow-up
// sites of every finished one, rebuilds the navigation mesh when the floor changes, and points
// the camera at newly opened sites and new objects for a moment.
#include <deque>

#include "engine/core/game_object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

class ObjectBuilder;

class UnlockController : public ZorvikBehaviour {
public:
    static UnlockController* instance;

    engine::NavMeshSurface* navMeshSurface = nullptr;
    engine::Ref<ObjectBuilder> initialObjectBuilder;

    static constexpr const char* kFirstTimeOpeningCheck = "__FirstTimeOpeningCheck";
    static constexpr float kFocusSeconds = 3.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnGameDataLoad() override;
    void OnGameInitializing() override;
    void OnGameStart() override;
    void OnRestaurantObjectBuild(RestaurantObject* restaurantObject) override;
    void OnCompleteABuilder(ObjectBuilder* objectBuilder) override;

    // Shows `followObject` for 3 s. A request while a focus runs waits its turn; the camera
    // returns to the player's camera point once, when the last one ends, and play is unpaused
    // exactly once.
    void Camera_Focus(engine::Transform* followObject);
    bool IsFocusing() const { return focusing_; }

private:
    void FocusOn(engine::Transform* target);
    void EndFocus();

    bool focusing_ = false;
    engine::Ref<engine::GameObject> rememberedTarget_;
    std::deque<engine::Ref<engine::GameObject>> queued_;
};

}  // namespace game
