// Activation: Awake, OnEnable, OnDisable and Start as objects and components switch on and off,
// and the deferred wake of trees built by templates and scenes.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/ref_list.h"
#include "engine/core/scratch.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

void World::RefreshComponent(Component& c) {
    GameObject& go = *c.game_object_;
    if (go.wake_deferred_ && !c.torn_down_) return;
    if (go.active_in_hierarchy_ && !c.awoken_ && !c.torn_down_) {
        c.awoken_ = true;
        Ref<Component> alive(&c);
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!alive) return;
    }
    const bool want = go.active_in_hierarchy_ && c.awoken_ && !c.torn_down_ && c.SelfEnabled();
    if (want == c.active_and_enabled_) return;
    c.active_and_enabled_ = want;
    SetTicking(c, want && c.started_);
    if (want) {
        if (!c.started_) start_queue_.emplace_back(&c);
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    } else {
        StopOwned(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::RefreshHierarchy(GameObject& go) {
    Transform* parent = go.transform().parent();
    const bool parentActive = !parent || parent->gameObject().active_in_hierarchy_;
    const bool now = go.active_self_ && parentActive;
    if (now == go.active_in_hierarchy_) return;
    go.active_in_hierarchy_ = now;
    Object::ShownChanged(go);
    Ref<GameObject> self(&go);
    RefList<Component, 16> comps;  // a fish or a character has a dozen
    for (auto& c : go.components_) comps.push_back(c.get());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (Component* c = comps.Get(i)) RefreshComponent(*c);
    }
    if (!self) return;
    RefList<GameObject> kids;
    for (Transform* t : go.transform().children()) kids.push_back(&t->gameObject());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject* child = kids.Get(i);
        if (child && child->transform().parent() == &go.transform()) RefreshHierarchy(*child);
    }
}

void World::OnParentChanged(GameObject& go) {
    if (Transform* parent = go.transform().parent()) {
        Scene* scene = parent->gameObject().scene_;
        // Nothing calls out while the list is in use, so one list serves and keeps its room.
        std::vector<GameObject*>& tree = parent_change_tree_;
        tree.clear();
        CollectPostOrder(go, tree);
        for (GameObject* g : tree) g->scene_ = scene;
    }
    RefreshHierarchy(go);
}

void World::BeginBuild() {
    ++build_depth_;
}

void World::EndBuild() {
    if (--build_depth_ > 0) return;
    WakeBuilt();
}

void World::WakeBuilt() {
    // Borrowed lists: the hooks may build and wake more trees meanwhile.
    Scratch<Ref<GameObject>> built;
    Scratch<Ref<GameObject>> order;
    Scratch<GameObject*> stack;
    while (!built_.empty()) {
        built->clear();
        built->swap(built_);
        // Wake each built tree from its top, parents before children.
        order->clear();
        for (auto& ref : *built) {
            GameObject* go = ref.Get();
            if (!go || !go->wake_deferred_) continue;
            Transform* parent = go->transform().parent();
            if (parent && parent->gameObject().wake_deferred_) continue;
            stack->assign(1, go);
            while (!stack->empty()) {
                GameObject* g = stack->back();
                stack->pop_back();
                if (g->wake_deferred_) order->emplace_back(g);
                const auto& kids = g->transform().children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    stack->push_back(&(*it)->gameObject());
                }
            }
        }
        for (auto& ref : *order) {
            GameObject* go = ref.Get();
            if (!go || !go->wake_deferred_) continue;
            go->wake_deferred_ = false;
            Scratch<Ref<Component>> comps;
            for (auto& c : go->components_) comps->emplace_back(c.get());
            for (auto& cref : *comps) {
                if (Component* c = cref.Get()) RefreshComponent(*c);
            }
        }
    }
}

void World::RunStarts() {
    // The working list keeps its room from call to call (a swap, in case a Start nests a call).
    std::vector<StartItem> batch;
    batch.swap(start_batch_);
    while (!start_queue_.empty()) {
        batch.clear();
        for (auto& ref : start_queue_) {
            if (Component* c = ref.Get())
                batch.push_back({ref, c->executionOrder(), c->creationSequence()});
        }
        start_queue_.clear();
        // Creation sequences are unique, so this is the order a stable sort would give, with no
        // buffer to allocate.
        std::sort(batch.begin(), batch.end(), [](const StartItem& a, const StartItem& b) {
            return Before(a.order, a.sequence, b.order, b.sequence);
        });
        for (auto& item : batch) {
            Component* c = item.ref.Get();
            if (!c || c->started_ || !c->active_and_enabled_) continue;
            c->started_ = true;
            SetTicking(*c, true);  // before Start, which may disable it again
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
    batch.clear();
    if (start_batch_.empty()) start_batch_.swap(batch);
}

}  // namespace engine
