// Weapons firing pooled bullets, bullets against health, and the ragdoll switch.
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/extras/combat/bullet.h"
#include "game/extras/combat/health.h"
#include "game/extras/combat/regdoll_controller.h"
#include "game/extras/combat/weapon.h"
#include "game/framework/pool_manager.h"
#include "tests/game/extras/extras_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Drives weapons, pooled bullets, health and the ragdoll switch in a headless world that is
// stepped by hand. A weapon test sets the fixture's bullet values first, because MakeWeapon copies
// them, then calls StartPlay, and only then FireOn, which passes the bullet layer and the
// callbacks. After that it steps time and judges the outcome by the bullets still out, the health
// left and the physics step at which a callback ran. The health and ragdoll tests need no weapon
// and call the components directly.
constexpr int kBulletLayer = 9;

// Counts the physics steps, before any behaviour of the game steps.
class StepCounter : public engine::Behaviour {
public:
    // Running ahead of the game's behaviours means a callback raised inside a step reads a count
    // that already includes that step. End minus start is then the exact number of steps, with no
    // correction by one.
    static constexpr int ExecutionOrder() { return -1000; }
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class CombatTest : public extras_test::ExtrasWorld {
protected:
    void SetUp() override {
        ExtrasWorld::SetUp();
        // The expected step counts below rest on this value: half a second of flight is 25 steps.
        engine::Time::SetFixedDeltaTime(0.02f);
        // Shots leave from one point: they must not hit each other.
        engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
        bulletTemplate.name = "TestBullet";
        bulletTemplate.tag = "TestBullet";
        // Captures the fixture, not the values: the bullet settings are read when a bullet is
        // built, so a test may still change them after SetUp. Each built bullet gets its own
        // BulletData copy.
        bulletTemplate.build = [this](GameObject& root) {
            // Kinematic keeps gravity and contacts from pushing the bullet, which would upset the
            // distances and step counts.
            root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            auto* sphere = root.AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.1f);
            sphere->SetIsTrigger(true);
            root.AddComponent<game::Bullet>()->bulletData =
                std::make_shared<game::BulletData>(bullet);
        };
    }

    // Copies the bullet settings at the time of the call, so a test must change them before it
    // makes the weapon. The weapon points at the fixture's template, which therefore has to
    // outlive it.
    game::Weapon* MakeWeapon(game::WeaponType type, float fireRate, float minimizer) {
        GameObject* go = GameObject::Create("Weapon");
        auto* weapon = go->AddComponent<game::Weapon>();
        weapon->weaponType = type;
        weapon->weaponData = std::make_shared<game::WeaponData>();
        weapon->weaponData->fireRate = fireRate;
        weapon->weaponData->fireRateMinimizer = minimizer;
        weapon->weaponData->bulletPrefab = &bulletTemplate;
        weapon->bulletData = std::make_shared<game::BulletData>(bullet);
        // The weapon's own transform is the muzzle, so moving the weapon moves where its shots
        // start.
        weapon->bulletSpawnPoints = {&go->transform()};
        return weapon;
    }

    // Counts the bullets in flight. The tests expect a bullet that has gone back to its pool not
    // to be found here.
    int BulletsOut() const {
        return static_cast<int>(engine::GameObject::FindObjectsOfType<game::Bullet>().size());
    }

    // Builds a box centred on the position with a world canvas and a bar under it. At z = 3 the
    // near face is at 2.5. The bar is a child of the canvas, so it shows only while both are
    // active.
    game::Health* MakeHealthTarget(Vec3 position) {
        GameObject* go = GameObject::Create("Target");
        go->transform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        auto* health = go->AddComponent<game::Health>();
        engine::Canvas* display =
            engine::CreateCanvas("Display", engine::CanvasMode::kWorld, &go->transform());
        health->canvas = &display->transform();
        GameObject* bar = GameObject::Create("Bar", &display->transform());
        health->healthBar = bar->AddComponent<engine::Image>();
        return health;
    }

