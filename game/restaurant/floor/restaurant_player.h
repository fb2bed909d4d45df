#pragma once
// RestaurantPlayer: the character walked around the floor with the joystick. It carries items in
// its hand storages and exchanges them on its own with whatever zone it stands in: it feeds
// input zones, takes from output zones, pays building sites note by note, delivers a kitchen's
// whole fish order at once and opens the upgrade panel at the upgrade trigger. It also keeps the
// fish bookkeeping of the save record in step with kitchen assignments.
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Animator;
class Collider;
class Joystick;
class Rigidbody;
}  // namespace engine

namespace game {

class CurrencySystem;
class Kitchen_Controller;
class ResourceConverter;
class ObjectBuilder;
class Storage;
class StorageController;

class RestaurantPlayer : public ZorvikBehaviour {
public:
    // Designer-set.
    engine::Transform* vfx = nullptr;
    engine::Transform* storageHolders = nullptr;
    engine::GameObject* capacityTextHolder = nullptr;
    engine::Transform* cameraPoint = nullptr;
    const engine::Template* dollarPrefab = nullptr;
    const engine::Template* placeHolderPrefab = nullptr;
    float movementSpeed = 250.0f;
    float givenTransitionTime = 0.1f;
    float takenTransitionTime = 0.001f;
    float baseFov = 40.0f;
    engine::AnimationCurve animationCurve;
    // Element 1 is the dish hand; a vanishing hand is the money hand.
    std::vector<Storage*> allHandStorages;

    // Run-time.
    int holdingCapacity = 0;
    engine::Ref<ObjectBuilder> objectBuilder;
    engine::Ref<StorageController> input_Controller;
    engine::Ref<StorageController> output_Controller;
    CurrencySystem* dollarCurrencySystem = nullptr;
    bool playerOnBoat = false;
    engine::Joystick* joystick = nullptr;
    engine::Rigidbody* rig = nullptr;
    engine::Animator* anim = nullptr;
    engine::Vec3 playerLastPosition{0.0f};
    bool restaurentOpen = false;
    float inputDistribusionTimeGap = 0.25f;
    int totalHolding = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnGameDataLoad() override;
    void OnGameStart() override;
    void OnRestaurantEnter() override;
    void OnVevoDizoEnter() override;
    void OnPauseGamePlay() override;
    void OnUnPauseGamePlay() override;
    void OnReataurantToBoat() override;
    void OnKitchenAssign(Kitchen_Controller* kitchenController, Kitchen_Data& data) override;
    void OnKitchenRelease(Kitchen_Controller* kitchenController) override;

    void Boat_To_Restaurant_Transition_Done();
    // Hands the whole order of the kitchen whose all-in zone this is into its input, one fish
    // per pause, unless that order is already being or has been handed over.
    engine::Routine Link_Storage_For_All_Fish(engine::Ref<StorageController> storageController);

private:
    std::uint64_t Money() const;
    void Walk();
    void PayBuildingSite();
    void FeedInputZone();
    void TakeFromOutputZone();
    engine::Collider* OwnCollider() const;
    // A dish of an order uses up one of the fish assigned to its kitchen.
    void DishCooked(ResourceConverter& converter);

    engine::EventToken dishCookedToken_ = 0;
    std::vector<engine::Ref<Kitchen_Controller>> kitchensBeingFed_;
};

}  // namespace game
