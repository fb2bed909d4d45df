/*
 * Builds tweens and lets callers adjust them. The factories wrap an end value in a driver and pass
 * it through Start to the current TweenSystem, which calls the driver's Begin once to read the
 * start value and then Apply with eased progress. The returned handle holds an id, not the record,
 * so its setters look the record up and do nothing once the tween has ended. Begin has to precede
 * Apply, since the drivers blend from what Begin stored.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Exact at t = 1, unlike a + (b - a) * t, so tweens land on their targets.
float Mix(float a, float b, float t) {
    // Progress may leave 0 to 1 with back and elastic eases, and the blend then extrapolates: from
    // 0 to 10 at 1.1 gives 11.
    return a * (1.0f - t) + b * t;
}
Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
    return a * (1.0f - t) + b * t;
}
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// The cast relies on transform tweens being started with the transform's game object as target; a
// null or another kind of object would break it.
Transform& TransformOf(Object* target) {
    return static_cast<GameObject*>(target)->transform();
}

enum class Space { kWorld, kLocal };

// Slides or hops from the position read in Begin to a fixed end, in world or local space. The jump
// height is added to the y of that same space.
class MoveDriver final : public TweenDriver {
public:
    MoveDriver(Space space, const Vec3& to, float power, int count)
        : space_(space), to_(to), power_(power), count_(count < 0 ? 0 : count) {}
    void Begin(Object* target) override {
        Transform& t = TransformOf(target);
        from_ = space_ == Space::kWorld ? t.position() : t.localPosition();
    }
    void Apply(Object* target, float s) override {
        Vec3 p = Mix(from_, to_, s);
        if (power_ != 0.0f && count_ > 0) {
            // One parabola per jump over the eased progress; zero at every landing, so the
            // last one lands exactly on the target.
            const float phase = s * static_cast<float>(count_);
            // The fraction f runs from 0 to 1 within a hop, and 4f(1 - f) peaks at 1 halfway. With
            // 2 jumps, progress 0.25 gives phase 0.5 and the full power; progress 0.5 gives phase
            // 1, f 0 and no lift.
            const float f = phase - std::floor(phase);
            p.y += power_ * 4.0f * f * (1.0f - f);
        }
        Transform& t = TransformOf(target);
        if (space_ == Space::kWorld) {
            t.SetPosition(p);
        } else {
            t.SetLocalPosition(p);
        }
    }

private:
    Space space_;
    Vec3 to_;
    Vec3 from_{0.0f};
    float power_;
    int count_;
};

class RotateDriver final : public TweenDriver {
public:
    RotateDriver(Space space, const Quat& to) : space_(space), to_(to) {}
    void Begin(Object* target) override {
        Transform& t = TransformOf(target);
        from_ = space_ == Space::kWorld ? t.rotation() : t.localRotation();
    }
    void Apply(Object* target, float s) override {
        // slerp may flip a quaternion's sign to take the shorter way and leaves rounding error, so
        // at 1 the end value is used as it is, and other results are normalized.
        const Quat q = s == 1.0f ? to_ : glm::normalize(glm::slerp(from_, to_, s));
        Transform& t = TransformOf(target);
        if (space_ == Space::kWorld) {
            t.SetRotation(q);
        } else {
            t.SetLocalRotation(q);
        }
    }

private:
    Space space_;
    Quat to_;
    Quat from_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Follows a path at even speed by flattening it into samples at Begin and looking positions up by
// distance travelled. Without the distance table, long segments would be crossed faster than short
// ones.
class PathDriver final : public TweenDriver {
public:
    PathDriver(std::vector<Vec3> waypoints, const PathOptions& options)
        : waypoints_(std::move(waypoints)), options_(options) {}

    void Begin(Object* target) override {
        // The path starts where the target is now, so a single waypoint already makes one segment.
        std::vector<Vec3> points{TransformOf(target).position()};
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        if (options_.closed) points.push_back(points.front());
        samples_.clear();
        const int n = static_cast<int>(points.size());
        for (int i = 0; i + 1 < n; ++i) {
            samples_.push_back(points[i]);
            if (options_.type == PathType::kLinear) continue;
            // Neighbours for the tangents: wrapped on a closed path, repeated at open ends.
            const Vec3& p0 = i > 0 ? points[i - 1] : (options_.closed ? points[n - 2] : points[i]);
            // A closed list ends with a copy of the start, so the neighbour before the start is
            // points[n - 2] and the one after the end is points[1]. For start, A, B, start these
            // are B and A.
            const Vec3& p3 =
                i + 2 < n ? points[i + 2] : (options_.closed ? points[1] : points[i + 1]);
            // Begins at 1 because the segment's first point is already stored. Three curved
            // segments give 3 * 10 samples plus the final point, 31 in all.
            for (int k = 1; k < kResolution; ++k) {
                const float t = static_cast<float>(k) / kResolution;
                samples_.push_back(CatmullRom(p0, points[i], points[i + 1], p3, t));
            }
        }
        samples_.push_back(points.back());
        // distances_[i] is the length of the path up to samples_[i], so both lists have the same
        // size and the distances do not decrease, as the binary search in At needs.
        distances_.assign(1, 0.0f);
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            distances_.push_back(distances_.back() + glm::length(samples_[i] - samples_[i - 1]));
        }
    }

    void Apply(Object* target, float s) override {
        Transform& t = TransformOf(target);
        const Vec3 p = At(s);
        t.SetPosition(p);
        if (!options_.faceAlongPath) return;
        // The heading comes from a point slightly further on. At the end both lookups return the
        // last sample, the difference is zero, and the rotation is left as it was.
        const Vec3 ahead = At(s + kLookAhead) - p;
        if (glm::dot(ahead, ahead) > 1e-12f) t.SetRotation(LookRotation(ahead));
    }

private:
    static constexpr int kResolution = 10;  // samples per segment
    static constexpr float kLookAhead = 0.001f;

    // Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, such as (p2 -
    // p0) / 2 at p1.
    static Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                           float t) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
    }

    // The point at `s` of the path's length (clamped to the path).
    Vec3 At(float s) const {
        if (s >= 1.0f || distances_.back() <= 0.0f) return samples_.back();
        if (s <= 0.0f) return samples_.front();
        const float d = s * distances_.back();
        // Finds the first sample beyond d. d is above 0 and the first distance is 0, so i is at
        // least 1. With distances 0, 2, 6 and s 0.5, d is 3, i is 2 and f is (3 - 2) / 4 = 0.25.
        const auto next = std::upper_bound(distances_.begin(), distances_.end(), d);
        if (next == distances_.end()) return samples_.back();
        const std::size_t i = static_cast<std::size_t>(next - distances_.begin());
        const float span = distances_[i] - distances_[i - 1];
        const float f = span > 0.0f ? (d - distances_[i - 1]) / span : 0.0f;
        return Mix(samples_[i - 1], samples_[i], f);
    }

    std::vector<Vec3> waypoints_;
    PathOptions options_;
    std::vector<Vec3> samples_;
    std::vector<float> distances_;
};

class ScaleDriver final : public TweenDriver {
public:
    explicit ScaleDriver(const Vec3& to) : to_(to) {}
    void Begin(Object* target) override { from_ = TransformOf(target).localScale(); }
    void Apply(Object* target, float s) override {
        TransformOf(target).SetLocalScale(Mix(from_, to_, s));
    }

private:
    Vec3 to_;
    Vec3 from_{1.0f};
};

// Reads the getter once, at Begin; what other code writes to the value during the tween is
// overwritten by the next Apply. The target is ignored because the closures already know what to
// change.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(const T&)> setter, const T& to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
    void Begin(Object*) override { from_ = getter_(); }
    void Apply(Object*, float s) override { setter_(Mix(from_, to_, s)); }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T to_;
    T from_{};
};

class AlphaDriver final : public TweenDriver {
public:
    AlphaDriver(std::function<Color()> getter, std::function<void(const Color&)> setter, float to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
    void Begin(Object*) override { from_ = getter_().a; }
    // Reads the colour afresh and replaces its alpha, so a colour change made by other code
    // between frames survives.
    void Apply(Object*, float s) override { setter_(getter_().WithAlpha(Mix(from_, to_, s))); }

private:
    std::function<Color()> getter_;
    std::function<void(const Color&)> setter_;
    float to_;
    float from_ = 1.0f;
};

TweenHandle Start(Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::Warning("Tween not started: no tween system is running");
        return {};
    }
    return TweenHandle(system->Add(target, std::move(driver), duration));
}

}  // namespace

// Found anew on each call because slots are reused; the id's generation tells this tween from a
// later one in the same slot.
TweenRecord* TweenHandle::Record() const {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        // Progress prefers a curve when there is one, so it has to go for the ease to count.
        r->curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    if (TweenRecord* r = Record()) {
        r->curve = std::allocate_shared<AnimationCurve>(BlockAllocator<AnimationCurve>(), curve);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Once the tween has started its delay is over, and a late change is ignored.
    if (TweenRecord* r = Record(); r && !r->started) r->delayLeft = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Negative counts collapse to -1, the endless marker, and 0 is raised to 1 so the tween
        // plays at least once.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaledTime = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Function<void()> callback) {
    // A second call replaces the earlier callback.
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Record() != nullptr;
}

void TweenHandle::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) system->Kill(id_, complete);
}

TweenHandle Tween::Move(Transform& transform, const Vec3& worldTarget, float duration) {
    return Start(&transform.gameObject(),
                 std::make_unique<MoveDriver>(Space::kWorld, worldTarget, 0.0f, 0), duration);
}

TweenHandle Tween::LocalMove(Transform& transform, const Vec3& localTarget, float duration) {
    return Start(&transform.gameObject(),
                 std::make_unique<MoveDriver>(Space::kLocal, localTarget, 0.0f, 0), duration);
}

TweenHandle Tween::Jump(Transform& transform, const Vec3& worldTarget, float power, int count,
                        float duration) {
    return Start(&transform.gameObject(),
                 std::make_unique<MoveDriver>(Space::kWorld, worldTarget, power, count), duration);
}

TweenHandle Tween::LocalJump(Transform& transform, const Vec3& localTarget, float power, int count,
                             float duration) {
    return Start(&transform.gameObject(),
                 std::make_unique<MoveDriver>(Space::kLocal, localTarget, power, count), duration);
}

// The angles become one orientation here, so full turns are lost: 360 degrees ends where 0 would.
TweenHandle Tween::Rotate(Transform& transform, const Vec3& worldEulerDegrees, float duration) {
    return Start(
        &transform.gameObject(),
        std::make_unique<RotateDriver>(Space::kWorld, QuatFromEulerDegrees(worldEulerDegrees)),
        duration);
}

TweenHandle Tween::LocalRotate(Transform& transform, const Vec3& localEulerDegrees,
                               float duration) {
    return Start(
        &transform.gameObject(),
        std::make_unique<RotateDriver>(Space::kLocal, QuatFromEulerDegrees(localEulerDegrees)),
        duration);
}

TweenHandle Tween::Path(Transform& transform, std::vector<Vec3> waypoints, float duration,
                        const PathOptions& options) {
    if (waypoints.empty()) {
        Log::Warning("Path tween on '" + transform.gameObject().name() + "' has no waypoints");
        return {};
    }
    return Start(&transform.gameObject(),
                 std::make_unique<PathDriver>(std::move(waypoints), options), duration);
}

TweenHandle Tween::Scale(Transform& transform, const Vec3& localScale, float duration) {
    return Start(&transform.gameObject(), std::make_unique<ScaleDriver>(localScale), duration);
}

TweenHandle Tween::Scale(Transform& transform, float uniformScale, float duration) {
    return Scale(transform, Vec3{uniformScale}, duration);
}

TweenHandle Tween::To(Object* target, std::function<float()> getter,
                      std::function<void(float)> setter, float to, float duration) {
    return Start(target,
                 std::make_unique<ValueDriver<float>>(
                     std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, to),
                 duration);
}

TweenHandle Tween::To(Object* target, std::function<Vec3()> getter,
                      std::function<void(const Vec3&)> setter, const Vec3& to, float duration) {
    return Start(target,
                 std::make_unique<ValueDriver<Vec3>>(std::move(getter), std::move(setter), to),
                 duration);
}

TweenHandle Tween::To(Object* target, std::function<Color()> getter,
                      std::function<void(const Color&)> setter, const Color& to, float duration) {
    return Start(target,
                 std::make_unique<ValueDriver<Color>>(std::move(getter), std::move(setter), to),
                 duration);
}

TweenHandle Tween::Alpha(Object* target, std::function<Color()> getter,
                         std::function<void(const Color&)> setter, float to, float duration) {
    return Start(target, std::make_unique<AlphaDriver>(std::move(getter), std::move(setter), to),
                 duration);
}

TweenHandle Tween::Value(Object* target, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
    // A getter that returns a constant makes Begin read the given start.
    return To(
        target, [from] { return from; }, std::move(onUpdate), to, duration);
}

// Returns 0 when no system is running; a null target also finds nothing.
int Tween::Kill(Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillTarget(target, complete) : 0;
}

int Tween::Kill(Transform& transform, bool complete) {
    return Kill(&transform.gameObject(), complete);
}

bool Tween::IsTweening(const Object* target) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->HasTweens(target);
}

bool Tween::IsTweening(const Transform& transform) {
    return IsTweening(&transform.gameObject());
}

}  // namespace engine
