#include "game/restaurant/floor/world_label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/restaurant/floor/game_manager.h"
#include "game/restaurant/floor/restaurant_player.h"
#include "game/restaurant/floor/start_camera_shot.h"

namespace game {
namespace {

constexpr float kCookHeight = 2.0f;  // metres, the hat included
constexpr float kFadePerSecond = 6.0f;
// A label keeps to the side of the cook it took unless another is much shorter a step.
constexpr float kKeepSide = 1.5f;

std::vector<WorldLabel*>& Registry() {
    static std::vector<WorldLabel*> labels;
    return labels;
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

engine::Rect Moved(engine::Rect r, const engine::Vec2& by) {
    r.x += by.x;
    r.y += by.y;
    return r;
}

engine::Rect Padded(const engine::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Inside(const engine::Rect& r, const engine::Rect& area) {
    constexpr float kSlack = 0.01f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack &&
           r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

}  // namespace

bool CookInView(const GameManager* manager) {
    if (!manager || !manager->restaurantPlayer) return false;
    const RestaurantPlayer& cook = *manager->restaurantPlayer;
    if (!cook.gameObject().activeInHierarchy()) return false;
    const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
    return WorldLabel::FigureOnScreen(cook.transform().position(), kCookHeight).Overlaps(screen);
}

const std::vector<WorldLabel*>& WorldLabel::Enabled() {
    return Registry();
}

engine::Rect WorldLabel::SafeArea() {
    return {kSideMargin, kTopMargin, engine::kReferenceWidth - 2.0f * kSideMargin,
            engine::kReferenceHeight - kTopMargin - kBottomMargin};
}

void WorldLabel::Awake() {
    ZorvikBehaviour::Awake();
    rest_ = transform().localPosition();
    rest_scale_ = transform().localScale();
}

void WorldLabel::Start() {
    ZorvikBehaviour::Start();
    startShot_ = engine::GameObject::FindObjectOfType<StartCameraShot>();
}

void WorldLabel::OnEnable() {
    ZorvikBehaviour::OnEnable();
    laidOutFromKept_ = false;
    Registry().push_back(this);
}

void WorldLabel::OnDisable() {
    ZorvikBehaviour::OnDisable();
    placed_ = false;
    away_ = false;
    laidOutFromKept_ = false;
    std::erase(Registry(), this);
}

engine::Rect WorldLabel::FigureOnScreen(const engine::Vec3& feet, float height) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {};
    // Every label of a frame and the pointers ask for the cook's: the last answer stands while
    // the figure and the camera's matrices, all a projection reads, are the same to the bit.
    struct Figure {
        engine::Mat4 view{0.0f};
        engine::Mat4 projection{0.0f};
        engine::Vec3 feet{0.0f};
        float height = -1.0f;
        engine::Rect rect;
    };
    static Figure last;
    const engine::Mat4 view = camera->ViewMatrix();
    const engine::Mat4 projection = camera->ProjectionMatrix();
    if (SameBits(feet, last.feet) && SameBits(height, last.height) && SameBits(view, last.view) &&
        SameBits(projection, last.projection)) {
        return last.rect;
    }
    const engine::Vec2 bottom = Screen(*camera, feet);
    const engine::Vec2 top = Screen(*camera, feet + engine::Vec3{0.0f, height, 0.0f});
    const float tall = std::abs(bottom.y - top.y);
    const float half = tall * 0.25f;  // a figure about half as wide as it is tall
    last = {
        view, projection, feet, height,
        engine::Rect::FromMinMax({std::min(bottom.x, top.x) - half, std::min(bottom.y, top.y)},
                                 {std::max(bottom.x, top.x) + half, std::max(bottom.y, top.y)})};
    return last.rect;
}

bool WorldLabel::CookFeet(engine::Vec3& out) const {
    const GameManager* manager = gm.Get();
    if (!manager || !manager->restaurantPlayer) return false;
    if (!manager->restaurantPlayer->gameObject().activeInHierarchy()) return false;
    out = manager->restaurantPlayer->transform().position();
    return true;
}

bool WorldLabel::CookOnScreen(engine::Rect& out) const {
    engine::Vec3 feet;
    if (!CookFeet(feet)) return false;
    out = FigureOnScreen(feet, kCookHeight);
    return true;
}

engine::Vec3 WorldLabel::Anchor() const {
    const engine::Transform* parent = transform().parent();
    return parent ? parent->TransformPoint(rest_) : rest_;
}

void WorldLabel::Caption(std::string& out) const {
    out.clear();
    gameObject().ForEachComponentInChildren<engine::Text>([&out](const engine::Text& text) {
        if (text.text().empty()) return;
        if (!out.empty()) out += ' ';
        out += text.text();
    });
}

void WorldLabel::Slide(const engine::Vec2& offset) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // Screen pixels per metre along the label's right and up, solved for the shift.
    const engine::Vec3 at = transform().position();
    const engine::Vec2 origin = Screen(*camera, at);
    const engine::Vec2 r = Screen(*camera, at + transform().right()) - origin;
    const engine::Vec2 u = Screen(*camera, at + transform().up()) - origin;
    const float det = r.x * u.y - r.y * u.x;
    if (std::abs(det) <= 1e-4f) return;
    const float a = (offset.x * u.y - offset.y * u.x) / det;
    const float b = (r.x * offset.y - r.y * offset.x) / det;
    transform().SetPosition(at + transform().right() * a + transform().up() * b);
}

std::size_t WorldLabel::GatherObstacles(const engine::Rect* cook,
                                        std::vector<Obstacle>& around) const {
    // The cook first, then the labels laid out before this one this frame (each keeps its
    // place, the later one steps aside).
    around.clear();
    if (cook) around.push_back({Padded(*cook, kCookGap), nullptr});
    const std::size_t cookCount = around.size();
    const std::uint64_t frame = engine::Time::FrameCount();
    for (const WorldLabel* other : Registry()) {
        if (other == this || other->laidOut_ != frame || other->away_) continue;
        around.push_back({Padded(other->shown_, kLabelGap), other});
    }
    return cookCount;
}

bool WorldLabel::Wanted(const engine::Rect& shown, const std::vector<Obstacle>& around,
                        std::size_t cookCount, engine::Vec2& offset) {
    const engine::Rect safe = SafeArea();
    offset = {Into(shown.x, shown.x + shown.width, safe.x, safe.x + safe.width),
              Into(shown.y, shown.y + shown.height, safe.y, safe.y + safe.height)};
    const engine::Rect clamped = Moved(shown, offset);
    const auto clearOf = [&around](const engine::Rect& r, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (r.Overlaps(around[i].rect)) return false;
        }
        return true;
    };
    if (clearOf(clamped, around.size())) {
        side_ = -1;
        return true;
    }
    // The shortest step that clears them all and stays in the safe area: above, below, to the
    // left or to the right of one of them. With no such room, clearing the cook comes first.
    for (const std::size_t count : {around.size(), cookCount}) {
        if (count == 0) break;
        if (count < around.size() && clearOf(clamped, count))
            return true;  // only labels in the way
        int best = -1;
        float bestLength = 0.0f;
        engine::Vec2 bestStep{0.0f};
        engine::Vec2 kept{0.0f};
        bool keptFits = false;
        const WorldLabel* keptOwner = sideOf_;
        const WorldLabel* bestOwner = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Rect& o = around[i].rect;
            const std::array<engine::Vec2, 4> steps{
                engine::Vec2{0.0f, o.y - (clamped.y + clamped.height)},
                engine::Vec2{0.0f, o.y + o.height - clamped.y},
                engine::Vec2{o.x - (clamped.x + clamped.width), 0.0f},
                engine::Vec2{o.x + o.width - clamped.x, 0.0f}};
            for (int side = 0; side < 4; ++side) {
                const engine::Vec2 step = steps[static_cast<std::size_t>(side)];
                const engine::Rect moved = Moved(clamped, step);
                if (!Inside(moved, safe) || !clearOf(moved, count)) continue;
                const float length = std::abs(step.x) + std::abs(step.y);
                if (side == side_ && around[i].owner == sideOf_) {
                    kept = step;
                    keptFits = true;
                }
                if (best < 0 || length < bestLength) {
                    best = side;
                    bestLength = length;
                    bestStep = step;
                    bestOwner = around[i].owner;
                }
            }
        }
        if (best < 0) {
            if (count == cookCount) break;
            continue;
        }
        sideOf_ = bestOwner;
        // The side it took last, unless another is much shorter a step.
        if (keptFits && std::abs(kept.x) + std::abs(kept.y) <= bestLength * kKeepSide) {
            best = side_;
            bestStep = kept;
            sideOf_ = keptOwner;
        }
        side_ = best;
        offset += bestStep;
        return true;
    }
    // No room to clear the cook.
    return false;
}

