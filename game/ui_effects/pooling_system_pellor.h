#pragma once
// A fixed-size pool whose units return themselves after a lifetime. PoolingSystemPellor makes
// `maxObjectsInPool` inactive copies of its template under itself before its first frame and
// hands out the first idle one; each PoolingObjUnit counts its lifetime while handed out and
// goes back on its own. A pool with every unit out hands out nothing.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/resources.h"
#include "game/ui_effects/pellor_callback.h"

namespace game {

class PoolingSystemPellor;

class PoolingObjUnit : public engine::Behaviour {
public:
    engine::Ref<PoolingSystemPellor> poolingSystemPellor;  // set when handed out
    bool isRunning = false;
    int index = 0;
    float lifetime = 1.0f;
    SceneEvent eventOnInitialTasks;
    SceneEvent eventOnInstantiation;
    SceneEvent eventOnReset;

    void InitialTasks();
    void InstantiateFun() { eventOnInstantiation.Invoke(); }
    void ResetFun();
    void DestroyUnitIntoPool();

    float timerValue() const { return timer; }
    void Update() override;

private:
    float timer = 0.0f;
};

class PoolingSystemPellor : public engine::Behaviour {
public:
    const engine::Template* poolingObj = nullptr;
    std::vector<PoolingObjUnit*> poolingObjsList;
    int maxObjectsInPool = 0;
    bool isPoolCreated = false;
    float lifetimeOfUnit = 1.0f;
    std::function<void(engine::GameObject*)> actionOnPoolObjInitialization;

    void Start() override { CreateThePool(); }
    // Once; a second call does nothing.
    void CreateThePool();
    // The first idle unit's object, moved to the pool and shown; nullptr when all are out.
    engine::GameObject* InstantiateFromPool();
    void DestroyIntoPool(PoolingObjUnit* unit);

private:
    std::vector<engine::GameObject*> poolObjGosList;
};

// A demonstration unit: logs each of the three unit events.
class PoolingObjUnitDemo : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
