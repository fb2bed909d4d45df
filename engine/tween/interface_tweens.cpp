// Tweens of interface elements, kept apart from tween.cpp so the core tweens do not pull the
// interface in.
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

TweenHandle Tween::ToColor(Graphic& graphic, const Color& to, float duration) {
    Graphic* g = &graphic;
    return To(
        g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, to, duration);
}

TweenHandle Tween::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Alpha(
        g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, alpha, duration);
}

TweenHandle Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* cg = &group;
    return To(
        cg, [cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, alpha, duration);
}

}  // namespace engine
