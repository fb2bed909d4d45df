/*
 * Turns a held trigger into timed shots or swings. FireOn stores the target settings and raises
 * fireIsOn, and Update then counts the cool-down and calls Fire or MeleeAttack until FireOFF or
 * game over. Awake and OnEnable keep the designer values apart from the working records, so
 * changes made during play last until the next enable.
 */
#include "game/extras/combat/weapon.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "game/extras/combat/bullet.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

void Weapon::Awake() {
    ZorvikBehaviour::Awake();
    preservedWeaponData =
        std::make_shared<WeaponData>(weaponData ? weaponData->ExtractData() : WeaponData{});
    preservedBulletData =
        std::make_shared<BulletData>(bulletData ? bulletData->ExtractData() : BulletData{});
}

void Weapon::OnEnable() {
    ZorvikBehaviour::OnEnable();
    weaponData = std::make_shared<WeaponData>(preservedWeaponData->ExtractData());
    bulletData = std::make_shared<BulletData>(preservedBulletData->ExtractData());
}

void Weapon::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    fireCoolDown -= engine::Time::DeltaTime();
    if (!fireIsOn) {
        // Held at zero while the trigger is off, so the first shot comes on the first Update after
        // FireOn.
        fireCoolDown = 0.0f;
        return;
    }
    if (fireCoolDown > 0.0f) return;
    // Seconds between shots: a fireRate of 4 with a minimizer of 0.5 gives 1 / 2 = 0.5 s. At most
    // one shot is fired per frame, however long the frame was.
    fireCoolDown = 1.0f / (weaponData->fireRate * weaponData->fireRateMinimizer);
    if (weaponType == WeaponType::GUN) {
        Fire();
    } else {
        MeleeAttack();
    }
}

void Weapon::OnGameOver() {
    ZorvikBehaviour::OnGameOver();
    fireIsOn = false;
}

// Calling it again while firing replaces the settings but leaves the running cool-down alone.
void Weapon::FireOn(int layer, engine::Animator* animator, engine::Transform* direction,
                    std::function<void()> onHit) {
    layerMask = layer;
    anim = animator;
    directionPoint = direction;
    OnBulletHitAction = std::move(onHit);
    fireIsOn = true;
}

void Weapon::Fire() {
    // Played before the checks below, so the flash shows even when no bullet can be made.
    if (muzzle) {
        if (bossFightStarted) muzzle->transform().SetLocalScale(engine::Vec3{2.0f});
        muzzle->Play();
    }
    if (!weaponData || !weaponData->bulletPrefab || !ZorvikTools) return;
    for (engine::Transform* spawn : bulletSpawnPoints) {
        if (!spawn) continue;
        engine::Quat rotation = spawn->rotation();
        if (directionPoint) {
            const engine::Vec3 to = directionPoint->position() - spawn->position();
            // With the target on top of the spawn point there is no direction to look along, so
            // the spawn point's own rotation is kept.
            if (glm::dot(to, to) > 1e-12f) {
                rotation = engine::LookRotation(to, engine::axis::kUp);
            }
        }
        engine::GameObject* shot = ZorvikTools->poolManager->Instantiate(
            *weaponData->bulletPrefab, spawn->position(), rotation, nullptr);
        if (!shot) continue;
        // The bullet takes the layer passed to FireOn, which lets one prefab serve different
        // shooters.
        shot->SetLayer(layerMask);
        // Each bullet counts down its own copy: a melee swing's reach is not shared.
        if (auto* bullet = shot->GetComponent<Bullet>()) {
            bullet->Initialize(std::make_shared<BulletData>(bulletData->ExtractData()), weaponType,
                               OnBulletHitAction);
        }
    }
}

// Starts just the animation; without an animator a melee swing does nothing here.
void Weapon::MeleeAttack() {
    if (anim) anim->SetTrigger("Attack");
}

}  // namespace game
