#include "game/restaurant/floor/world_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_player.h"

namespace game {
namespace {

constexpr float kCookHeight = 2.0f;  // metres, the hat included
constexpr float kFadePerSecond = 6.0f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

engine::Vec2 Screen(const engine::Camera& camera, const engine::Vec3& world) {
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

// How far a span [lo, hi] moves to lie inside [min, max] (centred when it cannot fit).
float Into(float lo, float hi, float min, float max) {
    if (hi - lo > max - min) return (min + max - lo - hi) * 0.5f;
    if (lo < min) return min - lo;
    if (hi > max) return max - hi;
    return 0.0f;
}

}  // namespace

void WorldLabel::Awake() {
    ZorvikBehaviour::Awake();
    rest_ = transform().localPosition();
}

engine::Rect WorldLabel::FigureOnScreen(const engine::Vec3& feet, float height) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    const engine::Vec2 bottom = Screen(*camera, feet);
    const engine::Vec2 top = Screen(*camera, feet + engine::Vec3{0.0f, height, 0.0f});
    const float tall = std::abs(bottom.y - top.y);
    const float half = tall * 0.25f;  // a figure about half as wide as it is tall
    return engine::Rect::FromMinMax({std::min(bottom.x, top.x) - half, std::min(bottom.y, top.y)},
                                    {std::max(bottom.x, top.x) + half, std::max(bottom.y, top.y)});
}

bool WorldLabel::CookOnScreen(engine::Rect& out) const {
    const GameManager* manager = gm.Get();
    if (!manager || !manager->restaurantPlayer) return false;
    if (!manager->restaurantPlayer->gameObject().activeInHierarchy()) return false;
    out = FigureOnScreen(manager->restaurantPlayer->transform().position(), kCookHeight);
    return true;
}

void WorldLabel::OnDisable() {
    ZorvikBehaviour::OnDisable();
    placed_ = false;
}

void WorldLabel::LateUpdate() {
    placed_ = true;
    transform().SetLocalPosition(rest_);
    const engine::Camera* camera = engine::Camera::Main();
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!camera || !rect) return;

    // Into the safe area, in the label's own plane, while any of it shows.
    const engine::Rect shown = rect->ScreenRect();
    const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
    if (Overlap(shown, screen)) {
        const float dx = Into(shown.x, shown.x + shown.width, kSideMargin,
                              engine::kReferenceWidth - kSideMargin);
        const float dy = Into(shown.y, shown.y + shown.height, kTopMargin,
                              engine::kReferenceHeight - kBottomMargin);
        if (dx != 0.0f || dy != 0.0f) {
            // Screen pixels per metre along the label's right and up, solved for the shift.
            const engine::Vec3 at = transform().position();
            const engine::Vec2 origin = Screen(*camera, at);
            const engine::Vec2 r = Screen(*camera, at + transform().right()) - origin;
            const engine::Vec2 u = Screen(*camera, at + transform().up()) - origin;
            const float det = r.x * u.y - r.y * u.x;
            if (std::abs(det) > 1e-4f) {
                const float a = (dx * u.y - dy * u.x) / det;
                const float b = (r.x * dy - r.y * dx) / det;
                transform().SetPosition(at + transform().right() * a + transform().up() * b);
            }
        }
    }

    // See-through over the cook.
    engine::Rect cook;
    covering_ = CookOnScreen(cook) && Overlap(rect->ScreenRect(), cook);
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    const float target = covering_ ? kCoveringAlpha : 1.0f;
    const float step = kFadePerSecond * engine::Time::UnscaledDeltaTime();
    group->SetAlpha(group->alpha() + std::clamp(target - group->alpha(), -step, step));
}

}  // namespace game
