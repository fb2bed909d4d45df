#pragma once
// TweenSystem: runs every tween once per frame, after routines and delayed calls. Game code
// starts tweens through the Tween functions (tween.h); this is the engine side.
//
// A tween may name a target object. It is skipped and ended quietly (no completion callback)
// once that object is destroyed, and Tween::Kill / Tween::Complete find tweens by it. Tweens
// without a target end when the active scene unloads, since their callbacks may reach into it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/function.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// What a tween changes. Begin runs once, when the tween starts playing after its delay, to read
// the start values; Apply writes the value at eased progress t (0 start, 1 end, may overshoot).
class TweenDriver {
public:
    // Drivers come and go with their tweens: their memory comes from the block pool.
    static void* operator new(std::size_t size) { return TakeBlock(size); }
    static void operator delete(void* driver, std::size_t size) noexcept {
        GiveBlock(driver, size);
    }
    virtual ~TweenDriver() = default;
    virtual void Begin(Object* target) = 0;
    virtual void Apply(Object* target, float t) = 0;
};

enum class LoopType { kRestart, kYoyo };

// Names one tween; stays valid (and reads inactive) after the tween ends.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: none
};

struct TweenRecord {
    std::uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    bool hasTarget = false;
    bool unscaledTime = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::kRestart;
    int loops = 1;  // plays in all; -1 forever
    int loopsDone = 0;
    float duration = 0.0f;
    float delayLeft = 0.0f;
    float elapsed = 0.0f;  // within the current play
    Ref<Object> target;
    const Object* targetKey = nullptr;  // for finding tweens by target; never dereferenced
    std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
    std::unique_ptr<TweenDriver> driver;
    Function<void()> onComplete;
};

class TweenSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "tweens";
    TweenSystem();
    ~TweenSystem() override;
    // The installed system, or nullptr (then tweens are not started and a line is logged).
    static TweenSystem* Current();

    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
    void SceneUnloaded() override;
    void Shutdown() override;

    // One frame: scaled tweens advance by `scaledDelta`, unscaled ones by `unscaledDelta`.
    void Advance(float scaledDelta, float unscaledDelta);

    TweenId Add(Object* target, std::unique_ptr<TweenDriver> driver, float duration);
    // The record of a live tween, for its settings; nullptr once it has ended.
    TweenRecord* Find(TweenId id);
    bool IsActive(TweenId id) const;

    void Kill(TweenId id, bool complete);
    // Every live tween of `target`; returns how many. Completing jumps each to its end and runs
    // its callback; tweens started by those callbacks keep running.
    int KillTarget(const Object* target, bool complete);
    bool HasTweens(const Object* target) const;
    void KillAll();
    int ActiveCount() const;

private:
    void Step(TweenRecord& record, float scaledDelta, float unscaledDelta);
    void Finish(TweenRecord& record, Object* target);
    float Progress(const TweenRecord& record, float raw) const;
    void Compact();
    void Unindex(const Object* key, std::uint32_t index);

    // A deque so records keep their address while callbacks start new tweens.
    std::deque<TweenRecord> records_;
    std::vector<std::uint32_t> order_;  // live records in start order
    std::vector<std::uint32_t> free_;
    // Records by target, so completing the tweens of one object does not scan them all. May
    // hold ended records until they are compacted.
    using ByTarget = std::unordered_map<const Object*, std::vector<std::uint32_t>>;
    ByTarget by_target_;
    // Entries of targets whose tweens have all ended, kept with their room for the next ones.
    std::vector<ByTarget::node_type> spare_targets_;
    std::uint32_t next_generation_ = 0;
    int updating_ = 0;
};

}  // namespace engine