bool WorldLabel::LayoutInputs::Same(const LayoutInputs& o) const {
    // Figures by their bits: equal bits work out the same layout.
    return camera == o.camera && SameBits(view, o.view) && SameBits(projection, o.projection) &&
           transformVersion == o.transformVersion && rectValues == o.rectValues &&
           titleShot == o.titleShot && cookShown == o.cookShown && SameBits(cookAt, o.cookAt) &&
           side == o.side && sideOf == o.sideOf;
}

bool WorldLabel::SameObstacles(const std::vector<Obstacle>& a, const std::vector<Obstacle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].owner != b[i].owner || !SameBits(a[i].rect, b[i].rect)) return false;
    }
    return true;
}

void WorldLabel::LayOut(const engine::Camera& camera, const engine::RectTransform& rect,
                        const engine::Rect* cook, const std::vector<Obstacle>& around,
                        std::size_t cookCount) {
    transform().SetLocalPosition(rest_);
    transform().SetLocalScale(rest_scale_);

    // The same size on the screen at any distance. What lies above it still scales it (a
    // site that pops up brings its label up with it).
    // A label too far off to grow to a readable size (the floor seen from the sea) is away.
    const engine::Vec3 at = transform().position();
    const engine::Vec3 atOnScreen = camera.WorldToScreenPoint(at);
    const bool inFront = atOnScreen.z > 0.0f;
    // So is one whose site has not popped up yet: it has no size to lay out.
    const engine::Transform* parent = transform().parent();
    // And the title shot keeps the floor clear of labels.
    bool tooFar =
        (parent && parent->lossyScale().x < 1e-3f) || (startShot_ && startShot_->Showing());
    if (!tooFar && inFront && rest_scale_.x > 0.0f) {
        const float perMetre = glm::length(Screen(camera, at + transform().right()) -
                                           engine::Vec2{atOnScreen.x, atOnScreen.y});
        if (perMetre > 0.0f) {
            const float growth = kScreenScale / (perMetre * rest_scale_.x);
            tooFar = growth > kMaxGrowth;
            transform().SetLocalScale(rest_scale_ * std::clamp(growth, kMinGrowth, kMaxGrowth));
        }
    }
    tooFar_ = tooFar;

    const engine::Rect screen{0.0f, 0.0f, engine::kReferenceWidth, engine::kReferenceHeight};
    away_ = !inFront || tooFar;
    if (!away_) {
        shown_ = rect.ScreenRect();
        away_ = !shown_.Overlaps(screen);
    }
    bool clear = true;
    if (!away_) {
        // Into the safe area and clear of the cook. The shift is solved in the label's plane
        // for a straight projection; a second and third pass take up the perspective's share.
        // Where it is shown is kept for the labels laid out after it.
        for (int pass = 0; pass < 3; ++pass) {
            if (pass > 0) shown_ = rect.ScreenRect();
            engine::Vec2 offset{0.0f};
            clear = Wanted(shown_, around, cookCount, offset);
            if (std::abs(offset.x) + std::abs(offset.y) < 0.05f) break;
            Slide(offset);
            if (pass == 2) shown_ = rect.ScreenRect();
        }
    } else {
        side_ = -1;
    }
    // See-through over the cook only when there was no room to step aside.
    covering_ = !clear && cook && shown_.Overlaps(*cook);
}

