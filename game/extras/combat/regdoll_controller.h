#pragma once
// RegdollController: switches a character's body parts between carried (trigger colliders on
// kinematic bodies) and physical (solid parts that fall), and picks one of its looks.
#include <vector>

#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class RegdollController : public ZorvikBehaviour {
public:
    engine::Transform* regdollRigRoot = nullptr;
    bool activeOnAwake = false;
    std::vector<engine::Ref<engine::GameObject>> skins;  // alternative looks
    std::vector<engine::Ref<engine::Rigidbody>> rigs;    // one per part, in the parts' order
    std::vector<engine::Ref<engine::Collider>> regdollParts;
    engine::Ref<engine::Animator> anim;

    void Awake() override;

    void TurnOnRegdoll();
    void TurnOffRegdoll();
    // Every collider under the rig root that has a rigid body of its own becomes a part: a
    // collider without one is left out, so parts and bodies stay pair by pair.
    void SetRegdollParts();
    // Shows one look at random and hides the others; nothing to pick from an empty list.
    void SetRandomSkin();
};

}  // namespace game
