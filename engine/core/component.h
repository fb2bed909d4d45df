#pragma once
// Component: something attached to a GameObject. Behaviour (behaviour.h) adds the enabled flag.
//
// The engine calls a component only for the hooks its class overrides: AddComponent<T> reads
// that from the class at compile time, so thousands of components without hooks cost nothing
// per frame. Lower execution order runs first within a phase; ties run in creation order.
#include <cstdint>
#include <type_traits>

#include "engine/core/component_cast.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// One bit per per-frame or per-event hook a class may override.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
};

class Component : public Object {
public:
    GameObject& gameObject() const { return *game_object_; }
    // Kept beside the owner: every frame reads it, for every component that moves something.
    Transform& transform() const { return *transform_; }
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return active_and_enabled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    std::uint32_t hookMask() const { return hook_mask_; }
    int executionOrder() const { return execution_order_; }
    std::uint64_t creationSequence() const { return creation_sequence_; }
    // The concrete class's kind number (see component_cast.h).
    ComponentKind kind() const { return kind_; }

    // Default execution order; a class redeclares this static to run earlier or later.
    static constexpr int ExecutionOrder() { return 0; }
    // A class redeclares this true to have its object's layout watched (see
    // Object::WatchedLayoutVersion).
    static constexpr bool kWatchedLayout = false;
    // A class redeclares this true when those readers keep it too (an element's rect, graphic,
    // group, canvas or button): adding one to a watched object or asking it to go changes the
    // watched components; the others (an effect's driver, a delayed call) come and go unseen.
    static constexpr bool kKeptByWatchers = false;
    bool keptByWatchers() const { return kept_by_watchers_; }

    // --- Hooks. Each is called only if the class overrides it. ---

    // Once, when the object is first active in the hierarchy (at AddComponent if it already is);
    // every component added by the same template build exists by then.
    virtual void Awake() {}
    // Each time the component becomes active and enabled, right after Awake the first time.
    virtual void OnEnable() {}
    // Once, before the first FixedUpdate or Update in which the component is active and enabled.
    virtual void Start() {}
    // Every frame while active and enabled, after the fixed steps.
    virtual void Update() {}
    // Every fixed step while active and enabled, before the physics step.
    virtual void FixedUpdate() {}
    // Every frame after Update, routines and tweens.
    virtual void LateUpdate() {}
    // Each time the component stops being active and enabled (and before OnDestroy).
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed; only if Awake ran.
    virtual void OnDestroy() {}
    // Trigger contacts of a collider of this object with `other`, after the physics step.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    Component() = default;
    // Whether this component's own switch is on; Behaviour overrides it.
    virtual bool SelfEnabled() const { return true; }
    // Called by Behaviour when its switch changes, to re-evaluate enable/disable hooks.
    void RefreshActiveState();

private:
    friend class GameObject;
    friend class World;
    GameObject* game_object_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which it keeps for life
    std::uint32_t hook_mask_ = 0;
    int execution_order_ = 0;
    std::uint64_t creation_sequence_ = 0;
    ComponentKind kind_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool active_and_enabled_ = false;
    bool ticking_ = false;    // active, enabled and started: the frame calls its hooks
    bool torn_down_ = false;  // OnDisable/OnDestroy have run or are running
    bool kept_by_watchers_ = false;
};

constexpr std::uint32_t kTriggerHooks = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;

// How many components whose class overrides a trigger hook were ever added (starting at 1), so
// physics can tell when to look again at who hears a contact.
std::uint64_t TriggerListenersAdded();

// `c` as a T, or nullptr when it is not one.
template <class T>
T* ComponentAs(Component* c) {
    return KindCast<T>::Cast(c, c->kind());
}

// Which hooks T overrides, found from the types of its member pointers.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) mask |= kHookTriggerEnter;
    if (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) mask |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) mask |= kHookTriggerExit;
    return mask;
}

}  // namespace engine

// Component's lookup templates are defined with GameObject; pulling it in here means every file
// that can call them also sees their definitions (otherwise a caller links to nothing).
#include "engine/core/game_object.h"  // IWYU pragma: export
