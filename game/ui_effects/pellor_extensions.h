#pragma once
// PellorExtensions: delayed events on objects, and small vector, hierarchy and settings helpers.
//
//   PellorExtensions::DelayedEventCallCreatingAChild(go, finish, 0.5f, start, progress);
//
// The child-holder form gives every call its own child of `go`, so any number run side by side;
// deactivating `go` pauses them and destroying it cancels them without their finish. The other
// forms share the one delayed event of `go` itself: a new call replaces a running one.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/ui_effects/pellor_callback.h"

namespace game {

class DelayedEventPellorPortable;

struct PellorExtensions {
    static DelayedEventPellorPortable* DelayedEventCallCreatingAChild(
        engine::GameObject* go, PellorAction finishAct, float delay,
        PellorAction initialAct = nullptr, PellorValueAction runningAct = nullptr);
    static DelayedEventPellorPortable* DelayedEventCall(engine::GameObject* go, PellorAction act,
                                                        float delay);
    static DelayedEventPellorPortable* DelayedEventCallWithInitialAndRunningAct(
        engine::GameObject* go, PellorAction endAct, float delay, PellorAction initialAct,
        PellorValueAction runningAct);
    // Progress only: `act` receives the progress every frame; nothing runs at the end.
    static DelayedEventPellorPortable* TransitionEventCall(engine::GameObject* go,
                                                           PellorValueAction act, float delay);

    // `go`, then every object below it, level by level in child order.
    static std::vector<engine::GameObject*> GetChildListIncludingThis(engine::GameObject* go);
    // Appends the direct children of `obj` in order, then recurses into each in order.
    static void GetGoRecursively(engine::GameObject* obj, std::vector<engine::GameObject*>& goList);

    static engine::Vec3 Vector3IngoringY(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }
    static engine::Vec3 Vector3IngoringZ(engine::Vec3 v) { return {v.x, v.y, 0.0f}; }
    // Component-wise mean; zero for an empty list.
    static engine::Vec3 AveragePosOfAVector3List(const std::vector<engine::Vec3>& vecs);
    static bool LayerCheckInsideLayerMaskOrNot(const engine::GameObject* go, std::uint32_t l);
    // Each component uniform in [-1, 1].
    static engine::Vec3 GetARandomVector3NegToPos();
    // Deactivates the object; it is not destroyed.
    static void GoDelete(engine::GameObject* go);
    // Stores the integer under the key `title` in the stored settings.
    static void SavePPInt(int i, const std::string& title);
};

template <class T>
struct PellorExtensionsGeneric {
    // The components of type T on the direct children of `obj`, in child order.
    static std::vector<T*> GetGoRecursivelyInChildrenOrAType(const engine::GameObject* obj) {
        std::vector<T*> out;
        if (!obj) return out;
        for (engine::Transform* child : obj->transform().children()) {
            if (T* t = child->gameObject().GetComponent<T>()) out.push_back(t);
        }
        return out;
    }
};

}  // namespace game