    // Filled by position: speed 10, travel length 5, damage 30. Changing the order of the fields
    // in BulletData would change these values without an error.
    game::BulletData bullet{10.0f, 5.0f, 30.0f, 0.0f, nullptr};
    engine::Template bulletTemplate;
    StepCounter* counter = nullptr;
};

TEST_F(CombatTest, TheFireRateSpacesTheShots) {
    struct Case {
        float rate, minimizer;
        int framesApart;
    };
    // Frames run at 60 a second, so the spacing is 60 / (rate * minimizer): 60 / 2 = 30 frames,
    // and 60 / 4 = 15 when the minimizer is 2.
    for (const Case c : {Case{2, 1, 30}, Case{2, 2, 15}}) {
        SCOPED_TRACE(c.framesApart);
        // Bullets that stand still never use up their travel, so the count only grows and each
        // rise marks a shot.
        bullet.travelLength = 1000.0f;
        bullet.bulletSpeed = 0.0f;
        game::Weapon* weapon = MakeWeapon(game::WeaponType::GUN, c.rate, c.minimizer);
        StartPlay();
        const int before = BulletsOut();
        weapon->FireOn(kBulletLayer, nullptr, nullptr, nullptr);
        std::vector<int> shotFrames;
        for (int frame = 0; frame < 100; ++frame) {
            const int out = BulletsOut();
            StepFrames(1);
            if (BulletsOut() > out) shotFrames.push_back(frame);
        }
        // An assert, because the next line reads the first entry. A hundred frames leave room for
        // about four shots at 30 frames apart and seven at 15.
        ASSERT_GE(shotFrames.size(), 3u);
        EXPECT_EQ(shotFrames[0], 0);  // the first shot in the frame after FireOn
        for (std::size_t i = 1; i < shotFrames.size(); ++i) {
            EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], c.framesApart, 1);
        }
        weapon->FireOFF();
        // Longer than the wider spacing of 30 frames, so a weapon still firing after FireOFF would
        // add a bullet and fail the count.
        StepFrames(40);
        EXPECT_EQ(BulletsOut(), before + static_cast<int>(shotFrames.size()));
        // The next case calls StartPlay again, which creates another manager, so this one and its
        // weapon go first.
        engine::DestroyImmediate(&manager->gameObject());
        engine::DestroyImmediate(&weapon->gameObject());
    }
}

TEST_F(CombatTest, AGunBulletEndsAfterItsTravelLength) {
    game::Weapon* weapon = MakeWeapon(game::WeaponType::GUN, 1, 1);
    int hits = 0;
    int endedAt = -1;
    StartPlay();
    weapon->FireOn(kBulletLayer, nullptr, nullptr, [&] {
        ++hits;
        endedAt = counter->steps;
    });
    // StartPlay has already run some steps, so the flight is measured from here and not from zero.
    const int startSteps = counter->steps;
    weapon->Fire();
    // No frame passes between FireOn and FireOFF, so the automatic fire gets no shot in and the
    // one from Fire is alone.
    weapon->FireOFF();
    // One second is 50 steps, twice what the flight needs, so a second call of the callback would
    // be seen.
    StepSeconds(1.0);
    EXPECT_EQ(hits, 1);
    // 10 m/s for 5 m at 0.02 s a step.
    EXPECT_EQ(endedAt - startSteps, 25);
    EXPECT_EQ(BulletsOut(), 0);
}

TEST_F(CombatTest, EachMeleeBulletCountsItsOwnReach) {
    bullet.bulletSpeed = 1.0f;
    bullet.travelLength = 3.0f;
    game::Weapon* weapon = MakeWeapon(game::WeaponType::MELEE, 1, 1);
    std::vector<int> ended;
    StartPlay();
    weapon->FireOn(kBulletLayer, nullptr, nullptr, [&] { ended.push_back(counter->steps); });
    for (int swing = 0; swing < 2; ++swing) {
        const int start = counter->steps;
        weapon->Fire();
        // Ten steps, more than the three a swing needs, so each bullet has ended before the next
        // swing.
        StepSeconds(0.2);
        ASSERT_EQ(ended.size(), static_cast<std::size_t>(swing + 1));
        // A travel length of 3 ends after 3 steps here. By the gun's rule, 3 m at 1 m/s and 0.02 s
        // a step would take 150.
        EXPECT_EQ(ended.back() - start, 3);
    }
    // The countdown must run on the bullet's own value. If it ate into the weapon's shared data,
    // the second swing would be shorter than the first.
    EXPECT_EQ(weapon->bulletData->travelLength, 3.0f);
}

