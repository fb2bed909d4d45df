/*
 * Shows pooled units at a screen position and gives each a fade combined with a move. The manager
 * hooks into the pool's creation callback to pass its settings to new units; the unit ties its own
 * handlers to the pool's events, so taking a unit from the pool leads to PopUp. PopUp works in a
 * fixed order: show the child, place the unit, work out the goal in the unit's local space, then
 * start the scripted transition on the child.
 */
#include "game/ui_effects/ui_obj_pop_up_effect.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/ui_effects/pooling_system_pellor.h"
#include "game/ui_effects/ui_obj_scripted_transition.h"

namespace game {

using Type = UiObjPopUpEffectManager::UiPopUpEffectType;
using Spawn = UiObjPopUpEffectManager::UiPopUpEffectSpawnType;

void UiObjPopUpEffectManager::OnEnable() {
    if (PoolingSystemPellor* pool = poolingSystemPellor.Get()) {
        // Units the pool made before this is set don't get the manager's settings through it. The
        // callback holds a Ref and tests it, as the pool may call it when the manager is gone.
        pool->actionOnPoolObjInitialization =
            [self = engine::Ref<UiObjPopUpEffectManager>(this)](engine::GameObject* go) {
                if (self) self->FunOnInitializationOfPopUpUnits(go);
            };
    }
}

void UiObjPopUpEffectManager::FunOnInitializationOfPopUpUnits(engine::GameObject* go) {
    auto* unit = go ? go->GetComponent<UIObjPopUpEffect>() : nullptr;
    if (!unit) return;
    // The settings are copied once, at creation; changing them on the manager later doesn't reach
    // units that exist already.
    unit->uiPopUpEffectType = uiPopUpEffectType;
    unit->objToSnap = objToSnapRef;
    unit->uiPopUpEffectSpawnType = uiPopUpEffectSpawnType;
    unit->objForRefPoint = objForRefPoint;
    unit->uiObjPopUpEffectManager = this;
}

engine::GameObject* UiObjPopUpEffectManager::PopUpEffectRun() {
    PoolingSystemPellor* pool = poolingSystemPellor.Get();
    return pool ? pool->InstantiateFromPool() : nullptr;
}

void UiObjPopUpEffectManager::Update() {
    if (developmentAidsOn && engine::Input::GetMouseButtonDown(1)) PopUpEffectRun();
}

void UIObjPopUpEffect::Awake() {
    auto* unit = GetComponent<PoolingObjUnit>();
    // Without a pooled unit nothing is bound, and PopUp runs only when called directly or by the
    // development key.
    if (!unit) return;
    unit->eventOnInitialTasks.AddListener(PellorAction(this, [this] { InitialTasks(); }));
    unit->eventOnInstantiation.AddListener(PellorAction(this, [this] { PopUp(); }));
    unit->eventOnReset.AddListener(PellorAction(this, [this] { Reset(); }));
}

void UIObjPopUpEffect::InitialTasks() {
    if (uiObjToPop) uiObjToPop->SetActive(false);
}

void UIObjPopUpEffect::Reset() {
    if (uiObjToPop) uiObjToPop->SetActive(false);
}

void UIObjPopUpEffect::Update() {
    const UiObjPopUpEffectManager* manager = uiObjPopUpEffectManager.Get();
    if (manager && manager->developmentAidsOn && engine::Input::GetKeyDown(engine::Key::kP))
        PopUp();
}

namespace {

// The screen point of an object: where an interface element is drawn, or where the main
// camera sees a world object.
bool ScreenPointOf(const engine::GameObject& go, engine::Vec2& out) {
    // Interface elements have a screen position of their own; other objects need the main camera,
    // and without one the function fails and leaves `out` as it was.
    if (const engine::RectTransform* rect = engine::RectTransform::Of(go)) {
        out = rect->ScreenPosition();
        return true;
    }
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    out = engine::Vec2{cam->WorldToScreenPoint(go.transform().position())};
    return true;
}

}  // namespace

void UIObjPopUpEffect::PopUp() {
    engine::GameObject* shown = uiObjToPop.Get();
    if (!shown) return;
    shown->SetActive(true);
    auto* transition = shown->GetComponent<UiObjScriptedTransition>();
    // The transition destroys itself when it finishes, so a unit used again usually needs a new
    // one. One that is still there is restarted.
    if (!transition) transition = shown->AddComponent<UiObjScriptedTransition>();
    const auto* unit = GetComponent<PoolingObjUnit>();
    // A unit outside a pool counts as living 1 s, which gives a transition of 0.9 s.
    const float lifetime = unit ? unit->lifetime : 1.0f;

    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    engine::Vec2 at{0.0f};
    bool place = false;
    switch (uiPopUpEffectSpawnType) {
        case Spawn::AtTapPoint:
            at = engine::Input::MousePosition();
            place = true;
            break;
        case Spawn::AtRefObjPosAtUi:
        case Spawn::AtRefObjWorldPosToUiPos:
            if (const engine::GameObject* ref = objForRefPoint.Get()) {
                // The first mode takes an interface element's own screen position if the object
                // has one; the second always projects the object's world position through the main
                // camera.
                if (uiPopUpEffectSpawnType == Spawn::AtRefObjPosAtUi) {
                    place = ScreenPointOf(*ref, at);
                } else if (engine::Camera* cam = engine::Camera::Main()) {
                    at = engine::Vec2{cam->WorldToScreenPoint(ref->transform().position())};
                    place = true;
                }
            }
            break;
        case Spawn::AtSourcePos:
            if (const UiObjPopUpEffectManager* manager = uiObjPopUpEffectManager.Get())
                place = ScreenPointOf(manager->gameObject(), at);
            break;
    }
    // The unit itself is moved, not the child, whose local position belongs to the transition. If
    // no point was found the unit stays where it is.
    if (place && self) self->SetScreenPosition(at);

    // Lifetimes are checked when the level is built; one of 0.1 s or less still ends, at once.
    const float span = lifetime - UiObjPopUpEffectManager::kEndMargin;
    const float speed = span > 0.0f ? 1.0f / span : std::numeric_limits<float>::max();
    // Also the goal of a snapping unit whose snap object is missing: it rises instead.
    engine::Vec3 to{0.0f, UiObjPopUpEffectManager::kRise, 0.0f};
    if (uiPopUpEffectType == Type::PopAndSnapToTarget) {
        engine::Vec2 goal{0.0f}, local{0.0f};
        const engine::GameObject* snap = objToSnap.Get();
        // The conversion depends on where the unit stands, so it must follow SetScreenPosition. If
        // the unit is no interface element, or the goal has no screen point, the snap object's
        // world position is converted directly.
        if (snap && self && ScreenPointOf(*snap, goal) && self->ScreenToLocalPoint(goal, local))
            to = engine::Vec3{local, 0.0f};
        else if (snap)
            to = transform().InverseTransformPoint(snap->transform().position());
    } else if (uiPopUpEffectType != Type::PopUpwards) {
        return;
    }
    using Kind = UiObjScriptedTransition::UiObjTransitionsEnum;
    // The move begins at the local origin, so it doesn't matter where an earlier run left the
    // child. FadeOut has fixed ends and doesn't read the two vectors passed with it.
    transition->UiObjTransitionCustomStart(Kind::FadeOut, engine::Vec3{1.0f}, engine::Vec3{0.0f},
                                           Kind::MoveFromTo, engine::Vec3{0.0f}, to, 0.0f, speed);
}

}  // namespace game