void WorldLabel::LateUpdate() {
    placed_ = true;
    const engine::Camera* camera = engine::Camera::Main();
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!camera || !rect) {
        transform().SetLocalPosition(rest_);
        transform().SetLocalScale(rest_scale_);
        laidOutFromKept_ = false;
        return;
    }

    LayoutInputs inputs;
    inputs.cookShown = CookFeet(inputs.cookAt);
    inputs.camera = camera;
    inputs.view = camera->ViewMatrix();
    inputs.projection = camera->ProjectionMatrix();
    inputs.transformVersion = transform().version();
    inputs.rectValues = rect->valuesVersion();
    inputs.titleShot = startShot_ && startShot_->Showing();
    inputs.side = side_;
    inputs.sideOf = sideOf_;
    // The labels laid out before it this frame, as they stand (the cook's place is among the
    // inputs, so its rectangle is worked out only for a layout).
    static std::vector<Obstacle> around;  // room kept from frame to frame
    GatherObstacles(nullptr, around);
    if (!laidOutFromKept_ || !inputs.Same(laidOutFrom_) || !SameObstacles(around, laidOutAround_)) {
        laidOutAround_ = around;
        engine::Rect cook;
        if (inputs.cookShown) cook = FigureOnScreen(inputs.cookAt, kCookHeight);
        const std::size_t cookCount = GatherObstacles(inputs.cookShown ? &cook : nullptr, around);
        LayOut(*camera, *rect, inputs.cookShown ? &cook : nullptr, around, cookCount);
        inputs.transformVersion = transform().version();
        laidOutFrom_ = inputs;
        laidOutFromKept_ = true;
    }
    laidOut_ = engine::Time::FrameCount();

    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
    if (tooFar_) {
        group->SetAlpha(0.0f);
        return;
    }
    const float target = covering_ ? kCoveringAlpha : 1.0f;
    const float step = kFadePerSecond * engine::Time::UnscaledDeltaTime();
    group->SetAlpha(group->alpha() + std::clamp(target - group->alpha(), -step, step));
}

}  // namespace game
