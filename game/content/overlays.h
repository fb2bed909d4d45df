#pragma once
// Screen overlays: interface panels shown and hidden by an animator with the bool "Hide"
// (true hides, with a fade), and the locator's scene transition, faded by its triggers.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Animator;
class AnimatorController;
class Transform;
}  // namespace engine

namespace game::content {

// The shared controller of every overlay: "Hide" (default true) fades the panel out, false in.
std::shared_ptr<const engine::AnimatorController> OverlayController();
// The scene transition: "FadeIn" covers the screen and calls "OnFadeInComplete"; "FadeOut"
// uncovers it and calls "OnFadeOutComplete". "SlideIn" and "SlideOut" do the same sideways.
std::shared_ptr<const engine::AnimatorController> TransitionController();

// A stretched panel under `parent` with a canvas group whose alpha and pointer blocking follow
// the animator's "alpha"; starts hidden.
engine::Animator* CreateOverlay(const std::string& name, engine::Transform* parent);
// The same over the whole screen with the transition controller, in real time.
engine::Animator* CreateTransitionPanel(engine::Transform* parent);

}  // namespace game::content
