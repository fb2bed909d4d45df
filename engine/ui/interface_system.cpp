/*
 * Turns trees of canvas elements into hit answers, a draw list and pointer calls on handlers.
 * Walks start at each root canvas and hand placement and group state from parent to child; forward
 * order paints, backward order finds the top-most hit. ShownElements flattens the screen canvases
 * into a parent-first array and compares version counters to decide how much of it to redo, and
 * InterfaceHits can take its targets from that array instead of walking. Both keep raw pointers,
 * so refresh or capture must come before reading and again after the scene changes.
 * InterfaceSystem raycasts on press and on release, and in between sends everything to the handler
 * found at the press.
 */
#include "engine/ui/interface_system.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// One element met on a walk of a canvas tree.
struct UiNode {
    const RectTransform* rect = nullptr;
    UiPlacement placement;
    UiGroupState group;
};

// The groups' say over an element with the group `g` (or none) under groups that say `outer`.
UiGroupState Within(const UiGroupState& outer, const CanvasGroup* g) {
    // Alphas multiply and the flags can only be switched off on the way down: a group of 0.5
    // inside one of 0.5 gives 0.25, and an interactable group under one that is not stays
    // non-interactable.
    UiGroupState group = outer;
    if (g) {
        group.alpha *= g->alpha();
        group.interactable = group.interactable && g->interactable;
        group.blocks = group.blocks && g->blocksRaycasts;
    }
    return group;
}

UiGroupState Within(const UiGroupState& outer, const RectTransform& rt) {
    return Within(outer, rt.canvasGroup());
}

// Works out the node of `t` under `parent` (or as the root), or returns false for an object
// that is inactive or not an interface element (its subtree is skipped).
bool Enter(Transform& t, const UiNode* parent, Canvas& root, UiNode& node) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.IsDestroying()) return false;
    const RectTransform* rt = RectTransform::Of(go);
    if (!rt) return false;
    node.rect = rt;
    // A child is placed from its parent's finished placement, so a parent has to be entered before
    // its children.
    node.placement = parent ? RectTransform::PlaceChild(parent->placement, *rt)
                            : RectTransform::PlaceRoot(*rt, root);
    node.group = Within(parent ? parent->group : UiGroupState{}, *rt);
    return true;
}

// Applies the same skipping rules as Enter but works out no placement, so it needs neither a
// canvas nor a parent node.
void VisitShown(Transform& t, const UiGroupState& outer,
                const std::function<void(GameObject&, const UiGroupState&)>& visit) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    const RectTransform* rt = RectTransform::Of(go);
    if (!rt) return;
    const UiGroupState group = Within(outer, *rt);
    visit(go, group);
    for (Transform* child : t.children()) VisitShown(*child, group, visit);
}

Graphic* GraphicOf(const UiNode& node) {
    Graphic* g = node.rect->graphic();
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

// Draw order: a node, then its children in order.
template <class Visit>
void WalkForward(Transform& t, const UiNode* parent, Canvas& root, Visit& visit) {
    // Lives in this call's stack frame, and the children get a pointer to it as their parent; a
    // visitor must copy what it wants to keep.
    UiNode node;
    if (!Enter(t, parent, root, node)) return;
    visit(node);
    for (Transform* child : t.children()) WalkForward(*child, &node, root, visit);
}

// Reverse draw order, stopping when `visit` returns true.
template <class Visit>
bool WalkBackward(Transform& t, const UiNode* parent, Canvas& root, Visit& visit) {
    // For a parent P with children A and B, painted P, A, B, this visits B, A, P. The first node
    // accepted is therefore the one painted last, and the rest of the tree is not entered.
    UiNode node;
    if (!Enter(t, parent, root, node)) return false;
    const auto& kids = t.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (WalkBackward(**it, &node, root, visit)) return true;
    }
    return visit(node);
}

