/*
 * Makes stretched panels whose visibility is driven by an animator, and the two state machines
 * that drive them. Each controller is built on the first call and shared by every panel that asks
 * for it. A clip writes "alpha", and the binding passes it on to the panel's canvas group along
 * with whether the panel takes the pointer. Callers therefore only set the "Hide" bool or fire a
 * transition trigger.
 */
#include "game/content/overlays.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/constant_manager.h"
#include "game/framework/scene_manager.h"

namespace game::content {

namespace {
constexpr float kShowSeconds = 0.3f;
constexpr float kHideSeconds = 0.2f;
constexpr float kTransitionSeconds = 0.35f;

// Alpha on the group; the panel takes the pointer only while it is mostly shown.
void BindAlpha(engine::Animator& animator, engine::CanvasGroup& group) {
    // The animator keeps this callback, so it holds a checked reference and does nothing once the
    // group is gone.
    engine::Ref<engine::CanvasGroup> ref(&group);
    animator.BindProperty("alpha", [ref](float alpha) {
        if (!ref) return;
        ref->SetAlpha(alpha);
        ref->blocksRaycasts = alpha > 0.5f;
        ref->interactable = alpha > 0.5f;
    });
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> OverlayController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("overlay");
        c->AddBool(ConstantManager::HIDE, true);
        // Hidden still runs a clip, from 0 to 0, so alpha is held at zero rather than left at its
        // last value.
        c->AddState(engine::clips::Fade("Hidden", 0.0f, 0.0f, kHideSeconds));
        c->AddState(engine::clips::Fade("Shown", 0.0f, 1.0f, kShowSeconds));
        c->AddState(engine::clips::Fade("Hiding", 1.0f, 0.0f, kHideSeconds));
        c->AddTransition("Hidden", "Shown").IfNot(ConstantManager::HIDE);
        c->AddTransition("Shown", "Hiding").If(ConstantManager::HIDE);
        // A panel asked for again while it fades out goes straight back to Shown, without waiting
        // to reach Hidden.
        c->AddTransition("Hiding", "Shown").IfNot(ConstantManager::HIDE);
        c->AddTransition("Hiding", "Hidden").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> TransitionController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("scene transition");
        // Each trigger's name is also the name of the state it starts, which lets the loop further
        // down wire all four with one string.
        for (const char* trigger : {SceneManager::FadeIn, SceneManager::FadeOut,
                                    SceneManager::SlideIn, SceneManager::SlideOut}) {
            c->AddTrigger(trigger);
        }
        const float width = 1080.0f;
        c->AddState(engine::clips::Fade("Clear", 0.0f, 0.0f, kTransitionSeconds));
        // The event sits at the clip's very end, 0.35 s in, so whoever waits for it acts only once
        // the screen is fully covered.
        c->AddState(engine::clips::Fade(SceneManager::FadeIn, 0.0f, 1.0f, kTransitionSeconds)
                        .Event(kTransitionSeconds, "OnFadeInComplete"));
        c->AddState(engine::clips::Fade(SceneManager::FadeOut, 1.0f, 0.0f, kTransitionSeconds)
                        .Event(kTransitionSeconds, "OnFadeOutComplete"));
        // The slide moves the panel but would leave it at the alpha of the state before, zero
        // after Clear, so alpha is held at 1 throughout. It enters from the right, from x = 1080
        // to 0, and SlideOut carries on leftwards to -1080.
        c->AddState(engine::clips::Slide(SceneManager::SlideIn, {width, 0, 0}, {0, 0, 0},
                                         kTransitionSeconds)
                        .Property("alpha", engine::AnimationCurve::Constant(0, 1, 1.0f))
                        .Event(kTransitionSeconds, "OnFadeInComplete"));
        c->AddState(engine::clips::Slide(SceneManager::SlideOut, {0, 0, 0}, {-width, 0, 0},
                                         kTransitionSeconds)
                        .Property("alpha", engine::AnimationCurve::Constant(0, 1, 1.0f))
                        .Event(kTransitionSeconds, "OnFadeOutComplete"));
        // Keeps the screen covered for as long as the work behind it takes. Only a trigger leads
        // out of this state.
        c->AddState(engine::clips::Fade("Covered", 1.0f, 1.0f, kTransitionSeconds));
        for (const char* trigger : {SceneManager::FadeIn, SceneManager::FadeOut,
                                    SceneManager::SlideIn, SceneManager::SlideOut}) {
            // Triggers work from any state, so a new transition can start before the last one has
            // ended.
            c->AddAnyStateTransition(trigger).If(trigger);
        }
        c->AddTransition(SceneManager::FadeIn, "Covered").ExitTime(1.0f);
        c->AddTransition(SceneManager::SlideIn, "Covered").ExitTime(1.0f);
        c->AddTransition(SceneManager::FadeOut, "Clear").ExitTime(1.0f);
        c->AddTransition(SceneManager::SlideOut, "Clear").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

namespace {
// The panel starts transparent and deaf to the pointer by hand, so it neither shows nor swallows
// presses before the animator first writes alpha. The group must exist before BindAlpha can refer
// to it.
engine::Animator* CreateFadingPanel(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<const engine::AnimatorController> controller) {
    engine::RectTransform* rect = engine::CreateUiObject(name, parent);
    rect->Stretch();
    auto* group = rect->gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* animator = rect->gameObject().AddComponent<engine::Animator>();
    animator->SetController(std::move(controller));
    BindAlpha(*animator, *group);
    return animator;
}
}  // namespace

engine::Animator* CreateOverlay(const std::string& name, engine::Transform* parent) {
    return CreateFadingPanel(name, parent, OverlayController());
}

engine::Animator* CreateTransitionPanel(engine::Transform* parent) {
    engine::Animator* animator = CreateFadingPanel("Transition", parent, TransitionController());
    // Scene loads happen while time may be slowed or paused; the cover keeps real time.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::kUnscaledTime);
    return animator;
}

}  // namespace game::content
