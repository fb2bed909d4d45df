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
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"

namespace engine {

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

// The elements that take the pointer at one moment, top-most first: answers RaycastAt for many
// points with one walk of the interface, as long as nothing changes in between. A canvas is
// walked the first time a point gets that far down.
class InterfaceHits {
public:
    void Capture();
    Graphic* At(const Vec2& screenPoint);

private:
    void CaptureNextRoot();

    struct Target {
        Graphic* graphic;
        glm::mat3 canvasToLocal;
        Rect localRect;
        std::size_t root;  // index into roots_
    };
    std::vector<Canvas*> roots_;   // top-most first
    std::vector<Target> targets_;  // of roots_[0, captured_), in order
    std::size_t captured_ = 0;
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