// The extra alpha scales only the alpha channel; red, green and blue are not premultiplied.
Color Modulate(const Color& a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// The third coordinate of 1 lets the matrix's translation take effect.
Vec2 Apply(const glm::mat3& m, const Vec2& p) {
    return Vec2{m * Vec3{p, 1.0f}};
}

// Covers the vertices from `first` to the end with a command, growing the last command when it has
// the same texture and ends right at `first`. With a last command of vertices 0 to 5 and six more
// added at 6, its count becomes 12. A text command in between prevents the merge, which keeps the
// paint order. Images without a texture compare equal as null and merge too.
void AddTriangles(UiDrawList& out, const Texture* texture, std::size_t first) {
    const auto count = static_cast<std::uint32_t>(out.vertices.size() - first);
    if (count == 0) return;
    if (!out.commands.empty()) {
        UiDrawCommand& last = out.commands.back();
        if (last.kind == UiDrawCommand::Kind::kTriangles && last.texture == texture &&
            last.firstVertex + last.vertexCount == first) {
            last.vertexCount += count;
            return;
        }
    }
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::kTriangles;
    cmd.texture = texture;
    cmd.firstVertex = static_cast<std::uint32_t>(first);
    cmd.vertexCount = count;
    out.commands.push_back(std::move(cmd));
}

void DrawImage(const Image& image, const UiNode& node, const CanvasProjection& projection,
               std::vector<UiVertex>& scratch, UiDrawList& out) {
    // An image faded to nothing is left out of the drawing only: hit testing does not look at
    // alpha, so it can still take the pointer.
    const Color color = Modulate(image.color(), image.tint(), node.group.alpha);
    if (color.a <= 0.0f) return;
    scratch.clear();
    image.BuildGeometry(node.placement.localRect, scratch);
    const std::size_t first = out.vertices.size();
    for (UiVertex v : scratch) {
        const Vec3 s = projection.ToScreen(Apply(node.placement.localToCanvas, v.position));
        if (s.z < 0.0f) {  // part of a world canvas behind the camera: leave the element out
            // Takes back the vertices of this image already appended, so no command has to account
            // for them and the next image starts where the last command ended.
            out.vertices.resize(first);
            return;
        }
        v.position = Vec2{s};
        v.color = color;
        out.vertices.push_back(v);
    }
    const Sprite* sprite = image.sprite().get();
    AddTriangles(out, sprite ? sprite->texture.get() : nullptr, first);
}

void DrawText(const Text& text, const UiNode& node, const CanvasProjection& projection,
              std::vector<UiDrawCommand>& out) {
    const Color color = Modulate(text.color(), text.tint(), node.group.alpha);
    if (color.a <= 0.0f || text.text().empty()) return;
    const Rect& r = node.placement.localRect;
    const std::array<Vec2, 4> local{r.min(), Vec2{r.x + r.width, r.y}, r.max(),
                                    Vec2{r.x, r.y + r.height}};
    // The text box is the upright bounding box of the four projected corners. The first corner
    // replaces the zero start values, which would otherwise stretch the box to the screen's
    // origin.
    Vec2 mn{0.0f}, mx{0.0f};
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vec3 s = projection.ToScreen(Apply(node.placement.localToCanvas, local[i]));
        if (s.z < 0.0f) return;
        mn = i == 0 ? Vec2{s} : glm::min(mn, Vec2{s});
        mx = i == 0 ? Vec2{s} : glm::max(mx, Vec2{s});
    }
    // Font size follows the element's scale on screen (height of its box over its own).
    const float scale = r.height > 0.0f ? (mx.y - mn.y) / r.height : 1.0f;
    UiDrawCommand cmd;
    cmd.kind = UiDrawCommand::Kind::kText;
    cmd.text = text.text();
    cmd.box = Rect::FromMinMax(mn, mx);
    // A box 50 high that spans 100 on screen gives a scale of 2, so a font size of 20 becomes 40.
    // A box without height keeps a scale of 1, which avoids dividing by zero.
    cmd.fontSize = text.fontSize * scale;
    cmd.color = color;
    cmd.alignment = text.alignment;
    cmd.bold = text.bold;
    cmd.wrap = text.wrap;
    if (text.outline.a > 0.0f) {
        // A label fading out takes its outline with it.
        cmd.outline = Modulate(text.outline, text.tint(), node.group.alpha * text.alpha());
        // Derived from the scaled font size, so it has to follow the assignment of cmd.fontSize.
        cmd.outlineWidth = Text::OutlineWidth(cmd.fontSize);
    }
    out.push_back(std::move(cmd));
}

PointerHandler* AsHandler(Component* c) {
    return ComponentAs<PointerHandler>(c);
}

