/*
 * Runs one pooled shot from enabling to its return to the pool. Awake keeps a master copy of the
 * record, OnEnable restores a working copy from it, and Initialize then puts in the weapon's own
 * record. After that the shot ends by using up its reach, by touching something or by game over.
 * These endings meet in ReturnToPool, where returned_ lets the first one through.
 */
#include "game/extras/combat/bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "game/extras/combat/health.h"
#include "game/framework/pool_manager.h"
#include "game/framework/zorvik_tools.h"

namespace game {

namespace {

// Positions summed step by step drift by a few ulps; a range reached within this counts.
constexpr float kTravelSlack = 1e-4f;

}  // namespace

void Bullet::Awake() {
    ZorvikBehaviour::Awake();
    preservedData =
        std::make_shared<BulletData>(bulletData ? bulletData->ExtractData() : BulletData{});
    trail = GetComponent<engine::TrailRenderer>();
    collider = GetComponent<engine::Collider>();
}

void Bullet::OnEnable() {
    ZorvikBehaviour::OnEnable();
    returned_ = false;
    bulletData = std::make_shared<BulletData>(preservedData->ExtractData());
    if (collider) collider->SetEnabled(true);
    // The range is measured from here, so the bullet has to be in place before it is enabled.
    startingPosition = transform().position();
    if (trail) {
        // A reused bullet would otherwise draw a streak from where its last flight ended.
        trail->Clear();
        trail->SetEnabled(true);
    }
}

void Bullet::OnDisable() {
    ZorvikBehaviour::OnDisable();
    if (trail) {
        trail->Clear();
        trail->SetEnabled(false);
    }
}

// Call it after enabling, since OnEnable overwrites bulletData. The record should belong to this
// bullet alone: a melee bullet counts its travelLength down.
void Bullet::Initialize(std::shared_ptr<BulletData> data, WeaponType type,
                        std::function<void()> onHit) {
    bulletData = std::move(data);
    weaponType = type;
    OnBulletHitAction = std::move(onHit);
}

void Bullet::FixedUpdate() {
    if (gameState != GameState::GAME_PLAY_STARTED || !bulletData) return;
    if (weaponType == WeaponType::GUN) {
        transform().Translate(transform().forward() * bulletData->bulletSpeed *
                              engine::Time::FixedDeltaTime());
        // Straight distance from the start, not a running sum. At speed 20 and a 0.02 s step the
        // bullet moves 0.4 per step, so a range of 10 ends on step 25.
        const float travelled = glm::distance(transform().position(), startingPosition);
        if (travelled + kTravelSlack >= bulletData->travelLength) End();
    } else {
        // Once per step, not scaled by time: the reach is counted in steps.
        bulletData->travelLength -= bulletData->bulletSpeed;
        // With a reach of 3 and a speed of 1 the blade stays active for three steps.
        if (bulletData->travelLength <= 0.0f) End();
    }
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    // Once returned_ is set, a second collider touched in the same step takes no damage.
    if (gameState != GameState::GAME_PLAY_STARTED || returned_) return;
    if (auto* health = other.gameObject().GetComponent<Health>(); health && bulletData) {
        health->Damage(bulletData->BULLET_CURRENT_DAMAGE());
    }
    ReturnToPool();
}

void Bullet::OnGameOver() {
    ZorvikBehaviour::OnGameOver();
    ReturnToPool();
}

void Bullet::End() {
    if (returned_) return;
    if (OnBulletHitAction) OnBulletHitAction();
    ReturnToPool();
}

void Bullet::ReturnToPool() {
    if (returned_) return;
    // Set before the handover, so a call arriving during it does nothing.
    returned_ = true;
    if (ZorvikTools) {
        ZorvikTools->poolManager->Destroy(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
