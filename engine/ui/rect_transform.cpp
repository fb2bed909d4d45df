/*
 * Works out where interface elements lie and maps between their own space, the root canvas plane
 * and the screen. Placement climbs the parents to the topmost canvas, then composes one matrix per
 * element on the way back down. The screen queries go through that result, forwards to get corners
 * and positions, or through its inverse to bring a screen point into an element. Placements are
 * computed anew on each call, while the sibling Graphic and CanvasGroup lookups are kept until the
 * component list changes.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// The third coordinate of 1 makes the matrix's translation count.
Vec2 Apply(const glm::mat3& m, const Vec2& p) {
    return Vec2{m * Vec3{p, 1.0f}};
}

}  // namespace

// localToCanvas stays the identity, so the canvas plane has its origin at the root's pivot. With a
// pivot of 0.5 and a 1080 x 1920 frame the rectangle starts at (-540, -960).
UiPlacement RectTransform::PlaceRoot(const RectTransform& rt, Canvas& canvas) {
    const Vec2 size = canvas.renderMode == CanvasMode::kScreen
                          ? Vec2{kReferenceWidth, kReferenceHeight}
                          : rt.sizeDelta();
    UiPlacement p;
    p.localRect = {-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
    p.root = &canvas;
    return p;
}

namespace {

// Where the anchors put the pivot, before the anchored position, in the parent's space.
Vec2 AnchorReference(const Rect& parentRect, const RectTransform& child) {
    const Vec2 aMin = parentRect.min() + parentRect.size() * child.anchorMin();
    const Vec2 aMax = parentRect.min() + parentRect.size() * child.anchorMax();
    // The pivot picks the point between the two anchors. In a parent running from -540 to 540,
    // anchors 0 and 1 with pivot 0.5 give -540 + 1080 * 0.5 = 0.
    return aMin + (aMax - aMin) * child.pivot();
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    return Vec2{transform().localPosition()};
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    const Vec3& now = transform().localPosition();
    // Where it is already (to the bit): the transform is not marked as moved.
    if (std::bit_cast<std::uint32_t>(now.x) == std::bit_cast<std::uint32_t>(p.x) &&
        std::bit_cast<std::uint32_t>(now.y) == std::bit_cast<std::uint32_t>(p.y)) {
        return;
    }
    // Depth is kept, since the anchored position covers x and y only.
    transform().SetLocalPosition({p.x, p.y, now.z});
}

// Equal anchors span nothing, so the size delta is the whole size. The pivot takes the anchor's
// value as well: anchor (1, 1) with position (-10, -10) sets the element's top-right corner 10
// pixels in from the parent's.
void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(const Vec4& margins) {
    SetAnchors(Vec2{0.0f}, Vec2{1.0f});
    SetPivot(Vec2{0.5f});
    // margins: left, bottom, right, top
    SetSizeDelta({-(margins.x + margins.z), -(margins.y + margins.w)});
    // Uneven margins shift the centre by half their difference. In a parent 100 wide, left 10 and
    // right 30 give a size delta of -40 and a position of -10, so the element runs from -40 to 20
    // inside -50 to 50.
    SetAnchoredPosition({(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f});
}

UiPlacement RectTransform::PlaceChild(const UiPlacement& parent, const RectTransform& child) {
    const Rect& pr = parent.localRect;
    const Vec2 span = pr.size() * (child.anchorMax() - child.anchorMin());
    const Vec2 size = span + child.sizeDelta();
    const Vec2 at = AnchorReference(pr, child) + child.anchoredPosition();

    const Transform& t = child.transform();
    const glm::mat3 rot = glm::mat3_cast(t.localRotation());
    const Vec3& s = t.localScale();
    glm::mat3 local{1.0f};
    // The columns are the element's scaled and rotated axes with their depth dropped, so a turn of
    // 60 degrees about y shows the element at half its width.
    local[0] = Vec3{rot[0].x * s.x, rot[0].y * s.x, 0.0f};
    local[1] = Vec3{rot[1].x * s.y, rot[1].y * s.y, 0.0f};
    local[2] = Vec3{at, 1.0f};

    UiPlacement p;
    p.localRect = {-child.pivot().x * size.x, -child.pivot().y * size.y, size.x, size.y};
    // The order matters: a point goes through the element's own matrix into the parent's space
    // first, then on to the canvas.
    p.localToCanvas = parent.localToCanvas * local;
    p.root = parent.root;
    return p;
}

UiPlacement RectTransform::Placement() const {
    // Placed from the topmost canvas down: the parent's placement first, up the chain of rect
    // transforms (walked by recursion, so a lookup allocates nothing).
    const Transform* parent = transform().parent();
    // A parent without a RectTransform ends the climb, and only a Canvas on this very object can
    // then act as the root.
    if (const RectTransform* up = parent ? Of(parent->gameObject()) : nullptr) {
        const UiPlacement p = up->Placement();
        // A canvas nested under another is laid out as an ordinary child, because its own Canvas
        // is looked at only when nothing above has a root.
        if (p.root) return PlaceChild(p, *this);
    }
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) return PlaceRoot(*this, *canvas);
    return {};
}

Rect RectTransform::rect() const {
    return Placement().localRect;
}

Canvas* RectTransform::rootCanvas() const {
    return Placement().root;
}

namespace {

// Without a root all four corners are zero, so the screen rectangle built from them is empty and
// at the origin.
std::array<Vec2, 4> CornersOf(const UiPlacement& p) {
    if (!p.root) return {};
    const Rect& r = p.localRect;
    const CanvasProjection projection(*p.root);
    const std::array<Vec2, 4> local{Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
                                    Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y}};
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = Vec2{projection.ToScreen(Apply(p.localToCanvas, local[i]))};
    }
    return out;
}

}  // namespace

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    return CornersOf(Placement());
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(Placement());
}

Rect RectTransform::ScreenRectOf(const UiPlacement& placement) {
    const auto corners = CornersOf(placement);
    Vec2 mn = corners[0], mx = corners[0];
    // A turned element gets the upright box around it: a square of side 100 turned by 45 degrees
    // reports about 141 each way.
    for (const Vec2& c : corners) {
        mn = glm::min(mn, c);
        mx = glm::max(mx, c);
    }
    return Rect::FromMinMax(mn, mx);
}

Vec2 RectTransform::ScreenPosition() const {
    const UiPlacement p = Placement();
    if (!p.root) return Vec2{0.0f};
    // The pivot is the origin of local space, hence the zero point.
    return Vec2{p.root->CanvasToScreen(Apply(p.localToCanvas, Vec2{0.0f}))};
}

bool RectTransform::AnchoredPositionAt(const Vec2& screenPoint, Vec2& anchored) const {
    const Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? Of(parent->gameObject()) : nullptr;
    if (!parentRect) return false;  // a root canvas is placed by its canvas
    const UiPlacement pp = parentRect->Placement();
    Vec2 canvasPoint;
    if (!pp.root || !pp.root->ScreenToCanvas(screenPoint, canvasPoint)) return false;
    const Vec2 inParent = Apply(glm::inverse(pp.localToCanvas), canvasPoint);
    // Undoes the sum in PlaceChild, where the pivot sits at the anchor reference plus the anchored
    // position. The element's own scale and rotation play no part.
    anchored = inParent - AnchorReference(pp.localRect, *this);
    return true;
}

void RectTransform::SetScreenPosition(const Vec2& screenPoint) {
    // If the point cannot be mapped, the element stays where it is.
    if (Vec2 anchored; AnchoredPositionAt(screenPoint, anchored)) SetAnchoredPosition(anchored);
}

bool RectTransform::ScreenToLocalPoint(const Vec2& screenPoint, Vec2& localPoint) const {
    const UiPlacement p = Placement();
    Vec2 canvasPoint;
    if (!p.root || !p.root->ScreenToCanvas(screenPoint, canvasPoint)) return false;
    localPoint = Apply(glm::inverse(p.localToCanvas), canvasPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) const {
    Vec2 local;
    // Tested in the element's own space, so a rotated element is hit by its true shape and not by
    // its bounding box.
    return ScreenToLocalPoint(screenPoint, local) && rect().Contains(local);
}

RectTransform* RectTransform::Of(const GameObject& object) {
    const auto& components = object.components();
    if (!components.empty()) {
        Component* first = components.front().get();
        if (auto* rect = ComponentAs<RectTransform>(first); rect && !first->IsDestroying()) {
            return rect;
        }
    }
    return object.GetComponent<RectTransform>();
}

void RectTransform::FindSiblings() const {
    const auto& components = gameObject().components();
    const std::uint32_t lastSlot = components.empty() ? 0 : components.back()->HandleSlot();
    // Swapping one component for another can leave the count as it was, so the newest handle is
    // compared too, slot and generation together.
    const std::uint32_t lastGeneration =
        components.empty() ? 0 : components.back()->HandleGeneration();
    const Graphic* g = graphic_.Get();
    const CanvasGroup* cg = canvas_group_.Get();
    // Components are only ever appended, so a change shows in the count or the newest one.
    if (components.size() == seen_count_ && lastSlot == seen_last_slot_ &&
        lastGeneration == seen_last_generation_ && !(g && g->IsDestroying()) &&
        !(cg && cg->IsDestroying())) {
        return;
    }
    // What was seen is recorded even if neither lookup finds anything, so an object without these
    // components is not searched again on every call.
    seen_count_ = components.size();
    seen_last_slot_ = lastSlot;
    seen_last_generation_ = lastGeneration;
    graphic_ = gameObject().GetComponent<Graphic>();
    canvas_group_ = gameObject().GetComponent<CanvasGroup>();
}

Graphic* RectTransform::graphic() const {
    FindSiblings();
    return graphic_.Get();
}

CanvasGroup* RectTransform::canvasGroup() const {
    FindSiblings();
    return canvas_group_.Get();
}

RectTransform* CreateUiObject(const std::string& name, Transform* parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

}  // namespace engine