// The element's graphic when it takes the pointer wherever it is pressed.
Graphic* PointerTarget(const UiGroupState& group, Graphic* g) {
    // Only `blocks` counts here, not `interactable`: an element in a non-interactable group still
    // stops the pointer from reaching what lies beneath, and IsInteractable later withholds the
    // events.
    if (!group.blocks || !g || !g->isActiveAndEnabled()) return nullptr;
    return g->raycastTarget ? g : nullptr;
}

Graphic* PointerTarget(const UiNode& node) {
    return PointerTarget(node.group, node.rect->graphic());
}

bool Contains(const UiNode& node, const Vec2& canvasPoint) {
    // Taking the point into the element's own space lets a plain rectangle test serve rotated and
    // scaled elements too.
    const Vec2 local = Apply(glm::inverse(node.placement.localToCanvas), canvasPoint);
    return node.placement.localRect.Contains(local);
}

}  // namespace

Graphic* Interface::RaycastAt(const Vec2& screenPoint) {
    static std::vector<Canvas*> roots;  // nothing below calls out, so one list serves
    Canvas::RootsInDrawOrder(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas& root = **it;
        Vec2 canvasPoint;
        // A canvas that gives no point for this screen position is passed over, and the next one
        // beneath it gets its turn.
        if (!root.ScreenToCanvas(screenPoint, canvasPoint)) continue;
        Graphic* hit = nullptr;
        auto test = [&](const UiNode& node) {
            Graphic* g = PointerTarget(node);
            if (!g || !Contains(node, canvasPoint)) return false;
            hit = g;
            return true;
        };
        if (WalkBackward(root.transform(), nullptr, root, test)) return hit;
    }
    return nullptr;
}

// Does the least work the counters allow: a new walk and gather when the layout or roots changed,
// a gather alone when the shown version moved, and otherwise only new group states if a canvas
// group differs.
void ShownElements::Refresh() {
    Canvas::ScreenRootsInDrawOrder(now_roots_);
    bool sameRoots = now_roots_.size() == roots_.size();
    for (std::size_t r = 0; sameRoots && r < now_roots_.size(); ++r) {
        // Compared position by position, so the same canvases in another order also count as a
        // change.
        sameRoots = HandleOf(*now_roots_[r]) == root_handles_[r];
    }
    const std::uint64_t layout = Object::WatchedLayoutVersion();
    const std::uint64_t components = Object::WatchedComponentsVersion();
    const std::uint64_t shownVersion = Object::WatchedShownVersion();
    // The new number makes every node's `checked` out of date, so Placed verifies each node once
    // more when it is next read.
    ++refreshes_;
    if (layout != layout_ || !sameRoots) {
        // Compared before it is overwritten. components_ moves on only together with a walk, so it
        // tells which components the kept node pointers were looked up under.
        const bool sameComponents = components == components_;
        layout_ = layout;
        components_ = components;
        Walk(sameComponents);
        // The complement can't equal shownVersion, which forces the gather below: the elements in
        // shown_ still carry node numbers of the old tree.
        shown_version_ = ~shownVersion;
    }
    if (shownVersion != shown_version_) {
        shown_version_ = shownVersion;
        Gather();
    } else if (GroupsChanged()) {
        Follow();
    }
}

ShownElements::GroupRead ShownElements::Read(const CanvasGroup& group) {
    // Comparing bits makes the test exact and lets a NaN alpha equal itself; compared as floats it
    // would look changed at every refresh.
    return {std::bit_cast<std::uint32_t>(group.alpha()), group.interactable, group.blocksRaycasts};
}

// Runs through to the end even after finding a difference, so that all the stored readings are
// current; stopping early would report the remaining changes again at the next refresh.
bool ShownElements::GroupsChanged() {
    bool changed = false;
    for (std::size_t i = 0; i < grouped_.size(); ++i) {
        const GroupRead now = Read(*grouped_[i]);
        if (!(now == groups_[i])) {
            groups_[i] = now;
            changed = true;
        }
    }
    return changed;
}

