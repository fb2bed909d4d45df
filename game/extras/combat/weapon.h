#pragma once
// Weapon: fires pooled bullets from its spawn points at its fire rate (a gun) or swings (melee:
// the animator's "Attack", whose clip calls Fire when the blade lands).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/extras/combat/weapon_data.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class Weapon : public ZorvikBehaviour {
public:
    WeaponType weaponType = WeaponType::GUN;
    engine::Ref<engine::GameObject> vfx;  // not used
    std::shared_ptr<WeaponData> weaponData;
    std::shared_ptr<BulletData> bulletData;
    engine::Ref<engine::ParticleEffect> muzzle;
    std::vector<engine::Transform*> bulletSpawnPoints;
    bool fireIsOn = false;
    float fireCoolDown = 0.0f;
    engine::Transform* directionPoint = nullptr;
    int layerMask = 0;  // the layer number fired bullets get
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<WeaponData> preservedWeaponData;
    std::shared_ptr<BulletData> preservedBulletData;
    std::function<void()> OnBulletHitAction;
    bool bossFightStarted = false;

    // Keeps copies of the designer records.
    void Awake() override;
    // Every enable starts again from the designer values.
    void OnEnable() override;
    void Update() override;
    void OnGameOver() override;

    void FireOn(int layerMask, engine::Animator* anim, engine::Transform* directionPoint,
                std::function<void()> OnBulletHitAction);
    void FireOFF() { fireIsOn = false; }
    void Fire();
    void MeleeAttack();
};

}  // namespace game
