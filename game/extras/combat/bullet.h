#pragma once
// Bullet: a pooled shot. A gun bullet flies straight for its travel length; a melee bullet
// stays where the blade is for its reach. Either damages the Health it touches and goes back
// to the pool.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "game/extras/combat/weapon_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace game {

class Bullet : public ZorvikBehaviour {
public:
    std::shared_ptr<BulletData> bulletData;
    float remainingTravelLength = 0.0f;  // not used
    engine::Ref<engine::TrailRenderer> trail;
    engine::Vec3 startingPosition{0.0f};
    engine::Ref<engine::Collider> collider;
    std::shared_ptr<BulletData> preservedData;
    WeaponType weaponType = WeaponType::GUN;
    std::function<void()> OnBulletHitAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnGameOver() override;

    void Initialize(std::shared_ptr<BulletData> data, WeaponType type, std::function<void()> onHit);

private:
    void End();
    // Back to the pool once, however many endings meet in one step.
    void ReturnToPool();
    bool returned_ = false;
};

}  // namespace game
