#pragma once
// UiObjScriptedTransition: animates an interface element (or any object) once, its scale,
// opacity and local position from a start to an end value over a time, after a delay, along an
// ease curve; then it removes itself. The kinds work their values out from where the element is.
// Its progress comes from the value driver on the same object, which stays for the next one.
//
// PellorUiTransitionExtensions holds the one-call fades: each replaces a running transition.
#include <functional>

#include "engine/anim/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class TransitionFromToRuntime;

class UiObjScriptedTransition : public engine::Behaviour {
public:
    enum class UiObjTransitionsEnum {
        None = 0,
        ScaleUpFromZero = 1,
        ScaleDownToZero = 2,
        ScaleFromTo = 3,
        FadeIn = 4,
        FadeOut = 5,
        TransparenctyFromTo = 6,
        MoveInFromUp = 7,
        MoveInFromDown = 8,
        MoveInFromLeft = 9,
        MoveInFromRight = 10,
        MoveOutToUp = 11,
        MoveOutToDown = 12,
        MoveOutToLeft = 13,
        MoveOutToRight = 14,
        MoveFromTo = 15,
    };
    // In the local units of the element's parent.
    static constexpr float upDownOffset = 2000.0f;
    static constexpr float leftRightOffset = 1500.0f;

    engine::Ref<engine::GameObject> uiObjToAffect;  // its own object when not set
    engine::AnimationCurve acCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::function<void()> actionOnTransitionFinish;  // for callers; not run by the transition

    // Up to two kinds at once, each with its given start and end values (read by the kinds that
    // take given values; a transparency reads their x). `speed` is progress per second.
    void UiObjTransitionCustomStart(UiObjTransitionsEnum uiObjTransitionsEnum0,
                                    engine::Vec3 fromValueObj0, engine::Vec3 toValueObj0,
                                    UiObjTransitionsEnum uiObjTransitionsEnum1,
                                    engine::Vec3 fromValueObj1, engine::Vec3 toValueObj1,
                                    float delay, float speed);
    void UiObjTransitionCustomStart(UiObjTransitionsEnum uiObjTransitionsEnum0,
                                    engine::Vec3 fromValueObj0, engine::Vec3 toValueObj0,
                                    float delay, float speed);
    void UiObjTransitionAutoStart(UiObjTransitionsEnum uiObjTransitionsEnum0, float delay,
                                  float speed);
    void UiObjTransitionAutoStart(UiObjTransitionsEnum uiObjTransitionsEnum0,
                                  UiObjTransitionsEnum uiObjTransitionsEnum1, float delay,
                                  float speed);

    // Counts the delay down; frozen while the object is inactive.
    void Update() override;

private:
    void Assign(UiObjTransitionsEnum kind, engine::Vec3 from, engine::Vec3 to);
    void ApplyProgress(float p);
    void BeginDriver();

    engine::Vec3 initialScale{1.0f}, fromScaleV3{1.0f}, toScaleV3{1.0f};
    engine::Vec3 initialPos{0.0f}, fromPos{0.0f}, toPos{0.0f};
    float initialTrans = 1.0f, fromTrans = 1.0f, toTrans = 1.0f;
    bool scaleUpdateOrNot = false;
    bool transparencyUpdateOrNot = false;
    bool posUpdateOrNot = false;
    engine::Ref<TransitionFromToRuntime> driver_;

    bool waiting_ = false;  // started, its delay not over
    float delayLeft_ = 0.0f;
    float speed_ = 1.0f;
    std::uint64_t startFrame_ = 0;
};

struct PellorUiTransitionExtensions {
    // Removes any transition on `go` at once, then fades it in (opacity 0 to 1) or out.
    static UiObjScriptedTransition* UiTransitionFadeIn(engine::GameObject* go, float duration,
                                                       float delay);
    static UiObjScriptedTransition* UiTransitionFadeOut(engine::GameObject* go, float duration,
                                                        float delay);
    // Destroys the component of type T on `go`, if it has one, at once.
    template <class T>
    static void RemoveComponent(engine::GameObject* go) {
        if (T* c = go ? go->GetComponent<T>() : nullptr) engine::DestroyImmediate(c);
    }
};

}  // namespace game
