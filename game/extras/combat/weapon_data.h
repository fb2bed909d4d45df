#pragma once
// The designer records of the combat kit: a weapon's values and its bullets' values.
#include <memory>
#include <string>

#include "game/framework/framework_enums.h"

namespace engine {
class ParticleEffect;
struct Template;
}  // namespace engine

namespace game {

struct WeaponData {
    std::string weaponName = "Weapon name is not defined";
    const engine::Template* bulletPrefab = nullptr;  // carries a Bullet
    float fireRate = 1.0f;                           // shots per second
    float captureTime = 3.0f;                        // not read
    float fireRateMinimizer = 1.0f;                  // multiplies the fire rate
    int upgradeLimit = 3;                            // not read
    int currentUpgradeStep = 0;                      // not read

    void Reset() {
        fireRateMinimizer = 1.0f;
        currentUpgradeStep = 0;
    }
    WeaponData ExtractData() const { return *this; }
};

struct BulletData {
    float bulletSpeed = 0.0f;
    float travelLength = 0.0f;  // a gun bullet's range; a melee bullet's reach, counted down
    float bulletDefaultDamage = 0.0f;
    float bulletAdditionalDamage = 0.0f;
    engine::ParticleEffect* onHitParticle = nullptr;  // not used

    float BULLET_CURRENT_DAMAGE() const { return bulletDefaultDamage + bulletAdditionalDamage; }
    BulletData ExtractData() const { return *this; }
};

}  // namespace game
