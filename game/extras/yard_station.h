#pragma once
// YardStation: a zone on the yard's ground. While the player stands in it, the station's panel
// of controls shows; leaving hides it and calls the station's leave step.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class YardStation : public engine::Behaviour {
public:
    std::string stationName;
    engine::Ref<engine::GameObject> panel;  // hidden until the player comes
    std::function<void()> onLeave;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool playerInside() const { return inside_ > 0; }

private:
    int inside_ = 0;
};

}  // namespace game