// Goes over nodes_ once, parents before children, so a parent's group is already this pass's when
// its children read it.
void ShownElements::Gather() {
    shown_.clear();
    grouped_.clear();
    groups_.clear();
    root_shown_.assign(roots_.size() + 1, 0);
    std::size_t nextRoot = 0;
    for (std::size_t i = 0; i < nodes_.size();) {
        Node& node = nodes_[i];
        if (node.parent == kNoParent) {
            // Fills the lower bound of this root and of any roots before it that have no node.
            // With 4 shown elements under root 0, no node for root 1 and 3 shown under root 2, the
            // bounds become 0, 4, 4, 7. It runs before the active check so that a hidden root gets
            // an empty range as well.
            for (; nextRoot <= node.root; ++nextRoot) root_shown_[nextRoot] = shown_.size();
        }
        GameObject& go = *node.object;
        if (!go.activeInHierarchy() || go.IsDestroying()) {
            // Skips the whole subtree. The group states left in the skipped nodes are old, but
            // nothing reads them until a later gather shows those nodes and writes them anew.
            i = node.end;
            continue;
        }
        node.group = Within(node.parent == kNoParent ? UiGroupState{} : nodes_[node.parent].group,
                            node.canvasGroup);
        if (node.canvasGroup) {
            grouped_.push_back(node.canvasGroup);
            groups_.push_back(Read(*node.canvasGroup));
        }
        shown_.push_back({&go, node.rect, node.group, node.graphic, static_cast<std::uint32_t>(i)});
        ++i;
    }
    // Closes the last range and gives trailing roots without nodes an empty one; ShownUnder reads
    // one bound past the root it is asked for.
    for (; nextRoot <= roots_.size(); ++nextRoot) root_shown_[nextRoot] = shown_.size();
}

void ShownElements::Follow() {
    // A shown element's parent is shown and comes before it.
    for (Element& e : shown_) {
        Node& node = nodes_[e.node];
        // Both written from one value: a write read back at once as a whole would wait on its
        // parts.
        const UiGroupState group =
            Within(node.parent == kNoParent ? UiGroupState{} : nodes_[node.parent].group,
                   node.canvasGroup);
        // The node's copy is what its children further on in this loop read; the element's copy is
        // what callers see.
        node.group = group;
        e.group = group;
    }
}

// The slot takes the high 32 bits and the generation the low ones: slot 3, generation 7 gives
// 0x300000007.
std::uint64_t ShownElements::HandleOf(const Canvas& canvas) {
    return (static_cast<std::uint64_t>(canvas.HandleSlot()) << 32) | canvas.HandleGeneration();
}

void ShownElements::Walk(bool sameComponents) {
    ++walks_;
    roots_.swap(now_roots_);
    root_handles_.clear();
    for (const Canvas* root : roots_) root_handles_.push_back(HandleOf(*root));
    // The last walk's nodes move to before_ so that Add can copy from them while it fills nodes_;
    // the swap must come before nodes_ is cleared.
    before_.swap(nodes_);
    // With components added or gone, the pointers kept may be stale: look everything up.
    if (!sameComponents) before_.clear();
    nodes_.clear();
    const auto beforeEnd = static_cast<std::uint32_t>(before_.size());
    for (std::size_t r = 0; r < roots_.size(); ++r) {
        Transform& t = roots_[r]->transform();
        // Each root is searched for from the start of the old nodes, since the canvases may have
        // been sorted anew. If before_ was emptied, the range is empty and nothing matches.
        Add(t, kNoParent, static_cast<std::uint32_t>(r), Before(t.gameObject(), 0, beforeEnd));
    }
}

std::uint32_t ShownElements::Before(const GameObject& go, std::uint32_t first,
                                    std::uint32_t end) const {
    // Hopping to `end` jumps over a node's descendants, so only siblings are compared. kNoParent
    // doubles as the answer for not found.
    for (std::uint32_t i = first; i < end; i = before_[i].end) {
        // Only the handle is read: the object of a node that did not come back may be gone.
        if (before_[i].slot == go.HandleSlot() && before_[i].generation == go.HandleGeneration()) {
            return i;
        }
    }
    return kNoParent;
}

