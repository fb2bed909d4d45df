#pragma once
// OffScreenHandler: hides objects while its object is out of view and shows an indicator at the
// screen edge pointing to it.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class OffScreenHandler : public ZorvikBehaviour {
public:
    engine::Camera* camera = nullptr;
    engine::Vec2 offset{0.0f};
    engine::Vec2 iconOffset{50.0f, 50.0f};
    bool rotateIcon = false;
    std::vector<engine::GameObject*> offScreenDisables;
    bool showOffScreenIndicator = false;
    const engine::Template* offScreenUIIndicatorPrefab = nullptr;
    engine::Transform* canvasParent = nullptr;

    void Start() override;
    void FixedUpdate() override;
    // Turns the indicator off, hands it back to the pool and removes this component.
    void Dispose();

    bool IsOffScreen() const { return isOffScreen; }
    engine::GameObject* indicator() const { return offScreenIndicator.Get(); }

private:
    void DropIndicator();

    engine::Ref<engine::GameObject> offScreenIndicator;
    bool isOffScreen = false;
};

}  // namespace game
