// Hook lists: the components each per-frame hook calls, in execution order, walked safely while
// hooks add and remove components.
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

// Keeps the per-frame hook lists in order and runs them. A list is three parallel arrays,
// components, keys and ticking, sharing slot numbers. New components wait in pending and removed
// ones leave a null slot; Prepare, called at the start of a walk, closes the holes and merges the
// newcomers. A component added during a walk is therefore called in the next walk of that list at
// the earliest.
void World::HookList::Add(Component& c) {
    pending.push_back(&c);
}

std::size_t World::HookList::SlotOf(const Component& c) const {
    const int order = c.executionOrder();
    const std::uint64_t sequence = c.creationSequence();
    // Searches the keys, not the pointers, because a hole keeps its key and so leaves the order
    // intact. A component that is not there lands on a neighbour: looking for (0, 7) among (0, 3)
    // and (0, 9) stops at slot 1, whose sequence 9 does not match.
    auto it = std::lower_bound(keys.begin(), keys.end(), HookKey{order, sequence},
                               [](const HookKey& a, const HookKey& b) {
                                   return Before(a.order, a.sequence, b.order, b.sequence);
                               });
    if (it == keys.end() || it->sequence != sequence) return components.size();
    const auto slot = static_cast<std::size_t>(it - keys.begin());
    // The key may outlive its component as a hole until the next Prepare, so the pointer has to
    // match too.
    return components[slot] == &c ? slot : components.size();
}

void World::HookList::Remove(Component& c) {
    // Pending is not what a walk reads, so erasing from it is fine even from inside a hook; a
    // merged component must keep its slot instead.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (*it == &c) {
            pending.erase(it);
            return;
        }
    }
    if (const std::size_t slot = SlotOf(c); slot < components.size()) {
        components[slot] = nullptr;
        // The walk tests this flag and not the pointer, so a hole left at 1 would be dereferenced
        // as null.
        ticking[slot] = 0;
        holes = true;
    }
}

void World::HookList::TickingChanged(const Component& c) {
    if (const std::size_t slot = SlotOf(c); slot < components.size()) ticking[slot] = c.ticking_;
}

void World::HookList::Prepare() {
    // Holes go before the merge: a component removed and added again would otherwise have its key
    // in the list twice. Compacting in place works because kept never passes i.
    if (holes) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!components[i]) continue;
            components[kept] = components[i];
            keys[kept] = keys[i];
            ticking[kept] = ticking[i];
            ++kept;
        }
        components.resize(kept);
        keys.resize(kept);
        ticking.resize(kept);
        holes = false;
    }
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        return Before(a->executionOrder(), a->creationSequence(), b->executionOrder(),
                      b->creationSequence());
    });
    merged.clear();
    std::vector<HookKey>& mergedKeys = merged_keys;
    mergedKeys.clear();
    merged_ticking.clear();
    // Room to spare: the lists swap with these, and a list of exactly the size would be grown
    // again by the next component to come (each customer let in from the pool).
    const std::size_t total = components.size() + pending.size();
    // With a capacity of 8 and a total of 9 this asks for 16; with a total of 20 it asks for 20.
    const std::size_t room = std::max(total, 2 * merged.capacity());
    if (merged.capacity() < total) merged.reserve(room);
    if (mergedKeys.capacity() < total) mergedKeys.reserve(room);
    if (merged_ticking.capacity() < total) merged_ticking.reserve(room);
    std::size_t i = 0, j = 0;
    while (i < components.size() || j < pending.size()) {
        // The end checks come first, so neither list is read past its end. Old keys (0, 3) and (5,
        // 1) with a pending (0, 8) merge as (0, 3), (0, 8), (5, 1).
        const bool takeOld = j == pending.size() ||
                             (i < components.size() &&
                              Before(keys[i].order, keys[i].sequence, pending[j]->executionOrder(),
                                     pending[j]->creationSequence()));
        if (takeOld) {
            merged.push_back(components[i]);
            mergedKeys.push_back(keys[i]);
            merged_ticking.push_back(ticking[i]);
            ++i;
        } else {
            merged.push_back(pending[j]);
            mergedKeys.push_back({pending[j]->executionOrder(), pending[j]->creationSequence()});
            merged_ticking.push_back(pending[j]->ticking_);
            ++j;
        }
    }
    components.swap(merged);
    keys.swap(mergedKeys);
    ticking.swap(merged_ticking);
    pending.clear();
}

void World::SetTicking(Component& c, bool ticking) {
    if (c.ticking_ == ticking) return;
    // Set before the lists are told, as TickingChanged copies the flag from the component.
    c.ticking_ = ticking;
    if (c.hook_mask_ & kHookUpdate) update_.TickingChanged(c);
    if (c.hook_mask_ & kHookFixedUpdate) fixed_update_.TickingChanged(c);
    if (c.hook_mask_ & kHookLateUpdate) late_update_.TickingChanged(c);
}

template <class Call>
void World::RunHookList(HookList& list, const char* hookName, Call call) {
    list.Prepare();
    // Safe to hold: nothing resizes the array while it is walked, hooks only punch holes.
    Component* const* slots = list.components.data();
    const std::uint8_t* ticking = list.ticking.data();
    const std::size_t count = list.components.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh at each slot, so a component that an earlier hook of this walk disabled or
        // removed is skipped in the same walk.
        if (!ticking[i]) continue;  // a hole, or an idle component
        Component* c = slots[i];
        // The guard is around one call, so a component that throws does not keep those after it
        // from running.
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

void World::RunFixedUpdate() {
    RunHookList(fixed_update_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunHookList(update_, "Update", [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunHookList(late_update_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

}  // namespace engine