TEST_F(CombatTest, ABulletDamagesOnlyWhatHasHealth) {
    // Longer than the 5 m flown in half a second, so a bullet that is gone by then was ended by a
    // contact and not by its travel.
    bullet.travelLength = 10.0f;
    game::Health* target = MakeHealthTarget({0, 0, 3});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({5, 0, 3});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    game::Weapon* weapon = MakeWeapon(game::WeaponType::GUN, 1, 1);
    int calls = 0;
    StartPlay();
    weapon->FireOn(kBulletLayer, nullptr, nullptr, [&] { ++calls; });
    weapon->FireOFF();

    weapon->Fire();  // straight ahead into the target
    StepSeconds(0.5);
    // 100 - 30 = 70, and the bar shows 70 / 100.
    EXPECT_FLOAT_EQ(target->GET_CURRENT_HEALTH(), 70.0f);
    EXPECT_FLOAT_EQ(target->healthBar->fillAmount(), 0.7f);
    EXPECT_EQ(BulletsOut(), 0);

    weapon->transform().SetPosition({5, 0, 0});  // into the wall, which has no health
    weapon->Fire();
    StepSeconds(0.5);
    // The wall uses up the bullet although it has nothing to damage.
    EXPECT_EQ(BulletsOut(), 0);
    EXPECT_FLOAT_EQ(target->GET_CURRENT_HEALTH(), 70.0f);
    EXPECT_EQ(calls, 0);  // a contact is not the end of the bullet's travel
}

TEST_F(CombatTest, ABulletEndingTwiceInOneStepGoesBackOnce) {
    game::Weapon* weapon = MakeWeapon(game::WeaponType::GUN, 1, 1);
    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    StartPlay();
    weapon->FireOn(kBulletLayer, nullptr, nullptr, nullptr);
    weapon->Fire();
    auto bullets = GameObject::FindObjectsOfType<game::Bullet>();
    ASSERT_EQ(bullets.size(), 1u);
    // Three endings are called by hand with no step between them: two contacts and the end of the
    // game.
    bullets[0]->OnTriggerEnter(*wallCollider);
    bullets[0]->OnTriggerEnter(*wallCollider);
    bullets[0]->OnGameOver();
    // A reference, so the later size check sees the pool change.
    auto& pool = manager->ZorvikTools->poolManager->poolDictionary["TestBullet"];
    // A bullet returned twice would sit in the pool twice and could be handed to two shots at
    // once.
    EXPECT_EQ(pool.size(), 1u);
    // Handed out again, it lives a whole life.
    weapon->Fire();
    // The pool gives up its one bullet, so the new shot reuses it and none is built.
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(BulletsOut(), 1);
}

