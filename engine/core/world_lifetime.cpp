// Lifetime: creating objects and components, destroying them now or at the end of the frame,
// and freeing them only once no hook that may touch them is still running.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/scratch.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    objects_.push_back(go);
    go->scene_ = building_staged_ ? &staging_scene_ : &active_scene_;
    if (build_depth_ > 0) {
        go->wake_deferred_ = true;
        built_.emplace_back(go);
    }
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void World::AttachComponent(GameObject& go, std::unique_ptr<Component> owned,
                            std::uint32_t hookMask, int order) {
    Component& c = *owned;
    c.game_object_ = &go;
    c.transform_ = &go.transform();
    c.hook_mask_ = hookMask;
    c.execution_order_ = order;
    c.creation_sequence_ = ++sequence_;
    go.components_.push_back(std::move(owned));
    if (hookMask & kHookUpdate) update_.Add(c);
    if (hookMask & kHookFixedUpdate) fixed_update_.Add(c);
    if (hookMask & kHookLateUpdate) late_update_.Add(c);
    if (go.torn_down_) {
        c.torn_down_ = true;  // added during teardown: it goes with its object, unwoken
        return;
    }
    if (build_depth_ > 0 && !go.wake_deferred_) {
        go.wake_deferred_ = true;
        built_.emplace_back(&go);
    }
    RefreshComponent(c);
}

void World::RequestDestroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    Object::ShownChanged(object);
    pending_destroys_.emplace_back(&object);
}

void World::DestroyNow(Object& object) {
    ++destroy_depth_;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    }
    --destroy_depth_;
    if (destroy_depth_ == 0) Bury();
}

void World::TearDownComponent(Component& c) {
    if (c.torn_down_) return;
    c.torn_down_ = true;
    Ref<Component> alive(&c);
    RefreshComponent(c);  // OnDisable if it was enabled
    if (alive && c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void World::DestroyComponentNow(Component& c) {
    if (c.torn_down_) return;
    c.destroying_ = true;
    Ref<Component> alive(&c);
    TearDownComponent(c);
    if (!alive) return;  // its object went during the hooks, and took it along
    UnlinkComponent(c);
    auto& list = c.game_object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);  // frees it
}

void World::DestroyObjectNow(GameObject& root) {
    if (root.torn_down_) return;
    Ref<GameObject> rootRef(&root);
    // Hooks may add children while the tree is torn down; go round until none are new.
    // The lists are borrowed: the teardown hooks may destroy other trees meanwhile.
    Scratch<GameObject*> tree;
    for (;;) {
        tree->clear();
        CollectPostOrder(root, *tree);
        Scratch<Ref<GameObject>> batch;
        for (GameObject* go : *tree) {
            if (go->torn_down_) continue;
            go->torn_down_ = true;
            go->destroying_ = true;
            Object::ShownChanged(*go);
            batch->emplace_back(go);
        }
        if (batch->empty()) break;
        for (auto& ref : *batch) {
            GameObject* go = ref.Get();
            if (!go) continue;
            Scratch<Ref<Component>> comps;
            for (auto& c : go->components_) comps->emplace_back(c.get());
            for (auto& cref : *comps) {
                if (Component* c = cref.Get()) TearDownComponent(*c);
            }
        }
        if (!rootRef) return;  // an ancestor was destroyed from a hook and took this tree along
    }
    tree->clear();
    CollectPostOrder(root, *tree);
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
        root.transform().parent_ = nullptr;
        root.transform().MarkAncestorsChanged();
        Object::LayoutChanged(root);
    }
    for (GameObject* go : *tree) {
        for (auto& c : go->components_) UnlinkComponent(*c);
        go->ReleaseHandle();
        graveyard_.push_back(go);
    }
}

void World::UnlinkComponent(Component& c) {
    if (c.hook_mask_ & kHookUpdate) update_.Remove(c);
    if (c.hook_mask_ & kHookFixedUpdate) fixed_update_.Remove(c);
    if (c.hook_mask_ & kHookLateUpdate) late_update_.Remove(c);
    StopOwned(c);
    c.ReleaseHandle();
}

void World::Bury() {
    if (graveyard_.empty()) return;
    std::vector<GameObject*> dead;
    dead.swap(graveyard_);
    std::erase_if(objects_, [](GameObject* go) { return go->HandleSlot() == 0; });
    for (GameObject* go : dead) delete go;
    // Its room serves the next burial.
    dead.clear();
    if (graveyard_.empty()) graveyard_.swap(dead);
}

void World::DestroyRoots(const Scene* only) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects_) {
        if (!go->transform().parent() && (!only || go->scene_ == only)) roots.emplace_back(go);
    }
    ++destroy_depth_;
    for (auto& ref : roots) {
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);
    }
    --destroy_depth_;
    Bury();
}

void World::RunDeferredDestroys() {
    // The batch and the pending list swap rooms each round, so both keep theirs from frame
    // to frame, however many rounds the destroy hooks ask for.
    Scratch<Ref<Object>> batch;
    while (!pending_destroys_.empty()) {
        batch->swap(pending_destroys_);
        ++destroy_depth_;
        for (auto& ref : *batch) {
            if (Object* o = ref.Get()) {
                if (auto* go = dynamic_cast<GameObject*>(o)) {
                    DestroyObjectNow(*go);
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    DestroyComponentNow(*c);
                }
            }
        }
        --destroy_depth_;
        Bury();
        batch->clear();
    }
}

void World::StopOwned(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        StopAllRoutines(*b);
        CancelAllInvokes(*b);
    }
}

}  // namespace engine
