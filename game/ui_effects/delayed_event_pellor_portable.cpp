/*
 * Turns a value transition into a one-shot timer: the object's driver does the timing and calls
 * FinishStep, which runs the stored callback and then removes the driver and this component.
 */
#include "game/ui_effects/delayed_event_pellor_portable.h"

#include "engine/core/game_object.h"
#include "game/ui_effects/transition_from_to_runtime.h"

namespace game {

// Looks again whenever the cached reference is empty, and prefers a driver already on the object
// to adding a second.
TransitionFromToRuntime* DelayedEventPellorPortable::driver() {
    if (!transitionFromToRuntime) {
        auto* found = GetComponent<TransitionFromToRuntime>();
        transitionFromToRuntime =
            found ? found : gameObject().AddComponent<TransitionFromToRuntime>();
    }
    return transitionFromToRuntime.Get();
}

void DelayedEventPellorPortable::StartDelayedEvent(PellorAction actionFinish, float delay,
                                                   PellorAction actionStart,
                                                   PellorValueAction updateVal) {
    TransitionFromToRuntime* d = driver();
    if (d->running) d->ResetTransition();
    actionOnFinishThisScript = std::move(actionFinish);
    // With this component as owner, the finish step is dropped if the component is destroyed
    // first.
    d->StartTransition(std::move(actionStart), std::move(updateVal),
                       PellorAction(this, [this] { FinishStep(); }), delay);
}

void DelayedEventPellorPortable::ShutDownDelayedEvent() {
    driver()->ShutDownTransition();
}

void DelayedEventPellorPortable::FinishStep() {
    // Moved to a local so the member is already empty while the callback runs.
    const PellorAction finish = std::move(actionOnFinishThisScript);
    actionOnFinishThisScript = nullptr;
    finish();
    engine::Destroy(transitionFromToRuntime.Get());
    engine::Destroy(this);
    if (destroyHolderObjAtFinish) engine::Destroy(&gameObject());
}

}  // namespace game
