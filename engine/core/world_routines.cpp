// Routines: coroutines owned by behaviours, resumed once per frame when their wait is over.
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

namespace {

// An outer routine stays suspended at its await while an inner one runs, so the innermost frame is
// the one to resume and the one whose wait counts.
Routine::Handle Leaf(Routine::Handle top) {
    Routine::Handle h = top;
    while (h.promise().nested) h = h.promise().nested;
    return h;
}

}  // namespace

void World::DestroyFrames(Routine::Handle top) {
    // The innermost first: a nested routine goes before the one that awaits it.
    if (!top) return;
    DestroyFrames(top.promise().nested);
    top.destroy();
}

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!CanRun(owner) || owner.torn_down_) {
        Log::Warning("StartRoutine on '" + owner.gameObject().name() +
                     "': the behaviour is disabled or its object inactive; not started");
        // Release gave up the frame, so a refused routine must be destroyed by hand here.
        h.destroy();
        return {};
    }
    // An ended routine's entry serves again, as good as new.
    std::unique_ptr<RoutineEntry> entry;
    if (spare_routines_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spare_routines_.back());
        spare_routines_.pop_back();
        *entry = RoutineEntry{};
    }
    // A fresh id for each start keeps a handle to an ended routine from matching its reused entry.
    entry->id = ++next_routine_id_;
    entry->owner = &owner;
    entry->top = h;
    ++owner.routine_count_;
    // The entry lives on the heap, so this reference holds even if the routine starts others in
    // Advance and routines_ reallocates.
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
    // A routine that stops itself is still executing in its frame, so the frames are left for
    // Advance to destroy once resume has returned.
    if (!e.running && e.top) {
        DestroyFrames(e.top);
        e.top = nullptr;
    }
}

void World::Advance(RoutineEntry& e) {
    e.running = true;
    Routine::Handle leaf = Leaf(e.top);
    leaf.resume();
    // The leaf is looked up anew each round, as a resume may begin a nested routine, end one or
    // kill the entry. If A awaits B, B is begun at once; when B ends, A goes on in the same call.
    while (!e.dead) {
        leaf = Leaf(e.top);
        auto& p = leaf.promise();
        if (leaf.done()) {
            // A failure in a nested routine ends the whole chain; its parents are not resumed.
            if (p.failed || leaf == e.top) {
                Kill(e);
                break;
            }
            // The parent is read before the frame holding it is destroyed, and unhooked so that
            // Leaf cannot follow a freed handle.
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
    // With p.frame at 10, the wait can end in frame 11 at the earliest, even if its time has
    // already come.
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
    // By index, with the size read each time: a resumed routine may append others. Dead entries
    // stay in place until the sweep below.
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
    // Survivors close up in their old order: live a, dead b, live c leaves a, c and puts b among
    // the spares.
    auto kept = routines_.begin();
    for (auto& e : routines_) {
        if (e->dead) {
            spare_routines_.push_back(std::move(e));
        } else {
            *kept++ = std::move(e);
        }
    }
    routines_.erase(kept, routines_.end());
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

// Counts past ended entries that still await the sweep.
std::size_t World::LiveRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; }));
}

}  // namespace engine
