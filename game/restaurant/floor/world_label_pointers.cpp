#include "game/restaurant/floor/world_label_pointers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/menu_controller.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/upgrade_controller.h"
#include "game/restaurant/floor/world_label.h"

namespace game {
namespace {

constexpr float kArrowGap = 6.0f;  // reference pixels between the pill and its arrow

bool Open(const engine::GameObject* view) {
    return view && view->activeInHierarchy();
}

}  // namespace

bool WorldLabelPointers::Showing() const {
    const GameManager* manager = gm.Get();
    if (gameState != GameState::GAME_PLAY_STARTED || !manager) return false;
    if ((manager->menuController && Open(manager->menuController->menuUIView)) ||
        (manager->upgradeController && Open(manager->upgradeController->menuUIView))) {
        return false;
    }
    // Off the floor (aboard, diving) the cook is not on the screen, and neither are pointers.
    return CookInView(manager);
}

void WorldLabelPointers::LateUpdate() {
    targets_.assign(pointers.size(), {});
    std::vector<WorldLabel*>& away = away_;
    away.clear();
    const engine::Camera* camera = engine::Camera::Main();
    if (camera && Showing()) {
        for (WorldLabel* label : WorldLabel::Enabled()) {
            if (label->pointWhenAway && label->Placed() && label->Away()) away.push_back(label);
        }
        const engine::Vec3 cook = gm->restaurantPlayer->transform().position();
        // Nearest first, ties in the labels' order. A handful of labels: an insertion sort,
        // which (unlike std::stable_sort) needs no buffer.
        for (std::size_t i = 1; i < away.size(); ++i) {
            WorldLabel* label = away[i];
            const float d = glm::distance(label->Anchor(), cook);
            std::size_t j = i;
            for (; j > 0 && d < glm::distance(away[j - 1]->Anchor(), cook); --j) {
                away[j] = away[j - 1];
            }
            away[j] = label;
        }
    }

    const engine::Rect safe = WorldLabel::SafeArea();
    const engine::Vec2 centre = safe.center();
    std::vector<engine::Rect>& taken = taken_;
    taken.clear();
    std::size_t next = 0;
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        const Pointer& p = pointers[i];
        if (!p.root) continue;
        WorldLabel* label = nullptr;
        engine::Vec2 u{0.0f, 1.0f};  // towards the target, on the screen (y down)
        engine::Rect pill;
        while (!label && next < away.size()) {
            WorldLabel* candidate = away[next++];
            const engine::Vec3 s = camera->WorldToScreenPoint(candidate->Anchor());
            engine::Vec2 d = engine::Vec2{s.x, s.y} - centre;
            if (s.z < 0.0f) d = -d;  // behind the camera the projection mirrors
            if (glm::length(d) < 1e-3f) continue;
            u = glm::normalize(d);
            if (p.caption) {
                candidate->Caption(caption_);
                if (caption_ != p.caption->text()) p.caption->SetText(caption_);
            }
            // The pill's centre on the ray from the middle of the safe area, as far out as
            // the pill and its arrow (turned any way) fit.
            const engine::Vec2 size = p.root->rect().size();
            engine::Rect arrowRect;
            if (p.arrow) arrowRect = p.arrow->rect();
            const float arrow = p.arrow ? std::max(arrowRect.width, arrowRect.height) : 0.0f;
            // Beyond the pill's edge: the gap, half the arrow to its centre, and half its
            // diagonal round that.
            const engine::Vec2 reach = safe.size() * 0.5f - size * 0.5f -
                                       engine::Vec2{kArrowGap + arrow * 0.5f + arrow * 0.71f};
            const float t = std::min(std::abs(u.x) > 1e-4f ? reach.x / std::abs(u.x) : 1e9f,
                                     std::abs(u.y) > 1e-4f ? reach.y / std::abs(u.y) : 1e9f);
            const engine::Vec2 at = centre + u * std::max(t, 0.0f);
            pill = engine::Rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
            // Two targets in about the same direction share the first one's pointer.
            if (std::any_of(taken.begin(), taken.end(),
                            [&](const engine::Rect& r) { return r.Overlaps(pill); })) {
                continue;
            }
            label = candidate;
        }
        p.root->gameObject().SetActive(label != nullptr);
        if (!label) continue;
        targets_[i] = label;
        taken.push_back(pill);
        p.root->SetScreenPosition(pill.center());
        if (p.arrow) {
            // From the pill's centre to its edge along the ray, then half the arrow further.
            const engine::Vec2 half = pill.size() * 0.5f;
            const float edge = std::min(std::abs(u.x) > 1e-4f ? half.x / std::abs(u.x) : 1e9f,
                                        std::abs(u.y) > 1e-4f ? half.y / std::abs(u.y) : 1e9f);
            const float out = edge + kArrowGap + p.arrow->rect().height * 0.5f;
            p.arrow->SetAnchoredPosition(engine::Vec2{u.x, -u.y} * out);
            // The arrow points up as built; the element's own y is up, the screen's down.
            const float degrees = glm::degrees(std::atan2(-u.x, -u.y));
            p.arrow->transform().SetLocalEulerAngles(engine::Vec3{0.0f, 0.0f, degrees});
        }
    }
}

}  // namespace game
