#pragma once
// TransitionFromToRuntime: a per-object value driver that runs a progress value from 0 to 1
// over a time and calls back at the start, on every frame (with the progress) and at the end.
// The first progress value comes on the frame after the start, and the last is exactly 1.
//
// Each start replaces the callbacks of the one before, so a driver started again never runs
// earlier callbacks a second time. `shutDown` is sticky: while set, the driver resets itself
// every frame and ignores every start, until ShutDownResume.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/block_pool.h"
#include "game/ui_effects/pellor_callback.h"

namespace game {

class TransitionFromToRuntime : public engine::Behaviour {
public:
    // Of the block pool: a driver is made for every delayed call of a holder object.
    engine::PooledVector<PellorAction> actionOnStart;
    engine::PooledVector<PellorAction> actionOnFinish;
    engine::PooledVector<PellorValueAction> actionDuringUpdateValue;
    bool running = false;
    bool shutDown = false;

    // Over `delay` seconds. With a delay of 0 or less only the finish runs, at once.
    void StartTransition(PellorAction actionStart, PellorValueAction updateVal,
                         PellorAction actionFinish, float delay);
    void StartDelayedEvent(PellorAction actionFinish, float delay, PellorAction actionStart,
                           PellorValueAction updateVal) {
        StartTransition(std::move(actionStart), std::move(updateVal), std::move(actionFinish),
                        delay);
    }
    // As StartTransition with a positive delay, but `speed` is the progress per second.
    void StartTransitionWithActions(PellorAction actionStart, PellorValueAction updateVal,
                                    PellorAction actionFinish, float speed);
    // The designer-event form: the event lists become the given ones.
    void StartTransition(SceneEvent sceneEventStart, PellorValueAction updateVal,
                         SceneEvent sceneEventFinish, float speed);
    // Progress 0, every callback and event list emptied, not running.
    void ResetTransition();
    void ShutDownTransition() { shutDown = true; }
    void ShutDownResume() { shutDown = false; }

    float transitionValue() const { return transitionVal; }
    void Update() override;

private:
    void Begin(float speed);

    float transitionVal = 0.0f;
    float transitionSpeed = 1.0f;  // progress per second
    SceneEvent sceneEventAtStart;
    SceneEvent sceneEventAtFinish;
    unsigned startCount_ = 0;  // tells a callback's restart apart from the running start
};

}  // namespace game
