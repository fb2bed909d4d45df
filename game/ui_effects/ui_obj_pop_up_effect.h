#pragma once
// Pop-up effects: a small interface object (a number, an icon) shown at a chosen spot that fades
// out while it rises or flies to a target. UiObjPopUpEffectManager owns a pool of units
// (PoolingSystemPellor) and configures each as the pool makes it; UIObjPopUpEffect on each unit
// places it and starts its scripted transition when the pool hands it out. The unit's pooled
// lifetime sets the transition's length: it ends 0.1 s before the unit goes back.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace game {

class PoolingSystemPellor;
class UIObjPopUpEffect;

class UiObjPopUpEffectManager : public engine::Behaviour {
public:
    enum class UiPopUpEffectType { PopUpwards = 0, PopAndSnapToTarget = 1 };
    enum class UiPopUpEffectSpawnType {
        AtTapPoint = 0,
        AtRefObjPosAtUi = 1,
        AtRefObjWorldPosToUiPos = 2,
        AtSourcePos = 3,
    };
    // How far a PopUpwards unit rises, in its own local units.
    static constexpr float kRise = 500.0f;
    // A transition ends this long before its unit returns to the pool.
    static constexpr float kEndMargin = 0.1f;

    engine::Ref<PoolingSystemPellor> poolingSystemPellor;
    UiPopUpEffectType uiPopUpEffectType = UiPopUpEffectType::PopUpwards;
    engine::Ref<engine::GameObject> objToSnapRef;
    UiPopUpEffectSpawnType uiPopUpEffectSpawnType = UiPopUpEffectSpawnType::AtSourcePos;
    engine::Ref<engine::GameObject> objForRefPoint;
    // The secondary button and the P key pop units: aids for a yard to try the effect in,
    // never for the level, where the secondary button is the floor's own aid.
    bool developmentAidsOn = false;

    // Hands out one unit; nothing when every unit is running. Returns the unit's object so
    // the caller can write its label.
    engine::GameObject* PopUpEffectRun();
    // The pool's per-unit creation callback.
    void FunOnInitializationOfPopUpUnits(engine::GameObject* go);

    void OnEnable() override;
    void Update() override;
};

class UIObjPopUpEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> uiObjToPop;  // the child shown and animated
    engine::Ref<UiObjPopUpEffectManager> uiObjPopUpEffectManager;
    engine::Ref<engine::GameObject> objToSnap;
    UiObjPopUpEffectManager::UiPopUpEffectType uiPopUpEffectType =
        UiObjPopUpEffectManager::UiPopUpEffectType::PopUpwards;
    UiObjPopUpEffectManager::UiPopUpEffectSpawnType uiPopUpEffectSpawnType =
        UiObjPopUpEffectManager::UiPopUpEffectSpawnType::AtSourcePos;
    engine::Ref<engine::GameObject> objForRefPoint;

    void PopUp();
    void InitialTasks();
    void Reset();

    // Binds the three handlers to the pooled unit's events on this object.
    void Awake() override;
    void Update() override;
};

}  // namespace game
