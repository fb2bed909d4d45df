#pragma once
// RectTransform: the layout of an interface element inside its parent's rectangle.
//
// Units are reference pixels. The element's local space has y up and its origin at its pivot.
// The anchors (0..1 of the parent's rectangle) mark a reference region in the parent; the
// element's size is that region's size plus sizeDelta, and its pivot sits at the region's
// point at `pivot`, moved by the anchored position. The anchored position IS the object's local
// position (x, y), so tweens of the local position move the element in pixels (+y up). Scale
// and rotation come from the object's Transform (its local scale x, y and the rotation's effect
// on the xy plane).
//
// Screen results are in the reference frame (1080 x 1920, origin top-left, y down), the frame
// of pointer input and of Camera::WorldToScreenPoint.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;

// Where an element lies: its rectangle in its own space and the map from its own space to its
// root canvas plane (a 2D affine map in homogeneous form).
struct UiPlacement {
    Rect localRect;
    glm::mat3 localToCanvas{1.0f};
    Canvas* root = nullptr;  // nullptr: not under a canvas, nothing is shown
};

class RectTransform : public Component {
public:
    // Readers keep trees of interface elements (the screen's shown elements).
    static constexpr bool kWatchedLayout = true;
    static constexpr bool kKeptByWatchers = true;

    const Vec2& anchorMin() const { return anchor_min_; }
    const Vec2& anchorMax() const { return anchor_max_; }
    const Vec2& pivot() const { return pivot_; }
    const Vec2& sizeDelta() const { return size_delta_; }
    // Setting a value to what it is already changes nothing: layouts that set theirs every
    // frame (a pill fitted to its label) do not send the kept placements back to work.
    void SetAnchorMin(const Vec2& a) { Set(anchor_min_, a); }
    void SetAnchorMax(const Vec2& a) { Set(anchor_max_, a); }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        Set(anchor_min_, min);
        Set(anchor_max_, max);
    }
    void SetPivot(const Vec2& p) { Set(pivot_, p); }
    void SetSizeDelta(const Vec2& s) { Set(size_delta_, s); }
    // Grows with every change of the anchors, pivot or size delta (the rest of the layout is
    // the Transform's), so a placement kept from before knows when it is out of date.
    std::uint64_t valuesVersion() const { return values_version_; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& p);

    // Conveniences: anchors and pivot at one point of the parent (0..1), at `position` from it,
    // `size` big; or stretched over the parent with margins (left, bottom, right, top).
    void Place(const Vec2& anchor, const Vec2& position, const Vec2& size);
    void Stretch(const Vec4& margins = Vec4{0.0f});

    // The element's rectangle in its own space (y up, origin at the pivot).
    Rect rect() const;
    UiPlacement Placement() const;
    // Corners on the screen: top-left, top-right, bottom-right, bottom-left of the element.
    std::array<Vec2, 4> ScreenCorners() const;
    // The screen rectangle that holds the corners (top-left origin, y down).
    Rect ScreenRect() const;
    // The same for an element at `placement`, worked out already.
    static Rect ScreenRectOf(const UiPlacement& placement);
    // Where the pivot is on the screen; setting it moves the element there.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(const Vec2& screenPoint);
    // The anchored position that puts the pivot at a screen point; false where the element
    // has no parent element under a canvas or the point maps to none. Elements of one parent
    // with the same anchors and pivot share it, so one answer serves them all.
    bool AnchoredPositionAt(const Vec2& screenPoint, Vec2& anchored) const;
    // The point of the element's own space under a screen point; false if there is none.
    bool ScreenToLocalPoint(const Vec2& screenPoint, Vec2& localPoint) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const;
    // The root canvas above this element (including its own object), or nullptr.
    Canvas* rootCanvas() const;

    // The placement of a root canvas's own rectangle: a screen canvas spans the reference
    // frame whatever its size delta; a world canvas is its size delta.
    static UiPlacement PlaceRoot(const RectTransform& rootRect, Canvas& canvas);
    // The RectTransform of an object, or nullptr; quick when it is the first component, as
    // CreateUiObject makes it.
    static RectTransform* Of(const GameObject& object);
    // The child placement of `child` inside a parent placed at `parent`.
    static UiPlacement PlaceChild(const UiPlacement& parent, const RectTransform& child);

    // The Graphic and the CanvasGroup on this object, or nullptr. Hit testing asks for them on
    // every element, so they are looked up again only when the object's components change.
    Graphic* graphic() const;
    CanvasGroup* canvasGroup() const;

private:
    // To the bit, so a zero's sign or a NaN set anew still counts as a change.
    void Set(Vec2& value, const Vec2& to) {
        if (std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(to)) return;
        value = to;
        ++values_version_;
    }
    void FindSiblings() const;

    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 size_delta_{100.0f};
    std::uint64_t values_version_ = 0;
    // What the sibling lookup saw: the component count and the newest component's handle.
    mutable std::size_t seen_count_ = 0;
    mutable std::uint32_t seen_last_slot_ = 0;
    mutable std::uint32_t seen_last_generation_ = 0;
    mutable Ref<Graphic> graphic_;
    mutable Ref<CanvasGroup> canvas_group_;
};

// Creates an interface object with a RectTransform under `parent` (a canvas or an element).
RectTransform* CreateUiObject(const std::string& name, Transform* parent);

}  // namespace engine
