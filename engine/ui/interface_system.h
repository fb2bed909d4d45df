#pragma once
// The interface service: hit testing, pointer events and the draw list.
//
// Interface (stateless): which element is under a screen point (the top-most active, enabled
// Graphic with raycastTarget whose canvas groups block raycasts), and the draw list.
// InterfaceSystem (the "interface" engine system): each frame, after Update, turns pointer 0 of
// engine::Input into down, drag, up and click events on PointerHandlers, and remembers whether
// the current press began on the interface, so game code can tell interface presses from
// presses in the play area.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class CanvasGroup;
class Component;
class GameObject;

// What the canvas groups above an element (its own included) make of it.
struct UiGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
};

class Interface {
public:
    // The top-most element that takes the pointer at a screen point, or nullptr.
    static Graphic* RaycastAt(const Vec2& screenPoint);
    // Whether an element takes the pointer at its current position.
    static bool IsPointerOverInterface();
    // The component that handles pointer events for a hit element: the nearest PointerHandler
    // on its object or above it, active and enabled; nullptr if none.
    static Component* HandlerFor(const Graphic& hit);
    // Whether pointer events may reach `hit` (every canvas group above it is interactable).
    static bool IsInteractable(const Graphic& hit);
    // Every visible element, in draw order.
    static void BuildDrawList(UiDrawList& out);
    // Every active element of the root canvases of one mode, in draw order, with what its
    // groups say; no layout is worked out, so a look at the whole interface stays cheap.
    static void ForEachElement(CanvasMode mode,
                               const std::function<void(GameObject&, const UiGroupState&)>& visit);
};

// The shown elements of the screen canvases, in draw order (as ForEachElement visits them),
// with what their groups say and where they lie, kept from one refresh to the next: a reader
// that looks at the whole interface every frame reads a flat list. The tree is walked again
// only when it may have changed (an element moved, renamed, reordered or freed, a component the
// list keeps added to one or asked to go, a screen canvas switched on or off or sorted anew), and
// a walk keeps what it knew of each element it meets again in the same place. Which elements show
// is read again only when one was shown, hidden or asked to go; until then a refresh reads the
// canvas groups of the shown ones, and runs down them all only when a group says otherwise. An
// element is placed when its placement is first read after a refresh (read it before the scene
// changes again), and again only when its own values or its parent's placement changed, by the same
// steps a walk takes, so the figures are the walk's to the bit; what no one reads (labels, faded
// panels) is not placed at all.
class ShownElements {
public:
    struct Element {
        GameObject* object;
        const RectTransform* rect;
        UiGroupState group;
        Graphic* graphic;    // its Graphic, if it has one (enabled or not)
        std::uint32_t node;  // the element's number in the tree, the same until the next walk
    };

    // Brings the list up to the interface as it is now.
    void Refresh();
    const std::vector<Element>& elements() const { return shown_; }
    const UiPlacement& placement(const Element& e) const { return Placed(e.node).placement; }
    // How many times the tree was walked: node numbers hold while this stays.
    std::uint64_t walks() const { return walks_; }
    std::size_t nodeCount() const { return nodes_.size(); }
    // The screen's root canvases, in draw order, and the shown elements [first, last) of each.
    const std::vector<Canvas*>& roots() const { return roots_; }
    std::pair<std::size_t, std::size_t> ShownUnder(std::size_t root) const {
        return {root_shown_[root], root_shown_[root + 1]};
    }
    // The map from the canvas plane to an element's own space (the inverse of its placement's).
    const glm::mat3& canvasToLocal(const Element& e) const { return Placed(e.node).canvasToLocal; }

private:
    static constexpr std::uint32_t kNoParent = ~0u;
    struct Node {
        GameObject* object = nullptr;
        // The object's handle: tells it from a later object at the same address.
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        const Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        const CanvasGroup* canvasGroup = nullptr;
        Graphic* graphic = nullptr;
        std::uint32_t parent = kNoParent;
        // This refresh's. With the parent and the group above, what a refresh reads of every
        // shown element, in the node's first cache line.
        UiGroupState group;
        std::uint32_t end = 0;   // one past the last node under this one
        std::uint32_t root = 0;  // into roots_
        UiPlacement placement;
        glm::mat3 canvasToLocal{1.0f};
        // What the placement was worked out from: the pose, the rect's values and the
        // parent's placement (by its number, which changes each time it is placed again).
        std::uint64_t pose = ~0ull;
        std::uint64_t values = ~0ull;
        std::uint64_t parentPlaced = ~0ull;
        std::uint64_t placed = 0;
        std::uint64_t checked = 0;  // the refresh its placement was last brought up to
    };
    // A root canvas by its handle, which a later canvas at the same address does not share.
    static std::uint64_t HandleOf(const Canvas& canvas);
    void Walk(bool sameComponents);
    // Adds `t`'s element and its subtree; `before` is the same object's node in the last walk
    // (kNoParent: none, or nothing of that walk may be kept).
    void Add(Transform& t, std::uint32_t parent, std::uint32_t root, std::uint32_t before);
    // The node of `go` among the nodes [first, end) of the last walk, siblings from `first`.
    std::uint32_t Before(const GameObject& go, std::uint32_t first, std::uint32_t end) const;
    // Which elements show and their groups, from every node.
    void Gather();
    // The groups of the elements shown already, which stay the ones shown.
    void Follow();
    // Whether a shown element's own canvas group says otherwise than when last read; notes
    // what it says now.
    bool GroupsChanged();
    // The node of a shown element, placed as of this refresh.
    const Node& Placed(std::uint32_t index) const;

