/*
 * Owns the running tweens and moves them on each frame. A tween lives in a slot of records_,
 * order_ lists the used slots in starting order, by_target_ lists them per target, and free_ holds
 * slots for reuse. Ending a tween just clears its alive flag; Compact later releases the slot, and
 * waits while updating_ shows that a pass or a completion is under way. An id pairs the slot with
 * a generation, so an old handle does not reach the slot's next tween.
 */
#include "engine/tween/tween_system.h"

#include <cmath>

#include "engine/core/scratch.h"
#include "engine/core/time.h"

namespace engine {

namespace {

TweenSystem* g_current = nullptr;

}  // namespace

TweenSystem::TweenSystem() {
    // The newest system becomes the current one; the destructor clears the pointer only if it
    // still points to itself.
    g_current = this;
}

TweenSystem::~TweenSystem() {
    if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    return g_current;
}

void TweenSystem::Update(float deltaTime) {
    Advance(deltaTime, Time::UnscaledDeltaTime());
}

void TweenSystem::Advance(float scaledDelta, float unscaledDelta) {
    ++updating_;
    // Tweens started during this pass begin next frame.
    const std::size_t count = order_.size();
    // Uses an index rather than an iterator, because a callback may append to order_ and move its
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = records_[order_[i]];
        if (record.alive) Step(record, scaledDelta, unscaledDelta);
    }
    --updating_;
    Compact();
}

void TweenSystem::Step(TweenRecord& record, float scaledDelta, float unscaledDelta) {
    Object* target = nullptr;
    if (record.hasTarget) {
        target = record.target.Get();
        if (!target || target->IsDestroying()) {
            record.alive = false;
            return;
        }
    }
    float dt = record.unscaledTime ? unscaledDelta : scaledDelta;
    if (record.delayLeft > 0.0f) {
        record.delayLeft -= dt;
        if (record.delayLeft > 0.0f) return;
        // Time left over from the delay counts towards the tween: with 0.1 s of delay left, a 0.3
        // s step starts it 0.2 s in.
        dt = -record.delayLeft;
        record.delayLeft = 0.0f;
    }
    if (!record.started) {
        record.started = true;
        record.driver->Begin(target);
    }
    record.elapsed += dt;
    // Also ends a zero-length tween that is set to loop endlessly, and keeps the divisions below
    // from dividing by zero.
    if (record.duration <= 0.0f) {
        Finish(record, target);
        return;
    }
    if (record.elapsed >= record.duration) {
        // One long frame may cover several plays: with duration 0.5 and elapsed 1.2, plays is 2
        // and 0.2 is carried into the next play.
        const float plays = std::floor(record.elapsed / record.duration);
        if (record.loops >= 0 && record.loopsDone + plays >= static_cast<float>(record.loops)) {
            Finish(record, target);
            return;
        }
        record.loopsDone += static_cast<int>(plays);
        record.elapsed -= plays * record.duration;
    }
    record.driver->Apply(target, Progress(record, record.elapsed / record.duration));
}

float TweenSystem::Progress(const TweenRecord& record, float raw) const {
    // Mirrors the raw progress before easing, so a backward play retraces the forward one.
    if (record.loopType == LoopType::kYoyo && record.loopsDone % 2 == 1) raw = 1.0f - raw;
    return record.curve ? record.curve->Evaluate(raw) : EaseValue(record.ease, raw);
}

void TweenSystem::Finish(TweenRecord& record, Object* target) {
    // A yoyo with an even number of plays ends where it started.
    const bool backAtStart =
        record.loopType == LoopType::kYoyo && record.loops > 0 && record.loops % 2 == 0;
    // Progress flips the odd loops of a yoyo; a zero count makes it take the 0 or 1 below as it
    // is.
    record.loopsDone = 0;
    record.driver->Apply(target, Progress(record, backAtStart ? 0.0f : 1.0f));
    // Ended before the callback, so the callback may kill or restart tweens of the same target.
    record.alive = false;
    if (record.onComplete) {
        auto callback = std::move(record.onComplete);
        callback();
    }
}

