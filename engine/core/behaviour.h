#pragma once
// Behaviour: a component with an enabled switch, routines and delayed calls.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Routines (C++20 coroutines) owned by this behaviour. They resume after Update each frame
    // and stop when the behaviour is disabled, its object deactivated, or it is destroyed.
    // Starting one on a disabled behaviour or an inactive object logs a line and returns {}.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls keyed by `key`: scheduling a key that is already pending replaces it.
    // They run in scaled time after routines, and are cancelled like routines: when the
    // behaviour is disabled, its object deactivated, or it is destroyed. Scheduling on a
    // behaviour that cannot run logs a line and does nothing.
    void Invoke(std::string_view key, float delaySeconds, Function<void()> call);
    // Repeats every `repeatSeconds` after the first call, until cancelled.
    void InvokeRepeating(std::string_view key, float delaySeconds, float repeatSeconds,
                         Function<void()> call);
    void CancelInvoke(std::string_view key);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view key) const;

protected:
    Behaviour() = default;
    bool SelfEnabled() const override { return enabled_; }

private:
    friend class World;
    bool enabled_ = true;
    int routine_count_ = 0;  // lets enable/disable skip the routine and call lists when zero
    int invoke_count_ = 0;
};

}  // namespace engine
