#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

bool Before(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return std::tie(orderA, seqA) < std::tie(orderB, seqB);
}

void CollectPostOrder(GameObject& go, std::vector<GameObject*>& out) {
    for (Transform* child : go.transform().children()) CollectPostOrder(child->gameObject(), out);
    out.push_back(&go);
}

void LogHookFailure(const std::string& objectName, const char* hookName, const char* what) {
    Log::Error("Exception in " + std::string(hookName) + " of '" + objectName + "': " + what);
}

constexpr double kTimeEpsilon = 1e-6;

}  // namespace

World& World::Get() {
    // Never destroyed: objects left at exit are simply abandoned with the process.
    static World* world = new World();
    return *world;
}

World::World() {
    active_scene_.name_ = "Untitled";
    persistent_scene_.name_ = "DontDestroyOnLoad";
}

// ---------------------------------------------------------------- hook lists

void World::HookList::Add(Component& c) {
    pending.push_back(&c);
}

void World::HookList::Remove(Component& c) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (*it == &c) {
            pending.erase(it);
            return;
        }
    }
    const int order = c.executionOrder();
    const std::uint64_t sequence = c.creationSequence();
    auto it = std::lower_bound(keys.begin(), keys.end(), HookKey{order, sequence},
                               [](const HookKey& a, const HookKey& b) {
                                   return Before(a.order, a.sequence, b.order, b.sequence);
                               });
    if (it != keys.end() && it->sequence == sequence) {
        components[static_cast<std::size_t>(it - keys.begin())] = nullptr;
        holes = true;
    }
}

void World::HookList::Prepare() {
    if (holes) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!components[i]) continue;
            components[kept] = components[i];
            keys[kept] = keys[i];
            ++kept;
        }
        components.resize(kept);
        keys.resize(kept);
        holes = false;
    }
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        return Before(a->executionOrder(), a->creationSequence(), b->executionOrder(),
                      b->creationSequence());
    });
    std::vector<Component*> merged;
    std::vector<HookKey> mergedKeys;
    merged.reserve(components.size() + pending.size());
    mergedKeys.reserve(components.size() + pending.size());
    std::size_t i = 0, j = 0;
    while (i < components.size() || j < pending.size()) {
        const bool takeOld = j == pending.size() ||
                             (i < components.size() &&
                              Before(keys[i].order, keys[i].sequence, pending[j]->executionOrder(),
                                     pending[j]->creationSequence()));
        if (takeOld) {
            merged.push_back(components[i]);
            mergedKeys.push_back(keys[i]);
            ++i;
        } else {
            merged.push_back(pending[j]);
            mergedKeys.push_back({pending[j]->executionOrder(), pending[j]->creationSequence()});
            ++j;
        }
    }
    components.swap(merged);
    keys.swap(mergedKeys);
    pending.clear();
}

template <class Call>
void World::RunHookList(HookList& list, const char* hookName, Call call) {
    list.Prepare();
    // Safe to hold: nothing resizes the array while it is walked, hooks only punch holes.
    Component* const* slots = list.components.data();
    const std::size_t count = list.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = slots[i];
        if (!c || !c->ticking_) continue;
        try {
            call(*c);
        } catch (const std::exception& e) {
            // The component may be gone by now; its slot says so.
            Component* still = slots[i];
            LogHookFailure(still ? still->gameObject().name() : "(destroyed)", hookName, e.what());
        } catch (...) {
            Component* still = slots[i];
            LogHookFailure(still ? still->gameObject().name() : "(destroyed)", hookName, "unknown");
        }
    }
}

template <class Call>
bool World::Guarded(Component& c, const char* hookName, Call call) {
    const std::string name = c.gameObject().name();
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        LogHookFailure(name, hookName, e.what());
    } catch (...) {
        LogHookFailure(name, hookName, "unknown");
    }
    return false;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    objects_.push_back(go);
    go->scene_ = &active_scene_;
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
    for (;;) {
        std::vector<GameObject*> tree;
        CollectPostOrder(root, tree);
        std::vector<Ref<GameObject>> batch;
        for (GameObject* go : tree) {
            if (go->torn_down_) continue;
            go->torn_down_ = true;
            go->destroying_ = true;
            batch.emplace_back(go);
        }
        if (batch.empty()) break;
        for (auto& ref : batch) {
            GameObject* go = ref.Get();
            if (!go) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : go->components_) comps.emplace_back(c.get());
            for (auto& cref : comps) {
                if (Component* c = cref.Get()) TearDownComponent(*c);
            }
        }
        if (!rootRef) return;  // an ancestor was destroyed from a hook and took this tree along
    }
    std::vector<GameObject*> tree;
    CollectPostOrder(root, tree);
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
        root.transform().parent_ = nullptr;
    }
    for (GameObject* go : tree) {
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
}