void ShownElements::Add(Transform& t, std::uint32_t parent, std::uint32_t root,
                        std::uint32_t before) {
    GameObject& go = t.gameObject();
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    if (before != kNoParent) {
        // The same object with the same components: what was known of it holds, its placement
        // too (it is placed again if its parent's placement is not the one it was placed in).
        nodes_.push_back(before_[before]);
    } else {
        const RectTransform* rt = RectTransform::Of(go);
        // Without a RectTransform neither the object nor anything below it is added, the same rule
        // Enter follows.
        if (!rt) return;
        Node& node = nodes_.emplace_back();
        node.object = &go;
        node.transform = &t;
        node.slot = go.HandleSlot();
        node.generation = go.HandleGeneration();
        node.rect = rt;
        node.canvasGroup = rt->canvasGroup();
        node.graphic = rt->graphic();
    }
    // Hidden objects stay in the tree: showing or hiding one is read at each refresh.
    nodes_[index].parent = parent;
    // Goes through the index because the recursive calls below may reallocate nodes_, and a
    // reference taken earlier would dangle.
    nodes_[index].root = root;
    // Children are met in the order they were last time, but for those added, moved or gone.
    std::uint32_t nextBefore = before == kNoParent ? 0 : before + 1;
    // The old children lie between before + 1 and the old node's `end`; an element that is new to
    // the tree gets an empty range, so its whole subtree is looked up afresh.
    const std::uint32_t beforeEnd = before == kNoParent ? 0 : before_[before].end;
    for (Transform* child : t.children()) {
        const std::uint32_t match = Before(child->gameObject(), nextBefore, beforeEnd);
        // The search resumes after the match. If the children were A, B, C and are now C, A, B,
        // then C matches and A and B, now behind the search, are looked up again: that costs time
        // but changes no result.
        if (match != kNoParent) nextBefore = before_[match].end;
        Add(*child, index, root, match);
    }
    // Known only once the subtree has been added; a leaf at index 5 gets 6.
    nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

// Brings the parents up to date first, by recursion, then places this node only if something it
// was placed from has changed. The references stay valid through the recursion because nothing
// here grows nodes_.
const ShownElements::Node& ShownElements::Placed(std::uint32_t index) const {
    Node& node = nodes_[index];
    // Siblings share their ancestors' check: after the first read in a refresh, a node returns at
    // once. refreshes_ is at least 1 after the first Refresh, so a new node's 0 does not pass for
    // checked.
    if (node.checked == refreshes_) return node;
    node.checked = refreshes_;
    // A shown element's parent is shown.
    const Node* parent = node.parent == kNoParent ? nullptr : &Placed(node.parent);
    const std::uint64_t pose = node.transform->ownVersion();
    const std::uint64_t values = node.rect->valuesVersion();
    // Zero stands for having no parent: real placement numbers start at 1, and a node not yet
    // placed holds all ones.
    const std::uint64_t parentPlaced = parent ? parent->placed : 0;
    if (pose == node.pose && values == node.values && parentPlaced == node.parentPlaced) {
        return node;
    }
    node.placement = parent ? RectTransform::PlaceChild(parent->placement, *node.rect)
                            : RectTransform::PlaceRoot(*node.rect, *roots_[node.root]);
    node.canvasToLocal = glm::inverse(node.placement.localToCanvas);
    node.pose = pose;
    node.values = values;
    node.parentPlaced = parentPlaced;
    // The counter is not reset by a walk, so a parent looked up afresh gets a number its kept
    // children have not seen, and they are placed again.
    node.placed = ++placements_;
    return node;
}

// Settles only the order of the roots; targets are collected in At as points need them. `screen`
// is kept by pointer, so it must outlive the calls to At and must not be refreshed between them.
void InterfaceHits::Capture(const ShownElements* screen) {
    if (screen) {
        // Draw order puts every world canvas first, then the screen's in the order the shown
        // elements keep them.
        roots_.assign(screen->roots().rbegin(), screen->roots().rend());
    } else {
        Canvas::RootsInDrawOrder(roots_);
        std::reverse(roots_.begin(), roots_.end());
    }
    world_pending_ = screen != nullptr;
    targets_.clear();
    captured_ = 0;
    screen_ = screen;
}

void InterfaceHits::AddWorldRoots() {
    // Cleared first so that the world canvases are added once per capture. They go at the end,
    // which leaves the root indices in targets_ unchanged.
    world_pending_ = false;
    Canvas::RootsInDrawOrder(in_order_);
    for (auto it = in_order_.rbegin(); it != in_order_.rend(); ++it) {
        if ((*it)->renderMode == CanvasMode::kWorld) roots_.push_back(*it);
    }
}

void InterfaceHits::CaptureShown(std::size_t index, std::size_t shownRoot) {
    const auto [first, last] = screen_->ShownUnder(shownRoot);
    const std::vector<ShownElements::Element>& shown = screen_->elements();
    // Top-most first: the reverse of draw order.
    for (std::size_t i = last; i-- > first;) {
        const ShownElements::Element& e = shown[i];
        if (Graphic* g = PointerTarget(e.group, e.graphic)) {
            // Reading the placement is what makes ShownElements work it out, so elements that
            // don't take the pointer cost no placement here.
            targets_.push_back(
                {g, screen_->canvasToLocal(e), screen_->placement(e).localRect, index});
        }
    }
}

void InterfaceHits::CaptureNextRoot() {
    const std::size_t index = captured_++;
    Canvas& root = *roots_[index];
    // A screen canvas that is not among the shown roots falls through to the ordinary walk below.
    if (screen_ && root.renderMode == CanvasMode::kScreen) {
        const std::vector<Canvas*>& shownRoots = screen_->roots();
        for (std::size_t r = 0; r < shownRoots.size(); ++r) {
            if (shownRoots[r] == &root) return CaptureShown(index, r);
        }
    }
    auto keep = [&](const UiNode& node) {
        if (Graphic* g = PointerTarget(node)) {
            targets_.push_back(
                {g, glm::inverse(node.placement.localToCanvas), node.placement.localRect, index});
        }
        // Returning false keeps the walk going, so all targets of the canvas are collected and not
        // just the top-most one.
        return false;
    };
    WalkBackward(root.transform(), nullptr, root, keep);
}

// The targets of one root lie together in targets_, in root order, so `next` and `end` mark each
// root's stretch as the loop moves down.
Graphic* InterfaceHits::At(const Vec2& screenPoint) {
    std::size_t next = 0;  // the first target of the root at hand
    for (std::size_t root = 0;; ++root) {
        if (root == roots_.size() && world_pending_) AddWorldRoots();
        // The size is checked again because AddWorldRoots may just have lengthened roots_.
        if (root == roots_.size()) break;
        // Roots are captured strictly in order: each one passed on the way down has been captured
        // already, so `root` can't get ahead of captured_. Later points reuse what earlier ones
        // collected.
        if (root == captured_) CaptureNextRoot();
        std::size_t end = next;
        while (end < targets_.size() && targets_[end].root == root) ++end;
        Vec2 canvasPoint{0.0f};
        if (roots_[root]->ScreenToCanvas(screenPoint, canvasPoint)) {
            for (std::size_t i = next; i < end; ++i) {
                const Target& t = targets_[i];
                if (t.localRect.Contains(Apply(t.canvasToLocal, canvasPoint))) return t.graphic;
            }
        }
        // Moves on even when the canvas gave no point or no hit; otherwise the next root would
        // start at this one's targets.
        next = end;
    }
    return nullptr;
}

bool Interface::IsPointerOverInterface() {
    return RaycastAt(Input::MousePosition()) != nullptr;
}

Component* Interface::HandlerFor(const Graphic& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.components()) {
            if (c->isActiveAndEnabled() && !c->IsDestroying() && AsHandler(c.get())) return c.get();
        }
        // The root canvas's own components have been tried by now, so a handler there still
        // counts; nested canvases don't end the climb.
        if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            break;
    }
    return nullptr;
}

