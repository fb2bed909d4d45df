/*
 * Times how long one object stays in the trigger and shows its progress on a fill image. Entering
 * picks the capturer, staying adds frame time for that object alone, and leaving wipes the
 * progress. Nothing is collected here: others ask IsCaptureCompletedByThisObject and then call
 * SetObjectCollected.
 */
#include "game/restaurant/service/collectible_object.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"

namespace game {

void CollectibleObject::Awake() {
    ZorvikBehaviour::Awake();
    SetFill(0.0f);
    selfCollider = GetComponent<engine::Collider>();
}

void CollectibleObject::SetFill(float amount) {
    if (fillImage) fillImage->SetFillAmount(amount);
}

void CollectibleObject::ClearCapture() {
    isAlreadyCapturing = false;
    captureObject.Reset();
    currentCaptureTime = 0.0f;
    SetFill(0.0f);
}

void CollectibleObject::Update() {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (isReadyToPickUp && isAlreadyCapturing && captureObject &&
        !captureObject->activeInHierarchy()) {
        // The capturer went away without leaving the trigger; its progress stays.
        isAlreadyCapturing = false;
        captureObject.Reset();
    }
}

void CollectibleObject::OnTriggerEnter(engine::Collider& other) {
    // The first to enter holds the capture. A second one standing here gains nothing when the
    // first leaves, until it enters again.
    if (gameState != GameState::GAME_PLAY_STARTED || isAlreadyCapturing) return;
    isAlreadyCapturing = true;
    currentCaptureTime = 0.0f;
    captureObject = &other.gameObject();
}

void CollectibleObject::OnTriggerStay(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED || !enabled()) return;
    if (captureObject != &other.gameObject()) return;
    // The time stops at captureTime: with captureTime 2, 1.5 seconds gathered fill 0.75 of the
    // image. With captureTime 0 the image stays empty, yet the capture counts as complete at once.
    currentCaptureTime =
        std::clamp(currentCaptureTime + engine::Time::DeltaTime(), 0.0f, captureTime);
    SetFill(captureTime > 0.0f ? std::clamp(currentCaptureTime / captureTime, 0.0f, 1.0f) : 0.0f);
}

void CollectibleObject::OnTriggerExit(engine::Collider& other) {
    if (gameState != GameState::GAME_PLAY_STARTED) return;
    if (captureObject == &other.gameObject()) ClearCapture();
}

bool CollectibleObject::IsCaptureCompletedByThisObject(const engine::GameObject* go) const {
    return go && captureObject == go && currentCaptureTime >= captureTime;
}

void CollectibleObject::SetObjectCollectable() {
    if (selfCollider) selfCollider->SetEnabled(true);
    if (canvas) {
        canvas->transform().SetLocalPosition(engine::Vec3{0.0f});
        canvas->SetActive(true);
    }
    isReadyToPickUp = true;
    ClearCapture();
    if (gameObject().activeInHierarchy()) StartRoutine(RefreshCollider());
}

engine::Routine CollectibleObject::RefreshCollider() {
    // Off for one frame and on again, so something already standing here is seen afresh.
    if (selfCollider) selfCollider->SetEnabled(false);
    // Cleared before the wait and again after it, so nothing gathered around the switch counts
    // towards the new capture.
    ClearCapture();
    co_await engine::NextFrame{};
    if (selfCollider) selfCollider->SetEnabled(true);
    ClearCapture();
}

void CollectibleObject::SetObjectCollected() {
    if (selfCollider) selfCollider->SetEnabled(false);
    if (canvas) canvas->SetActive(false);
    SetFill(0.0f);
    isReadyToPickUp = false;
    ClearCapture();
    // Comes last, since it undoes the switching off above and offers the pick-up again in the same
    // call.
    if (re_collectible) SetObjectCollectable();
}

void CollectibleObject::Reset() {
    transform().SetParent(nullptr, true);
    transform().SetRotation(engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    if (selfCollider) selfCollider->SetEnabled(false);
    if (canvas) canvas->SetActive(false);
    SetFill(0.0f);
    // Unlike SetObjectCollected, this leaves the pick-up off whatever re_collectible says.
    isReadyToPickUp = false;
    ClearCapture();
}

}  // namespace game