TEST_F(CombatTest, HealthShowsItsFillAndHidesAtNothing) {
    game::Health* health = MakeHealthTarget({0, 0, 0});
    StartPlay();
    EXPECT_FLOAT_EQ(health->Damage(30.0f), 70.0f);
    EXPECT_FLOAT_EQ(health->healthBar->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(health->hitTintValue, 1.0f);
    // Health may rise above its starting value, 70 + 100 = 170, but the bar's fill stops at 1.
    health->Gain(100.0f);
    EXPECT_FLOAT_EQ(health->GET_CURRENT_HEALTH(), 170.0f);
    EXPECT_FLOAT_EQ(health->healthBar->fillAmount(), 1.0f);
    // 170 - 180 = -10: the returned health is not held at zero, while the fill is. Running out
    // also hides both the bar and its canvas.
    EXPECT_FLOAT_EQ(health->Damage(180.0f), -10.0f);
    EXPECT_FLOAT_EQ(health->healthBar->fillAmount(), 0.0f);
    EXPECT_FALSE(health->healthBar->gameObject().activeSelf());
    EXPECT_FALSE(health->canvas->gameObject().activeSelf());

    // The reset value becomes the new full mark, so 50 of 50 fills the bar. The display was hidden
    // above and is switched on separately.
    health->ResetHealth(50.0f, nullptr);
    health->SetActiveUI(true);
    EXPECT_FLOAT_EQ(health->GET_CURRENT_HEALTH(), 50.0f);
    EXPECT_FLOAT_EQ(health->healthBar->fillAmount(), 1.0f);
    EXPECT_TRUE(health->healthBar->gameObject().activeInHierarchy());
    // A full mark of zero would make the fill 0 / 0; it has to come out as 0.
    health->ResetHealth(0.0f, nullptr);
    EXPECT_FLOAT_EQ(health->healthBar->fillAmount(), 0.0f);
}

TEST_F(CombatTest, TheRagdollTakesOnlyPartsWithABodyAndSwitchesThem) {
    GameObject* character = GameObject::Create("Dummy");
    GameObject* rig = GameObject::Create("Rig", &character->transform());
    std::vector<engine::Collider*> withBody;
    for (const char* name : {"Head", "Torso"}) {
        GameObject* part = GameObject::Create(name, &rig->transform());
        part->AddComponent<engine::Rigidbody>();
        withBody.push_back(part->AddComponent<engine::BoxCollider>());
    }
    // Has a collider but no rigidbody, so the ragdoll must leave it alone.
    GameObject* loose = GameObject::Create("Badge", &rig->transform());
    auto* looseCollider = loose->AddComponent<engine::SphereCollider>();
    std::vector<engine::Ref<GameObject>> looks;
    for (const char* name : {"Red", "Blue", "Green"}) {
        looks.push_back(GameObject::Create(name, &character->transform()));
    }
    // Kept inactive while the component is added and its fields are set, so that its startup finds
    // the rig and the skins when the object is switched on.
    character->SetActive(false);
    auto* ragdoll = character->AddComponent<game::RegdollController>();
    ragdoll->regdollRigRoot = &rig->transform();
    ragdoll->skins = looks;
    character->SetActive(true);

    ASSERT_EQ(ragdoll->regdollParts.size(), 2u);
    ASSERT_EQ(ragdoll->rigs.size(), 2u);
    int shown = 0;
    // The skin is picked at random, so the test counts the visible ones and doesn't name one.
    for (const auto& look : looks) shown += look->activeSelf();
    EXPECT_EQ(shown, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        // Both lists follow the order of the rig, and entry i of each belongs to the same body
        // part.
        EXPECT_EQ(ragdoll->regdollParts[i].Get(), withBody[i]);
        EXPECT_TRUE(ragdoll->regdollParts[i]->isTrigger());
        EXPECT_TRUE(ragdoll->rigs[i]->isKinematic());
        EXPECT_EQ(ragdoll->rigs[i]->gameObject().GetComponent<engine::Collider>(), withBody[i]);
    }
    EXPECT_FALSE(looseCollider->isTrigger());

    // Switched on, the parts turn solid and physics moves them; switched off, they are triggers on
    // kinematic bodies again.
    ragdoll->TurnOnRegdoll();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(ragdoll->regdollParts[i]->isTrigger());
        EXPECT_FALSE(ragdoll->rigs[i]->isKinematic());
    }
    ragdoll->TurnOffRegdoll();
    EXPECT_TRUE(ragdoll->rigs[1]->isKinematic());

    ragdoll->skins.clear();
    ragdoll->SetRandomSkin();  // nothing to pick from
    ragdoll->regdollRigRoot = nullptr;
    // With no rig root the list must end up empty and not keep the parts found earlier.
    ragdoll->SetRegdollParts();
    EXPECT_TRUE(ragdoll->regdollParts.empty());
}

}  // namespace
