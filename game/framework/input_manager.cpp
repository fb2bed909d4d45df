/*
 * Registers for gesture input and reports each gesture as a fixed log line. Awake runs the base
 * activation, switches multi-touch on and then registers; afterwards the gesture handlers all pass
 * through TestLog, which drops the line unless inputTestingModeOn is set. The flag is read on each
 * call, so it can be switched during play.
 */
#include "game/framework/input_manager.h"

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace game {

void InputManager::Awake() {
    ZorvikBehaviour::Awake();
    engine::Input::SetMultiTouchEnabled(true);
    Registar_For_Input_Callback();
}

void InputManager::TestLog(const char* line) const {
    if (inputTestingModeOn) engine::Log::Info(line);
}

void InputManager::OnTapStart(engine::Vec3) {
    TestLog("TAP START");
}
void InputManager::OnTapEnd(engine::Vec3) {
    TestLog("TAP END");
}
void InputManager::OnSingleTap(engine::Vec3) {
    TestLog("SINGLE TAP DETECTED");
}
void InputManager::OnTapAndHold(engine::Vec3) {
    TestLog("TAP N Hold");
}
void InputManager::OnDrag(engine::Vec3) {
    TestLog("Dragging");
}
void InputManager::OnSwipeUp() {
    TestLog("Swip Up");
}
void InputManager::OnSwipeDown() {
    TestLog("Swip Down");
}
void InputManager::OnSwipeLeft() {
    TestLog("Swip Left");
}
void InputManager::OnSwipeRight() {
    TestLog("Swip Right");
}

}  // namespace game