bool Interface::IsInteractable(const Graphic& hit) {
    // Climbs all the way up, past the root canvas, and reads the groups directly, so it reflects
    // their state at the moment of the call.
    for (const Transform* t = &hit.transform(); t; t = t->parent()) {
        if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
            g && !g->interactable) {
            return false;
        }
    }
    return true;
}

void Interface::BuildDrawList(UiDrawList& out) {
    out.Clear();
    std::vector<UiVertex> scratch;
    static std::vector<Canvas*> roots;  // nothing below calls out, so one list serves
    Canvas::RootsInDrawOrder(roots);
    static std::vector<UiDrawCommand> labels;  // nothing below calls out, so one list serves
    for (Canvas* root : roots) {
        const CanvasProjection projection(*root);
        // With labelsOnTop, text waits in `labels` until the whole canvas is walked, and images on
        // either side of a label can share a command. Image, text, image, text with one texture
        // makes three commands this way and four in plain tree order.
        std::vector<UiDrawCommand>& texts = root->labelsOnTop ? labels : out.commands;
        labels.clear();
        auto draw = [&](const UiNode& node) {
            Graphic* g = GraphicOf(node);
            if (!g) return;
            if (const auto* image = ComponentAs<Image>(g)) {
                DrawImage(*image, node, projection, scratch, out);
            } else if (const auto* text = ComponentAs<Text>(g)) {
                DrawText(*text, node, projection, texts);
            }
        };
        WalkForward(root->transform(), nullptr, *root, draw);
        // Runs before the next root is walked, so a canvas's labels stay beneath the canvases
        // drawn after it. The list is empty when the text went straight to out.commands.
        for (UiDrawCommand& label : labels) out.commands.push_back(std::move(label));
    }
}

