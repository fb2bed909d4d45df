/*
 * Builds its copies once, then lends them out and takes them back by switching them on and off
 * instead of creating and destroying them. A unit's isRunning flag, not its active state, decides
 * whether it is free. The unit's own Update calls back into the pool when its time is up.
 */
#include "game/ui_effects/pooling_system_pellor.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void PoolingObjUnit::InitialTasks() {
    timer = 0.0f;
    eventOnInitialTasks.Invoke();
}

void PoolingObjUnit::ResetFun() {
    timer = 0.0f;
    eventOnReset.Invoke();
}

void PoolingObjUnit::DestroyUnitIntoPool() {
    // The pool is known only once the unit has been handed out; before that, this does nothing.
    if (poolingSystemPellor) poolingSystemPellor->DestroyIntoPool(this);
}

void PoolingObjUnit::Update() {
    if (!isRunning || timer >= lifetime) return;
    timer += engine::Time::DeltaTime();
    if (timer < lifetime) return;
    // Holding the timer at the lifetime makes the check at the top stop further attempts if the
    // pool is gone. Otherwise ResetFun sets it back to zero. With lifetime 1 and frames of 0.4 s,
    // the third frame reaches 1.2 and returns the unit.
    timer = lifetime;
    DestroyUnitIntoPool();
}

void PoolingSystemPellor::CreateThePool() {
    // Without a template the flag stays false, so a later call can still build the pool.
    if (isPoolCreated || !poolingObj) return;
    isPoolCreated = true;
    for (int i = 0; i < maxObjectsInPool; ++i) {
        engine::GameObject* go =
            engine::Instantiate(*poolingObj, transform().position(), transform().rotation());
        poolObjGosList.push_back(go);
        go->SetActive(false);
        go->transform().SetParent(&transform(), true);
        auto* unit = go->GetComponent<PoolingObjUnit>();
        if (!unit) unit = go->AddComponent<PoolingObjUnit>();
        unit->index = i;
        unit->lifetime = lifetimeOfUnit;
        unit->InitialTasks();
        poolingObjsList.push_back(unit);
        if (actionOnPoolObjInitialization) actionOnPoolObjInitialization(go);
    }
}

// Searches in creation order: with units 0 and 2 out, unit 1 is next.
engine::GameObject* PoolingSystemPellor::InstantiateFromPool() {
    for (PoolingObjUnit* unit : poolingObjsList) {
        if (unit->isRunning) continue;
        unit->poolingSystemPellor = this;
        unit->isRunning = true;
        engine::GameObject& go = unit->gameObject();
        go.transform().SetPosition(transform().position());
        go.SetActive(true);
        unit->InstantiateFun();
        return &go;
    }
    return nullptr;
}

void PoolingSystemPellor::DestroyIntoPool(PoolingObjUnit* unit) {
    if (!unit) return;
    // Reset listeners run while the unit is still marked running, so it cannot be handed out again
    // in the middle of its reset.
    unit->ResetFun();
    unit->isRunning = false;
    unit->gameObject().SetActive(false);
}

void PoolingObjUnitDemo::Awake() {
    // Needs a unit already on the object; otherwise nothing is logged.
    auto* unit = GetComponent<PoolingObjUnit>();
    if (!unit) return;
    unit->eventOnInitialTasks.AddListener(
        PellorAction(this, [] { engine::Log::Info("InitialTasksDone"); }));
    unit->eventOnInstantiation.AddListener(
        PellorAction(this, [] { engine::Log::Info("Instantiated"); }));
    unit->eventOnReset.AddListener(PellorAction(this, [] { engine::Log::Info("Resetted"); }));
}

}  // namespace game