void World::MarkPersistent(GameObject& go) {
    GameObject& root = go.transform().root()->gameObject();
    std::vector<GameObject*> tree;
    CollectPostOrder(root, tree);
    for (GameObject* g : tree) g->scene_ = &persistent_scene_;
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

void World::DestroyAll() {
    DestroyRoots(nullptr);
    for (auto& r : routines_) {
        if (!r->dead) Kill(*r);
    }
    routines_.clear();
    invokes_.clear();
    start_queue_.clear();
    pending_destroys_.clear();
    built_.clear();
    build_depth_ = 0;
    update_ = {};
    fixed_update_ = {};
    late_update_ = {};
    active_scene_.name_ = "Untitled";
    active_scene_.build_index_ = -1;
}

// ---------------------------------------------------------------- activation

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
    c.ticking_ = want && c.started_;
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
    Ref<GameObject> self(&go);
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        if (Component* c = ref.Get()) RefreshComponent(*c);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : go.transform().children()) kids.emplace_back(&t->gameObject());
    for (auto& ref : kids) {
        GameObject* child = ref.Get();
        if (child && child->transform().parent() == &go.transform()) RefreshHierarchy(*child);
    }
}

void World::OnParentChanged(GameObject& go) {
    if (Transform* parent = go.transform().parent()) {
        Scene* scene = parent->gameObject().scene_;
        std::vector<GameObject*> tree;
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
    while (!built_.empty()) {
        std::vector<Ref<GameObject>> built;
        built.swap(built_);
        // Wake each built tree from its top, parents before children.
        std::vector<Ref<GameObject>> order;
        for (auto& ref : built) {
            GameObject* go = ref.Get();
            if (!go || !go->wake_deferred_) continue;
            Transform* parent = go->transform().parent();
            if (parent && parent->gameObject().wake_deferred_) continue;
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (g->wake_deferred_) order.emplace_back(g);
                const auto& kids = g->transform().children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    stack.push_back(&(*it)->gameObject());
                }
            }
        }
        for (auto& ref : order) {
            GameObject* go = ref.Get();
            if (!go || !go->wake_deferred_) continue;
            go->wake_deferred_ = false;
            std::vector<Ref<Component>> comps;
            for (auto& c : go->components_) comps.emplace_back(c.get());
            for (auto& cref : comps) {
                if (Component* c = cref.Get()) RefreshComponent(*c);
            }
        }
    }
}

// ---------------------------------------------------------------- phases

void World::RunStarts() {
    while (!start_queue_.empty()) {
        struct Item {
            Ref<Component> ref;
            int order;
            std::uint64_t sequence;
        };
        std::vector<Item> batch;
        for (auto& ref : start_queue_) {
            if (Component* c = ref.Get())
                batch.push_back({ref, c->executionOrder(), c->creationSequence()});
        }
        start_queue_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
            return Before(a.order, a.sequence, b.order, b.sequence);
        });
        for (auto& item : batch) {
            Component* c = item.ref.Get();
            if (!c || c->started_ || !c->active_and_enabled_) continue;
            c->started_ = true;
            c->ticking_ = true;  // before Start, which may disable it again
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunFixedUpdate() {
    RunHookList(fixed_update_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunHookList(update_, "Update", [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunHookList(late_update_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void World::RunDeferredDestroys() {
    while (!pending_destroys_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pending_destroys_);
        ++destroy_depth_;
        for (auto& ref : batch) {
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
    }
}

// ---------------------------------------------------------------- routines

namespace {

Routine::Handle Leaf(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().nested) h = h.promise().nested;
    return h;
}

bool CanRun(const Behaviour& b) {
    return b.gameObject().activeInHierarchy() && b.enabled() && !b.IsDestroying();
}

}  // namespace

void World::DestroyFrames(Routine::Handle top) {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = top; h; h = h.promise().nested) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!CanRun(owner) || owner.torn_down_) {
        Log::Warning("StartRoutine on '" + owner.gameObject().name() +
                     "': the behaviour is disabled or its object inactive; not started");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++next_routine_id_;
    entry->owner = &owner;
    entry->top = h;
    ++owner.routine_count_;
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    Advance(e);  // runs synchronously up to its first wait
    return handle;
}

void World::Kill(RoutineEntry& e) {
    if (e.dead) return;
    e.dead = true;
    --e.owner->routine_count_;
    if (!e.running && e.top) {
        DestroyFrames(e.top);
        e.top = nullptr;
    }
}

void World::Advance(RoutineEntry& e) {
    e.running = true;
    Routine::Handle leaf = Leaf(e.top);
    leaf.resume();
    while (!e.dead) {
        leaf = Leaf(e.top);
        auto& p = leaf.promise();
        if (leaf.done()) {
            if (p.failed || leaf == e.top) {
                Kill(e);
                break;
            }
            Routine::Handle parent = p.parent;
            parent.promise().nested = nullptr;
            leaf.destroy();
            parent.resume();
            continue;
        }
        if (p.wait == Routine::WaitKind::kNone) {  // a nested routine that has not begun
            leaf.resume();
            continue;
        }
        break;
    }
    e.running = false;
    if (e.dead && e.top) {
        DestroyFrames(e.top);
        e.top = nullptr;
    }
}

bool World::Ready(Routine::promise_type& p) const {
    if (Time::FrameCount() <= p.frame) return false;
    switch (p.wait) {
        case Routine::WaitKind::kScaledTime:
            return Time::TimeSinceStart() + kTimeEpsilon >= p.wakeTime;
        case Routine::WaitKind::kRealTime:
            return Time::UnscaledTime() + kTimeEpsilon >= p.wakeTime;
        case Routine::WaitKind::kPredicate:
            return !p.predicate || p.predicate();
        default:
            return true;
    }
}

void World::RunRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead) continue;
        bool ready = false;
        try {
            ready = Ready(Leaf(e->top).promise());
        } catch (const std::exception& ex) {
            Log::Error("Routine of '" + e->owner->gameObject().name() +
                       "' stopped: its wait condition threw: " + ex.what());
            Kill(*e);
        } catch (...) {
            Log::Error("Routine of '" + e->owner->gameObject().name() +
                       "' stopped: its wait condition threw");
            Kill(*e);
        }
        if (ready) Advance(*e);
    }
    std::erase_if(routines_, [](const auto& e) { return e->dead; });
}

void World::StopRoutine(Behaviour& owner, RoutineHandle handle) {
    if (!handle || owner.routine_count_ == 0) return;
    for (auto& e : routines_) {
        if (e->id == handle.id && e->owner == &owner) {
            Kill(*e);
            return;
        }
    }
}

void World::StopAllRoutines(Behaviour& owner) {
    if (owner.routine_count_ == 0) return;
    for (auto& e : routines_) {
        if (e->owner == &owner && !e->dead) Kill(*e);
    }
}

std::size_t World::LiveRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; }));
}

