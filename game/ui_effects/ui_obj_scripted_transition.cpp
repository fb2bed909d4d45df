/*
 * Animates scale, alpha and local position of an interface element, up to two kinds at once, then
 * removes itself. The start functions end in the long UiObjTransitionCustomStart, which records
 * the resting pose, lets Assign turn each kind into from and to values, and shows the first state
 * at once. Update counts down the delay and calls BeginDriver, after which the driver on the same
 * object calls ApplyProgress until the end. The three update flags tell ApplyProgress which
 * properties this run owns.
 */
#include "game/ui_effects/ui_obj_scripted_transition.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui_effects/transition_from_to_runtime.h"

namespace game {

using Kind = UiObjScriptedTransition::UiObjTransitionsEnum;

void UiObjScriptedTransition::UiObjTransitionCustomStart(Kind kind0, engine::Vec3 from0,
                                                         engine::Vec3 to0, Kind kind1,
                                                         engine::Vec3 from1, engine::Vec3 to1,
                                                         float delay, float speed) {
    if (!uiObjToAffect) uiObjToAffect = &gameObject();
    // A component started again must not go on animating a property that only its earlier run
    // used.
    scaleUpdateOrNot = transparencyUpdateOrNot = posUpdateOrNot = false;
    const engine::Transform& t = uiObjToAffect->transform();
    // Has to be read before ApplyProgress(0) moves the element, because Assign builds its ends
    // from this pose.
    initialPos = t.localPosition();
    initialScale = t.localScale();
    initialTrans = 1.0f;
    Assign(kind0, from0, to0);
    // Two kinds run side by side if they touch different properties. If both touch the same one,
    // the second overwrites the first.
    if (kind1 != Kind::None) Assign(kind1, from1, to1);
    // Shows the first state during the delay as well; an element about to slide in would otherwise
    // sit at its final place until the driver starts.
    ApplyProgress(0.0f);
    waiting_ = true;
    delayLeft_ = delay;
    speed_ = speed;
    // Lets Update skip the frame of the start, whose delta time was measured before the start and
    // must not be taken off the delay.
    startFrame_ = engine::Time::FrameCount();
}

void UiObjScriptedTransition::UiObjTransitionCustomStart(Kind kind0, engine::Vec3 from0,
                                                         engine::Vec3 to0, float delay,
                                                         float speed) {
    UiObjTransitionCustomStart(kind0, from0, to0, Kind::None, {}, {}, delay, speed);
}

void UiObjScriptedTransition::UiObjTransitionAutoStart(Kind kind0, float delay, float speed) {
    // No ends are passed on, so this suits kinds that have their own; ScaleFromTo,
    // TransparenctyFromTo and MoveFromTo need the custom start.
    UiObjTransitionCustomStart(kind0, {}, {}, Kind::None, {}, {}, delay, speed);
}

void UiObjScriptedTransition::UiObjTransitionAutoStart(Kind kind0, Kind kind1, float delay,
                                                       float speed) {
    UiObjTransitionCustomStart(kind0, {}, {}, kind1, {}, {}, delay, speed);
}

// Each kind except None fills one from and to pair and sets its flag. Moves are relative to the
// resting position: with upDownOffset 100 and a resting y of 20, MoveInFromUp runs from 120 to 20
// and MoveOutToUp from 20 to 120.
void UiObjScriptedTransition::Assign(Kind kind, engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 up{0.0f, upDownOffset, 0.0f};
    const engine::Vec3 right{leftRightOffset, 0.0f, 0.0f};
    auto scale = [this](engine::Vec3 a, engine::Vec3 b) {
        fromScaleV3 = a;
        toScaleV3 = b;
        scaleUpdateOrNot = true;
    };
    auto trans = [this](float a, float b) {
        fromTrans = a;
        toTrans = b;
        transparencyUpdateOrNot = true;
    };
    auto move = [this](engine::Vec3 a, engine::Vec3 b) {
        fromPos = a;
        toPos = b;
        posUpdateOrNot = true;
    };
    switch (kind) {
        case Kind::None:
            return;
        case Kind::ScaleUpFromZero:
            return scale(engine::Vec3{0.0f}, initialScale);
        case Kind::ScaleDownToZero:
            return scale(initialScale, engine::Vec3{0.0f});
        case Kind::ScaleFromTo:
            return scale(from, to);
        case Kind::FadeIn:
            return trans(0.0f, 1.0f);
        case Kind::FadeOut:
            return trans(1.0f, 0.0f);
        case Kind::TransparenctyFromTo:
            // Alpha is a single number, so only x of the two vectors counts.
            return trans(from.x, to.x);
        case Kind::MoveInFromUp:
            return move(initialPos + up, initialPos);
        case Kind::MoveInFromDown:
            return move(initialPos - up, initialPos);
        case Kind::MoveInFromLeft:
            return move(initialPos - right, initialPos);
        case Kind::MoveInFromRight:
            return move(initialPos + right, initialPos);
        case Kind::MoveOutToUp:
            return move(initialPos, initialPos + up);
        case Kind::MoveOutToDown:
            return move(initialPos, initialPos - up);
        case Kind::MoveOutToLeft:
            return move(initialPos, initialPos - right);
        case Kind::MoveOutToRight:
            return move(initialPos, initialPos + right);
        case Kind::MoveFromTo:
            return move(from, to);
    }
}

void UiObjScriptedTransition::ApplyProgress(float p) {
    engine::GameObject* element = uiObjToAffect.Get();
    if (!element) return;
    // The curve value isn't clamped, so a curve that goes above 1 carries the element past its end
    // for a moment. Where it comes to rest depends on the curve's value at 1.
    const float c = acCurve.Evaluate(p);
    engine::Transform& t = element->transform();
    if (scaleUpdateOrNot) t.SetLocalScale(fromScaleV3 + (toScaleV3 - fromScaleV3) * c);
    if (transparencyUpdateOrNot) {
        // An Image is preferred and a Text is the fallback; if the element has both, only the
        // Image fades. Its children are not touched here.
        engine::Graphic* graphic = element->GetComponent<engine::Image>();
        if (!graphic) graphic = element->GetComponent<engine::Text>();
        if (graphic) graphic->SetAlpha(fromTrans + (toTrans - fromTrans) * c);
    }
    if (posUpdateOrNot) t.SetLocalPosition(fromPos + (toPos - fromPos) * c);
}

void UiObjScriptedTransition::Update() {
    if (!waiting_ || engine::Time::FrameCount() == startFrame_) return;
    delayLeft_ -= engine::Time::DeltaTime();
    if (delayLeft_ > 0.0f) return;
    // Cleared first, so that each start reaches the driver once.
    waiting_ = false;
    BeginDriver();
}

void UiObjScriptedTransition::BeginDriver() {
    if (!driver_) {
        auto* found = GetComponent<TransitionFromToRuntime>();
        driver_ = found ? found : gameObject().AddComponent<TransitionFromToRuntime>();
    }
    // The start callback runs inside this call and the others from the driver's Update. A driver
    // that is shut down ignores the call, which leaves the element in its first state.
    driver_->StartTransitionWithActions(
        PellorAction(this, [this] { ApplyProgress(0.0f); }),
        PellorValueAction(this, [this](float p) { ApplyProgress(p); }),
        PellorAction(this,
                     [this] {
                         ApplyProgress(1.0f);
                         // Only this component goes; the driver stays on the object, where the
                         // next transition finds it.
                         engine::Destroy(this);
                     }),
        speed_);
}

namespace {
UiObjScriptedTransition* Fade(engine::GameObject* go, Kind kind, float duration, float delay) {
    if (!go) return nullptr;
    // An earlier transition is removed first, so that two of them don't write the same alpha.
    PellorUiTransitionExtensions::RemoveComponent<UiObjScriptedTransition>(go);
    auto* transition = go->AddComponent<UiObjScriptedTransition>();
    // 0.25 s gives a speed of 4. For a duration of 0 or less the largest float replaces the
    // division, and the fade is complete at the first step with any time in it.
    const float speed = duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::max();
    transition->UiObjTransitionAutoStart(kind, delay, speed);
    // The pointer is good only until the transition finishes and destroys itself, so callers must
    // not keep it longer.
    return transition;
}
}  // namespace

UiObjScriptedTransition* PellorUiTransitionExtensions::UiTransitionFadeIn(engine::GameObject* go,
                                                                          float duration,
                                                                          float delay) {
    // Alpha drops to 0 within this call, so the element is already invisible while the delay runs.
    return Fade(go, Kind::FadeIn, duration, delay);
}

UiObjScriptedTransition* PellorUiTransitionExtensions::UiTransitionFadeOut(engine::GameObject* go,
                                                                           float duration,
                                                                           float delay) {
    // The object stays active at the end with an alpha of 0; hiding it for good is up to the
    // caller.
    return Fade(go, Kind::FadeOut, duration, delay);
}

}  // namespace game
