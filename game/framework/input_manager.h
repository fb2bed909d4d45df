#pragma once
// InputManager: the framework's one component registered for gesture events. It only logs them
// when inputTestingModeOn is set; movement uses the on-screen joystick instead.
#include "game/framework/zorvik_behaviour.h"

namespace game {

class InputManager : public ZorvikBehaviour {
public:
    bool inputTestingModeOn = false;

    // The base activation, multi-touch on, and the gesture registration.
    void Awake() override;

    void OnTapStart(engine::Vec3 tapOnWorldSpace) override;
    void OnTapEnd(engine::Vec3 tapOnWorldSpace) override;
    void OnSingleTap(engine::Vec3 tapOnWorldSpace) override;
    void OnTapAndHold(engine::Vec3 tapOnWorldSpace) override;
    void OnDrag(engine::Vec3 dragAmount) override;
    void OnSwipeUp() override;
    void OnSwipeDown() override;
    void OnSwipeLeft() override;
    void OnSwipeRight() override;

private:
    void TestLog(const char* line) const;
};

}  // namespace game