TweenId TweenSystem::Add(Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& record = records_[index];
    record = TweenRecord{};
    // The shared counter gives a reused slot a new generation, so ids of its former tween stop
    // matching.
    record.generation = ++next_generation_;
    record.alive = true;
    record.hasTarget = target != nullptr;
    record.target = Ref<Object>(target);
    record.targetKey = target;
    record.duration = duration;
    record.driver = std::move(driver);
    order_.push_back(index);
    if (target) {
        auto it = by_target_.find(target);
        if (it == by_target_.end()) {
            if (spare_targets_.empty()) {
                it = by_target_.try_emplace(target).first;
            } else {
                // Takes a map node that Unindex set aside and gives it the new key, instead of
                // allocating one.
                ByTarget::node_type node = std::move(spare_targets_.back());
                spare_targets_.pop_back();
                node.key() = target;
                it = by_target_.insert(std::move(node)).position;
            }
        }
        it->second.push_back(index);
    }
    return TweenId{index, record.generation};
}

TweenRecord* TweenSystem::Find(TweenId id) {
    if (id.generation == 0 || id.index >= records_.size()) return nullptr;
    TweenRecord& record = records_[id.index];
    return record.alive && record.generation == id.generation ? &record : nullptr;
}

bool TweenSystem::IsActive(TweenId id) const {
    return const_cast<TweenSystem*>(this)->Find(id) != nullptr;
}

void TweenSystem::Kill(TweenId id, bool complete) {
    TweenRecord* record = Find(id);
    if (!record) return;
    Object* target = record->hasTarget ? record->target.Get() : nullptr;
    // A target that is gone cannot be moved to its end, so the tween ends without its callback.
    if (!complete || (record->hasTarget && !target)) {
        record->alive = false;
        return;
    }
    ++updating_;
    // A tween still in its delay has no start value yet, and Apply needs one.
    if (!record->started) {
        record->started = true;
        record->driver->Begin(target);
    }
    Finish(*record, target);
    --updating_;
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    auto it = by_target_.find(target);
    if (!target || it == by_target_.end()) return 0;
    ++updating_;  // callbacks may start or kill tweens; records stay until the end
    Scratch<std::uint32_t> indices;  // the callbacks may change the target's list
    indices->assign(it->second.begin(), it->second.end());
    int killed = 0;
    for (std::uint32_t index : *indices) {
        TweenRecord& record = records_[index];
        // The address may belong to a new object once the old one is gone.
        if (!record.alive || record.target.Get() != target) continue;
        ++killed;
        Kill(TweenId{index, record.generation}, complete);
    }
    --updating_;
    return killed;
}

bool TweenSystem::HasTweens(const Object* target) const {
    auto it = by_target_.find(target);
    if (!target || it == by_target_.end()) return false;
    for (std::uint32_t index : it->second) {
        const TweenRecord& record = records_[index];
        if (record.alive && record.target.Get() == target) return true;
    }
    return false;
}

void TweenSystem::KillAll() {
    // No end values are applied and no callbacks run.
    for (std::uint32_t index : order_) records_[index].alive = false;
    Compact();
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (std::uint32_t index : order_) count += records_[index].alive ? 1 : 0;
    return count;
}

void TweenSystem::SceneUnloaded() {
    for (std::uint32_t index : order_) {
        // Tweens bound to a target are left to end with it.
        if (!records_[index].hasTarget) records_[index].alive = false;
    }
    Compact();
}

void TweenSystem::Shutdown() {
    KillAll();
}

void TweenSystem::Unindex(const Object* key, std::uint32_t index) {
    auto it = by_target_.find(key);
    if (it == by_target_.end()) return;
    std::erase(it->second, index);
    if (it->second.empty()) spare_targets_.push_back(by_target_.extract(it));
}

void TweenSystem::Compact() {
    // Records are released only outside a pass, never under a running callback.
    if (updating_ > 0) return;
    std::size_t kept = 0;
    for (std::uint32_t index : order_) {
        TweenRecord& record = records_[index];
        if (record.alive) {
            // Shifts live slots forward in place, which keeps the tweens in starting order.
            order_[kept++] = index;
        } else {
            // The target itself may be destroyed by now, so the stored address serves purely as a
            // map key and is not followed.
            if (record.targetKey) Unindex(record.targetKey, index);
            record.driver.reset();
            record.onComplete = nullptr;
            record.curve.reset();
            free_.push_back(index);
        }
    }
    order_.resize(kept);
}

}  // namespace engine