void World::StopOwned(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        StopAllRoutines(*b);
        CancelAllInvokes(*b);
    }
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Behaviour& owner, const std::string& key, float delay, float repeat,
                   std::function<void()> call) {
    if (!CanRun(owner) || owner.torn_down_) {
        Log::Warning("Invoke '" + key + "' on '" + owner.gameObject().name() +
                     "': the behaviour is disabled or its object inactive; not scheduled");
        return;
    }
    if (!call) return;
    CancelInvoke(owner, key);
    invokes_.push_back({&owner, key, Time::TimeSinceStart() + std::max(0.0f, delay),
                        std::max(0.0f, repeat), std::move(call), ++next_invoke_sequence_, true});
    ++owner.invoke_count_;
}

void World::CancelInvoke(Behaviour& owner, const std::string& key) {
    if (owner.invoke_count_ == 0) return;
    for (auto& e : invokes_) {
        if (e.alive && e.owner == &owner && e.key == key) {
            e.alive = false;
            --owner.invoke_count_;
        }
    }
}

void World::CancelAllInvokes(Behaviour& owner) {
    if (owner.invoke_count_ == 0) return;
    for (auto& e : invokes_) {
        if (e.alive && e.owner == &owner) {
            e.alive = false;
            --owner.invoke_count_;
        }
    }
}

bool World::IsInvoking(const Behaviour& owner, const std::string& key) const {
    if (owner.invoke_count_ == 0) return false;
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.alive && e.owner == &owner && e.key == key;
    });
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::TimeSinceStart() + kTimeEpsilon;
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].alive && invokes_[i].due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(invokes_[a].due, invokes_[a].sequence) <
               std::tie(invokes_[b].due, invokes_[b].sequence);
    });
    for (std::size_t index : due) {
        InvokeEntry& e = invokes_[index];
        if (!e.alive) continue;               // cancelled by an earlier call this frame
        std::function<void()> call = e.call;  // the call may replace its own entry
        Behaviour* owner = e.owner;
        const std::string key = e.key;
        if (e.repeat > 0.0f) {
            e.due += e.repeat;
        } else {
            e.alive = false;
            --owner->invoke_count_;
        }
        Guarded(*owner, key.c_str(), call);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.alive; });
}

// ---------------------------------------------------------------- scenes

void World::ReplaceActiveScene(int buildIndex, const std::string& name,
                               const std::function<void(Scene&)>& build) {
    DestroyRoots(&active_scene_);
    for (auto& system : systems_) system->SceneUnloaded();
    active_scene_.name_ = name;
    active_scene_.build_index_ = buildIndex;
    BeginBuild();
    try {
        build(active_scene_);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed to build: " + e.what());
    } catch (...) {
        Log::Error("Scene '" + name + "' failed to build");
    }
    EndBuild();
}

}  // namespace engine
