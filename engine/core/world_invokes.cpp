// Delayed calls: named calls of a behaviour after a delay, once or repeating.
#include "engine/core/world.h"

#include <algorithm>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/scratch.h"
#include "engine/core/time.h"
#include "engine/core/world_detail.h"

namespace engine {

using namespace world_detail;

// Schedules named calls of a behaviour and runs them once due. The entries of all behaviours share
// invokes_; cancelling just clears alive, and RunInvokes erases dead entries only at its end, so
// the indices it collected stay valid. The owner's invoke_count_ follows its live entries, letting
// cancels and lookups return early at zero. Scheduling a key again cancels the owner's previous
// entry for it first.
void World::Invoke(Behaviour& owner, std::string_view key, float delay, float repeat,
                   Function<void()> call) {
    if (!CanRun(owner) || owner.torn_down_) {
        Log::Warning("Invoke '" + std::string(key) + "' on '" + owner.gameObject().name() +
                     "': the behaviour is disabled or its object inactive; not scheduled");
        return;
    }
    if (!call) return;
    CancelInvoke(owner, key);
    // A negative delay counts as 0, and a negative repeat becomes 0, which RunInvokes treats as a
    // single call.
    invokes_.push_back({&owner,
                        {key.data(), key.size()},
                        Time::TimeSinceStart() + std::max(0.0f, delay),
                        std::max(0.0f, repeat),
                        std::move(call),
                        ++next_invoke_sequence_,
                        true});
    ++owner.invoke_count_;
}

void World::CancelInvoke(Behaviour& owner, std::string_view key) {
    if (owner.invoke_count_ == 0) return;
    for (auto& e : invokes_) {
        if (e.alive && e.owner == &owner && std::string_view(e.key) == key) {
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

bool World::IsInvoking(const Behaviour& owner, std::string_view key) const {
    if (owner.invoke_count_ == 0) return false;
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.alive && e.owner == &owner && std::string_view(e.key) == key;
    });
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::TimeSinceStart() + kTimeEpsilon;
    Scratch<std::size_t> due;
    // Indices rather than references, because a call may schedule another and make the vector
    // move. What is added meanwhile is not in this list and waits for the next run, even with no
    // delay.
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].alive && invokes_[i].due <= now) due->push_back(i);
    }
    std::sort(due->begin(), due->end(), [&](std::size_t a, std::size_t b) {
        return std::tie(invokes_[a].due, invokes_[a].sequence) <
               std::tie(invokes_[b].due, invokes_[b].sequence);
    });
    // Copies, as the call may replace its own entry; the key's keeps its room from call to call
    // (calls do not run this again).
    static std::string key;
    for (std::size_t index : *due) {
        InvokeEntry& e = invokes_[index];
        if (!e.alive) continue;  // cancelled by an earlier call this frame
        const Function<void()> call = e.call;
        Behaviour* owner = e.owner;
        key.assign(e.key.data(), e.key.size());
        // The entry is settled before the call, so a single call can schedule its own key again
        // and a repeating one can cancel itself.
        if (e.repeat > 0.0f) {
            // Counts from the due time, not from now, so lateness does not add up: due at 2.0 with
            // a repeat of 0.5 and run at 2.1, it is next due at 2.5.
            e.due += e.repeat;
        } else {
            e.alive = false;
            --owner->invoke_count_;
        }
        Guarded(*owner, key.c_str(), [&call] { call(); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return !e.alive; });
}

}  // namespace engine
