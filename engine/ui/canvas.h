#pragma once
// Canvas: the root of a tree of interface elements.
//
// A screen canvas covers the portrait reference frame, 1080 x 1920; the window scales that frame
// to fit the window, letterboxed (ReferenceFit). A world canvas lies in the 3D scene on its
// object's transform (one local unit per canvas pixel, so scale the object down, e.g. 0.01); its
// elements are projected to the screen through the main camera and drawn over the scene.
//
// Draw order: world canvases first (by sortingOrder, then farthest first), then screen
// canvases by sortingOrder; within a canvas, hierarchy order (a parent under its children,
// later siblings on top), its labels last where it puts them on top. Pointer hit testing walks the
// same order backwards.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/render/active_set.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

enum class CanvasMode { kScreen, kWorld };

class Canvas : public Behaviour {
public:
    static constexpr bool kKeptByWatchers = true;
    CanvasMode renderMode = CanvasMode::kScreen;
    int sortingOrder = 0;
    // A root canvas's labels drawn after all of its images, over them, instead of in hierarchy
    // order: a canvas of many small pictures with labels beside them (flying coins, pop-ups
    // with an icon) then draws in one batch of images and one of text, where each switch from
    // a picture to a label would start a new draw.
    bool labelsOnTop = false;

    // A canvas with no canvas above it; nested canvases are drawn as part of their root.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Canvas plane (the root's local space: y up, origin at the root's pivot) to the screen
    // (reference frame, y down). z is the depth in front of the camera for a world canvas
    // (negative: behind), 0 for a screen canvas.
    Vec3 CanvasToScreen(const Vec2& canvasPoint) const;
    // The canvas-plane point under a screen point; false if the screen point does not meet it
    // (a world canvas seen edge-on or behind the camera).
    bool ScreenToCanvas(const Vec2& screenPoint, Vec2& canvasPoint) const;

    // Root canvases, active and enabled, in draw order, into `out`.
    static void RootsInDrawOrder(std::vector<Canvas*>& out);
    // The same for the screen canvases alone (they are drawn after every world canvas).
    static void ScreenRootsInDrawOrder(std::vector<Canvas*>& out);
    // Every active and enabled canvas, nested ones included (no order).
    static const std::vector<Canvas*>& Active() { return Registry().items(); }
    static std::uint64_t ActiveVersion() { return Registry().version(); }

    void OnEnable() override { Registry().Add(this); }
    void OnDisable() override { Registry().Remove(this); }

private:
    friend class ActiveSet<Canvas>;
    static ActiveSet<Canvas>& Registry();
    std::size_t active_slot_ = ActiveSet<Canvas>::kNone;
    // What isRootCanvas last found, and the scene's layout and components it found it in.
    mutable bool root_ = true;
    mutable std::uint64_t root_layout_ = ~0ull;
    mutable std::uint64_t root_components_ = ~0ull;
};

// The map from a canvas plane to the screen, with the camera's matrices taken once, for
// projecting many points (Canvas::CanvasToScreen in bulk).
class CanvasProjection {
public:
    explicit CanvasProjection(const Canvas& canvas);
    Vec3 ToScreen(const Vec2& canvasPoint) const;

private:
    bool world_ = false;
    bool has_camera_ = false;
    Vec2 pivot_offset_{0.0f};
    Mat4 camera_from_canvas_{1.0f};
    Mat4 projection_{1.0f};
};

// Creates an object with a RectTransform and a Canvas (a root canvas unless `parent` is under
// one). A screen canvas covers the reference frame; a world canvas is `size` canvas pixels.
Canvas* CreateCanvas(const std::string& name, CanvasMode mode = CanvasMode::kScreen,
                     Transform* parent = nullptr,
                     const Vec2& size = Vec2{kReferenceWidth, kReferenceHeight});

// How the reference frame sits in a window: scaled uniformly to fit, centred (letterboxed).
struct ReferenceFit {
    float scale = 1.0f;  // window pixels per reference pixel
    Vec2 offset{0.0f};   // window position of the frame's top-left corner
    Vec2 ToWindow(const Vec2& reference) const { return offset + reference * scale; }
    Vec2 ToReference(const Vec2& window) const { return (window - offset) / scale; }
    static ReferenceFit ForWindow(int windowWidth, int windowHeight);
};

}  // namespace engine
