#pragma once
// DelayedEventPellorPortable: runs a finish callback after a delay on its object's value driver,
// optionally with a start callback and a progress callback, then removes itself and the driver
// (and, when asked, its holder object). A new delayed event on the same object replaces the one
// running, whose callbacks are dropped without running.
#include "engine/core/component.h"
#include "game/ui_effects/pellor_callback.h"

namespace game {

class TransitionFromToRuntime;

class DelayedEventPellorPortable : public engine::Component {
public:
    void StartDelayedEvent(PellorAction actionFinish, float delay, PellorAction actionStart,
                           PellorValueAction updateVal);
    void EnableDestroyHolderObjAtFinish() { destroyHolderObjAtFinish = true; }
    void ShutDownDelayedEvent();

    TransitionFromToRuntime* driver();

private:
    void FinishStep();

    engine::Ref<TransitionFromToRuntime> transitionFromToRuntime;
    PellorAction actionOnFinishThisScript;
    bool destroyHolderObjAtFinish = false;
};

}  // namespace game