    // What the tree was walked from: the watched layout and components, and the roots.
    std::uint64_t layout_ = ~0ull;
    std::uint64_t components_ = ~0ull;
    std::uint64_t shown_version_ = ~0ull;
    std::vector<Canvas*> roots_;
    std::vector<std::uint64_t> root_handles_;
    std::vector<Canvas*> now_roots_;   // this refresh's, to compare
    mutable std::vector<Node> nodes_;  // placed as they are read
    std::vector<Node> before_;         // the last walk's, while walking
    std::vector<Element> shown_;
    // The canvas groups on shown elements, as they were last read (gathered with them).
    struct GroupRead {
        std::uint32_t alpha;  // its bits
        bool interactable;
        bool blocks;
        bool operator==(const GroupRead&) const = default;
    };
    static GroupRead Read(const CanvasGroup& group);
    std::vector<const CanvasGroup*> grouped_;
    std::vector<GroupRead> groups_;
    std::vector<std::size_t> root_shown_;  // roots_.size() + 1 bounds into shown_
    std::uint64_t walks_ = 0;
    mutable std::uint64_t placements_ = 0;
    std::uint64_t refreshes_ = 0;
};

// The elements that take the pointer at one moment, top-most first: answers RaycastAt for many
// points with one walk of the interface, as long as nothing changes in between. A canvas is
// walked the first time a point gets that far down; given the screen's shown elements, up to
// date, the screen canvases are read from them instead, and the world canvases (all drawn under
// the screen's) are put in order only when a point gets past the screen's.
class InterfaceHits {
public:
    void Capture(const ShownElements* screen = nullptr);
    Graphic* At(const Vec2& screenPoint);

private:
    void CaptureNextRoot();
    void CaptureShown(std::size_t index, std::size_t shownRoot);
    // Appends the world canvases, top-most first.
    void AddWorldRoots();

    struct Target {
        Graphic* graphic;
        glm::mat3 canvasToLocal;
        Rect localRect;
        std::size_t root;  // index into roots_
    };
    std::vector<Canvas*> roots_;   // top-most first
    std::vector<Target> targets_;  // of roots_[0, captured_), in order
    std::size_t captured_ = 0;
    const ShownElements* screen_ = nullptr;
    bool world_pending_ = false;     // roots_ holds the screen's alone so far
    std::vector<Canvas*> in_order_;  // every root, for AddWorldRoots
};

class InterfaceSystem final : public EngineSystem {
public:
    static constexpr const char* kName = "interface";
    const char* Name() const override { return kName; }
    void Update(float deltaTime) override;
    void SceneUnloaded() override;

    // The element the last press began on (nullptr when it began in the play area).
    Graphic* pressedElement() const { return pressed_element_.Get(); }
    // Whether the last press (the one under way, or the one just ended) began on the
    // interface. Right on the frame of a press, before this system has run, it asks
    // Interface::IsPointerOverInterface.
    bool pressStartedOnInterface() const;

private:
    void Down(const Vec2& position);
    void Drag(const Vec2& position);
    void Up(const Vec2& position);

    Ref<Graphic> pressed_element_;
    Ref<Component> pressed_handler_;
    bool press_on_interface_ = false;
    bool pressing_ = false;
    std::uint64_t processed_frame_ = ~0ull;
    Vec2 press_position_{0.0f};
    Vec2 last_position_{0.0f};
};

}  // namespace engine
