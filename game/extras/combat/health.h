#pragma once
// Health: hit points with a fill bar over the owner; the bar and its display show while any
// health is left.
#include <memory>

#include "engine/core/object.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Image;
class Material;
class Transform;
}  // namespace engine

namespace game {

class Health : public ZorvikBehaviour {
public:
    engine::Transform* canvas = nullptr;   // the display, optional
    engine::Ref<engine::Image> healthBar;  // optional
    float healthMaxValue = 100.0f;
    std::shared_ptr<engine::Material> impactMaterial;  // stored only
    float hitTintValue = 0.0f;
    float health = 100.0f;
    float timer = 0.0f;         // not used
    float cooldowntime = 0.5f;  // not used
    bool iframe = false;

    float GET_CURRENT_HEALTH() const { return health; }

    void OnEnable() override;
    // The new health, which may go below 0.
    float Damage(float value);
    void Gain(float value);
    void ResetHealth(float healthPickValue, std::shared_ptr<engine::Material> impact);
    void SetActiveUI(bool value);
    void UpdateVisuals();
};

}  // namespace game
