/*
 * Holds callbacks and steps a progress value that decides when they run. The start functions fill
 * the callback lists and, unless the delay is already over, go through Begin, which fires the
 * start callbacks at once; Update then advances the value and fires the rest. Callbacks may call
 * back into the driver, so startCount_ changes with each accepted start and each reset, and Update
 * compares it after calling out.
 */
#include "game/ui_effects/transition_from_to_runtime.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

void TransitionFromToRuntime::StartTransition(PellorAction actionStart, PellorValueAction updateVal,
                                              PellorAction actionFinish, float delay) {
    if (shutDown) return;
    actionOnStart.clear();
    actionOnFinish.clear();
    actionDuringUpdateValue.clear();
    if (delay <= 0.0f) {
        // Finished at once: a start that was running is over too.
        running = false;
        // Counted although nothing will run, so that an Update whose progress callback made this
        // call stops there and doesn't finish a second time.
        ++startCount_;
        if (actionFinish) actionOnFinish.push_back(std::move(actionFinish));
        sceneEventAtFinish.Invoke();
        InvokeAll(actionOnFinish);
        return;
    }
    if (actionStart) actionOnStart.push_back(std::move(actionStart));
    if (actionFinish) actionOnFinish.push_back(std::move(actionFinish));
    if (updateVal) actionDuringUpdateValue.push_back(std::move(updateVal));
    // The delay becomes a rate: 2 s gives a progress of 0.5 per second. The branch above has ruled
    // out a division by zero.
    Begin(1.0f / delay);
}

void TransitionFromToRuntime::StartTransitionWithActions(PellorAction actionStart,
                                                         PellorValueAction updateVal,
                                                         PellorAction actionFinish, float speed) {
    if (shutDown) return;
    actionOnStart.clear();
    actionOnFinish.clear();
    actionDuringUpdateValue.clear();
    if (actionStart) actionOnStart.push_back(std::move(actionStart));
    if (actionFinish) actionOnFinish.push_back(std::move(actionFinish));
    if (updateVal) actionDuringUpdateValue.push_back(std::move(updateVal));
    Begin(speed);
}

void TransitionFromToRuntime::StartTransition(SceneEvent sceneEventStart,
                                              PellorValueAction updateVal,
                                              SceneEvent sceneEventFinish, float speed) {
    if (shutDown) return;
    actionOnStart.clear();
    actionOnFinish.clear();
    actionDuringUpdateValue.clear();
    sceneEventAtStart = std::move(sceneEventStart);
    sceneEventAtFinish = std::move(sceneEventFinish);
    if (updateVal) actionDuringUpdateValue.push_back(std::move(updateVal));
    Begin(speed);
}

// The state is complete before the callbacks run and is not touched after them, so a reset made by
// a start callback stays in force.
void TransitionFromToRuntime::Begin(float speed) {
    transitionVal = 0.0f;
    transitionSpeed = speed;
    running = true;
    ++startCount_;
    sceneEventAtStart.Invoke();
    InvokeAll(actionOnStart);
}

void TransitionFromToRuntime::ResetTransition() {
    transitionVal = 0.0f;
    actionOnStart.clear();
    actionOnFinish.clear();
    actionDuringUpdateValue.clear();
    running = false;
    // Makes an Update that is in the middle of its callbacks give up the run it was serving.
    ++startCount_;
    sceneEventAtStart.RemoveAllListeners();
    sceneEventAtFinish.RemoveAllListeners();
}

void TransitionFromToRuntime::Update() {
    if (shutDown) {
        ResetTransition();
        return;
    }
    if (!running) return;
    const unsigned start = startCount_;
    transitionVal = std::min(1.0f, transitionVal + engine::Time::DeltaTime() * transitionSpeed);
    // A local copy, since a callback may set transitionVal back to 0 while this step still has to
    // know whether it was the last.
    const float value = transitionVal;
    InvokeAll(actionDuringUpdateValue, value);
    // A progress callback may have started, reset or shut the driver down.
    if (startCount_ != start || shutDown || value < 1.0f) return;
    // Cleared before the finish events: one of them may start the driver again, and clearing it
    // afterwards would halt that new run.
    running = false;
    sceneEventAtFinish.Invoke();
    // After such a restart actionOnFinish belongs to the new run, and its callbacks would fire too
    // early.
    if (startCount_ != start || shutDown) return;
    InvokeAll(actionOnFinish);
}

}  // namespace game
