#pragma once
// GameObject: a named node of a scene with a tag, a layer (0-31), an active switch, one
// Transform and its components. Objects and components have stable addresses; they are owned
// by the World and removed by Destroy (end of frame) or DestroyImmediate.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // How many objects were ever made, and ever freed (at the end of the frame that destroys
    // them): a frame that makes or frees none leaves them as they were.
    static std::uint64_t CreatedCount();
    static std::uint64_t DestroyedCount();
    // Bumped whenever a component is added to any object or asked to go, so a reader that keeps
    // pointers to components knows when to look them up again.
    static std::uint64_t ComponentsVersion();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        tag_ = std::move(tag);
        LayoutChanged(*this);
    }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // clamped to 0-31

    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    // Runs OnEnable/OnDisable (and a first Awake) on this object and its children as needed.
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    // Creation order among every object made so far (AllObjects keeps the same order).
    std::uint64_t creationSequence() const { return creation_sequence_; }

    // Constructs T(args...) on this object. Awake and OnEnable run at once if the object is
    // active in the hierarchy (inside a template build: when the build ends).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->kind_ = ComponentKindOf<T>();
        if constexpr ((HookMaskOf<T>() & kTriggerHooks) != 0) CountTriggerListener();
        // A class may declare `template <class C> void BindClass()` to learn its concrete class
        // before its first hook, as a base that reads what the class overrides needs to.
        if constexpr (requires { raw->template BindClass<T>(); }) raw->template BindClass<T>();
        if constexpr (T::kWatchedLayout) WatchLayout();
        raw->kept_by_watchers_ = T::kKeptByWatchers;
        AttachComponent(std::move(owned), HookMaskOf<T>(), T::ExecutionOrder());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `visit(T&)` for each, in the order GetComponentsInChildren lists them, without
    // gathering them first.
    template <class T, class F>
    void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide lookups over live objects of every loaded scene (active ones only).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // All live objects in creation order; used by the lookups above and by renderers.
    static const std::vector<GameObject*>& AllObjects();
    // Whether the searches above may return `go`: not while it belongs to a scene still being
    // built beside the active one.
    static bool Findable(const GameObject& go);

    ~GameObject() override;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend void Destroy(Object* object);
    friend void DestroyImmediate(Object* object);
    // A component is going: readers that hold it look again.
    static void NoteDestroy(Object& object);
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c, std::uint32_t hookMask, int order);
    static void CountTriggerListener();
    void UpdateActiveInHierarchy();

    Transform transform_{*this};
    PooledVector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool torn_down_ = false;      // being destroyed now
    bool wake_deferred_ = false;  // built by a template or scene that has not finished yet
    Scene* scene_ = nullptr;
    std::uint64_t creation_sequence_ = 0;
};

// Destroy at the end of the frame (a GameObject with its children and components, or one
// component). Safe to call twice and on nullptr.
void Destroy(Object* object);
// Destroy now: disable (OnDisable), then OnDestroy, then free. Children first.
void DestroyImmediate(Object* object);
// Keeps an object's whole tree (from its root) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// --- template definitions ---

template <class T>
T* Component::GetComponent() const {
    return game_object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return game_object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return game_object_->GetComponentInParent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}
template <class T, class F>
void GameObject::ForEachComponentInChildren(F&& visit, bool includeInactive) const {
    if (!includeInactive && !active_in_hierarchy_) return;
    for (auto& c : components_) {
        if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) visit(*t);
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().ForEachComponentInChildren<T>(visit, includeInactive);
    }
}
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllObjects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (!Findable(*go)) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : AllObjects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (!Findable(*go)) continue;
        go->GetComponents(out);
    }
    return out;
}

}  // namespace engine
