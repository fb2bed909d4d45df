#pragma once
// Tweens: change a transform or a value towards an end value over a duration, along an ease.
//
//   Tween::Move(transform, target, 0.5f).SetEase(Ease::kOutBack).SetDelay(0.2f).OnComplete(fn);
//   Tween::Complete(transform);  // every tween of that object jumps to its end, callbacks run
//
// Start values are read when a tween starts playing (after its delay). Transform tweens target
// the transform's game object; value tweens name a target object whose life bounds theirs: the
// getter and setter are called only while it lives, and a tween whose target is destroyed ends
// quietly, without its callback. A value tween without a target ends with the active scene.
// Tweens run after routines, in scaled time unless SetUnscaledTime.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace engine {

class Transform;
class Graphic;
class CanvasGroup;
class Renderer;

enum class PathType { kLinear, kCatmullRom };

struct PathOptions {
    PathType type = PathType::kCatmullRom;
    bool closed = false;         // back to the start at the end
    bool faceAlongPath = false;  // turn to look where the path goes
};

// A running tween, configured fluently. An empty or ended handle ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenHandle& SetEase(Ease ease);
    // Progress through a curve over [0, 1] instead of an ease.
    TweenHandle& SetEase(const AnimationCurve& curve);
    TweenHandle& SetDelay(float seconds);
    // `count` plays in all (1 plays once); -1 loops until killed. Yoyo plays every second
    // loop backwards.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::kRestart);
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Runs once, when the tween reaches its end or is completed; never when killed.
    TweenHandle& OnComplete(Function<void()> callback);

    bool IsActive() const;
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    TweenId id() const { return id_; }

private:
    TweenRecord* Record() const;
    TweenId id_;
};

class Tween {
public:
    static TweenHandle Move(Transform& transform, const Vec3& worldTarget, float duration);
    static TweenHandle LocalMove(Transform& transform, const Vec3& localTarget, float duration);
    // Arcs `count` times to the world target, each arc `power` high, landing exactly on it.
    // Power 0 slides straight.
    static TweenHandle Jump(Transform& transform, const Vec3& worldTarget, float power, int count,
                            float duration);
    static TweenHandle LocalJump(Transform& transform, const Vec3& localTarget, float power,
                                 int count, float duration);
    // To world Euler angles (degrees) along the shortest turn.
    static TweenHandle Rotate(Transform& transform, const Vec3& worldEulerDegrees, float duration);
    static TweenHandle LocalRotate(Transform& transform, const Vec3& localEulerDegrees,
                                   float duration);
    // Through world waypoints from where the object is, at an even speed along the path.
    static TweenHandle Path(Transform& transform, std::vector<Vec3> waypoints, float duration,
                            const PathOptions& options = {});
    static TweenHandle Scale(Transform& transform, const Vec3& localScale, float duration);
    static TweenHandle Scale(Transform& transform, float uniformScale, float duration);

    // A value through a getter and setter; `target` (may be nullptr) bounds the tween's life.
    static TweenHandle To(Object* target, std::function<float()> getter,
                          std::function<void(float)> setter, float to, float duration);
    static TweenHandle To(Object* target, std::function<Vec3()> getter,
                          std::function<void(const Vec3&)> setter, const Vec3& to, float duration);
    static TweenHandle To(Object* target, std::function<Color()> getter,
                          std::function<void(const Color&)> setter, const Color& to,
                          float duration);
    // Only the alpha of a colour; red, green and blue are read again each frame and kept.
    static TweenHandle Alpha(Object* target, std::function<Color()> getter,
                             std::function<void(const Color&)> setter, float to, float duration);
    // Interface elements: an Image's or Text's colour or alpha, a CanvasGroup's alpha.
    static TweenHandle ToColor(Graphic& graphic, const Color& to, float duration);
    static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
    static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
    // A renderer's own material (copied from the shared one on first use, so no other renderer
    // changes): a colour property, by default the main colour, or only its alpha.
    static TweenHandle ToColor(Renderer& renderer, const Color& to, float duration,
                               const std::string& property = Material::kMainColor);
    static TweenHandle Fade(Renderer& renderer, float alpha, float duration,
                            const std::string& property = Material::kMainColor);

    // From one number to another, handed to `onUpdate` each frame.
    static TweenHandle Value(Object* target, float from, float to, float duration,
                             std::function<void(float)> onUpdate);

    // Every tween of the target. Returns how many there were.
    static int Kill(Object* target, bool complete = false);
    static int Kill(Transform& transform, bool complete = false);
    static int Complete(Object* target) { return Kill(target, true); }
    static int Complete(Transform& transform) { return Kill(transform, true); }
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform& transform);
};

}  // namespace engine
