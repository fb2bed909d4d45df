/*
 * Holds the state of one timed capture: who is capturing, for how long, and whether the pick-up is
 * on offer. SetObjectCollectable puts it on offer, and SetObjectCollected or Reset withdraws it.
 */
#pragma once
// CollectibleObject: a pick-up captured by standing on it for `captureTime`, with a filling
// progress image.
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/framework/zorvik_behaviour.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

namespace game {

class CollectibleObject : public ZorvikBehaviour {
public:
    engine::GameObject* canvas = nullptr;
    engine::Image* fillImage = nullptr;
    float captureTime = 1.0f;
    // Makes SetObjectCollected offer the pick-up again at once.
    bool re_collectible = false;
    // The one object whose stay adds time, or empty when there is none.
    engine::Ref<engine::GameObject> captureObject;
    bool isReadyToPickUp = false;
    bool isAlreadyCapturing = false;
    // Seconds gathered so far, kept between 0 and captureTime.
    float currentCaptureTime = 0.0f;
    engine::Collider* selfCollider = nullptr;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IsCaptureCompletedByThisObject(const engine::GameObject* go) const;
    void SetObjectCollectable();
    void SetObjectCollected();
    void Reset();
    void MakeThisGunCollectable() {}
    void MakeThisGunCollected() {}

private:
    void ClearCapture();
    void SetFill(float amount);
    engine::Routine RefreshCollider();
};

}  // namespace game
