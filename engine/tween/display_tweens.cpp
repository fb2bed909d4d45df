// Tweens of what is drawn: interface elements and renderers' materials. Kept apart from
// tween.cpp so the transform and value tweens do not pull the interface and renderers in.
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// The lambdas hold a pointer and run after this call has returned, so the graphic is also passed
// as the target: its life bounds the tween.
TweenHandle Tween::ToColor(Graphic& graphic, const Color& to, float duration) {
    Graphic* g = &graphic;
    return To(
        g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, to, duration);
}

// Goes through Alpha rather than To, so colour changes made during the fade are kept.
TweenHandle Tween::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Alpha(
        g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, alpha, duration);
}

// A group's alpha is a plain float, so no colour has to be read back and rewritten.
TweenHandle Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* cg = &group;
    return To(
        cg, [cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, alpha, duration);
}

// The property name is captured by value because the caller's string may be gone by the next
// frame.
TweenHandle Tween::ToColor(Renderer& renderer, const Color& to, float duration,
                           const std::string& property) {
    Renderer* r = &renderer;
    return To(
        r, [r, property] { return r->material().GetColor(property); },
        [r, property](const Color& c) { r->material().SetColor(property, c); }, to, duration);
}

// Asks for the material on each read and write instead of holding on to a reference.
TweenHandle Tween::Fade(Renderer& renderer, float alpha, float duration,
                        const std::string& property) {
    Renderer* r = &renderer;
    return Alpha(
        r, [r, property] { return r->material().GetColor(property); },
        [r, property](const Color& c) { r->material().SetColor(property, c); }, alpha, duration);
}

}  // namespace engine