void Interface::ForEachElement(CanvasMode mode,
                               const std::function<void(GameObject&, const UiGroupState&)>& visit) {
    // A list of its own: a visit may ask the interface anything, this walk included. No frame
    // walks the tree this way any more (the eye reads ShownElements), so the list is not kept.
    std::vector<Canvas*> roots;
    Canvas::RootsInDrawOrder(roots);
    for (Canvas* root : roots) {
        if (root->renderMode == mode) VisitShown(root->transform(), UiGroupState{}, visit);
    }
}

void InterfaceSystem::Update(float) {
    // Stamped before any handler is called, so a handler asking pressStartedOnInterface gets the
    // answer Down has just stored instead of causing another raycast.
    processed_frame_ = Time::FrameCount();
    const Vec2 position = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Down(position);
    } else if (pressing_ && position != last_position_) {
        Drag(position);
    }
    // Not part of the chain above, so a press and release within one frame yields both events.
    // Without a press under way, as after a scene was unloaded with the button held, the release
    // is ignored.
    if (Input::GetMouseButtonUp(0) && pressing_) Up(position);
}

void InterfaceSystem::SceneUnloaded() {
    pressed_element_.Reset();
    pressed_handler_.Reset();
    pressing_ = false;
    press_on_interface_ = false;
}

bool InterfaceSystem::pressStartedOnInterface() const {
    // Behaviours run before this system: on the frame of a press, answer from the press itself.
    if (processed_frame_ != Time::FrameCount() && Input::GetMouseButtonDown(0)) {
        return Interface::IsPointerOverInterface();
    }
    return press_on_interface_;
}

void InterfaceSystem::Down(const Vec2& position) {
    Graphic* hit = Interface::RaycastAt(position);
    pressing_ = true;
    press_on_interface_ = hit != nullptr;
    press_position_ = last_position_ = position;
    pressed_element_ = hit;
    Component* handler =
        hit && Interface::IsInteractable(*hit) ? Interface::HandlerFor(*hit) : nullptr;
    // All the press state is in place before the handler is called. The handler stays the same
    // until release, so drags keep reaching it after the pointer has left its element.
    pressed_handler_ = handler;
    if (handler) AsHandler(handler)->OnPointerDown({position, position, Vec2{0.0f}, 0});
}

void InterfaceSystem::Drag(const Vec2& position) {
    const Vec2 delta = position - last_position_;
    // Updated even without a handler, so each delta covers one move: x going 10, 14, 20 gives 4
    // and then 6.
    last_position_ = position;
    Component* handler = pressed_handler_.Get();
    // A handler that is disabled misses drags but is not let go; if enabled again before release,
    // it receives them again.
    if (handler && handler->isActiveAndEnabled()) {
        AsHandler(handler)->OnDrag({position, press_position_, delta, 0});
    }
}

void InterfaceSystem::Up(const Vec2& position) {
    pressing_ = false;
    // Built before last_position_ is overwritten, since the delta is measured from it.
    const PointerEventData e{position, press_position_, position - last_position_, 0};
    last_position_ = position;
    Component* handler = pressed_handler_.Get();
    // Let go before the callback, so code run by the handler finds the press already over. Unlike
    // a drag, the up event also goes to a disabled handler.
    pressed_handler_.Reset();
    if (!handler) return;
    const Ref<Component> keep = handler;
    AsHandler(handler)->OnPointerUp(e);
    // The up handler may have destroyed or hidden things: look again before clicking.
    handler = keep.Get();
    if (!handler || !handler->isActiveAndEnabled()) return;
    Graphic* hit = Interface::RaycastAt(position);
    // A click needs the release point to lead to the same handler, not the same graphic: pressing
    // on a button's label and releasing on its background still clicks. If a canvas group above
    // has turned non-interactable meanwhile, there is no click.
    if (hit && Interface::IsInteractable(*hit) && Interface::HandlerFor(*hit) == handler) {
        AsHandler(handler)->OnPointerClick(e);
    }
}

}  // namespace engine
