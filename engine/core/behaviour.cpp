/*
 * Hands routines and delayed calls to the World with this behaviour as their owner, and handles
 * only the enabled switch itself.
 */
#include "engine/core/behaviour.h"

#include "engine/core/world.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the refresh because SelfEnabled reports this field; setting the value it
    // already has returns above, so nothing is re-evaluated.
    enabled_ = enabled;
    RefreshActiveState();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(*this, handle);
}

void Behaviour::StopAllRoutines() {
    World::Get().StopAllRoutines(*this);
}

void Behaviour::Invoke(std::string_view key, float delaySeconds, Function<void()> call) {
    // A repeat interval of 0 stands for a single call, as both kinds go through the same World
    // function.
    World::Get().Invoke(*this, key, delaySeconds, 0.0f, std::move(call));
}

void Behaviour::InvokeRepeating(std::string_view key, float delaySeconds, float repeatSeconds,
                                Function<void()> call) {
    World::Get().Invoke(*this, key, delaySeconds, repeatSeconds, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view key) {
    World::Get().CancelInvoke(*this, key);
}

void Behaviour::CancelAllInvokes() {
    World::Get().CancelAllInvokes(*this);
}

bool Behaviour::IsInvoking(std::string_view key) const {
    return World::Get().IsInvoking(*this, key);
}

}  // namespace engine
