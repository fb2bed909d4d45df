#pragma once
// Eye: fills a Sight from the scene as it is drawn. It looks only at what is on the screen:
// it starts from the render data (the meshes shown, the canvases up) to the objects that hold
// them, projected through the main camera into the frame, their names, tags and labels, and
// reads the interface elements that are shown (faded-out panels are not seen, covered buttons
// cannot be pressed). It reads no game component and calls no game code.
#include <cstdint>
#include <vector>

#include "app/autopilot/sight.h"
#include "engine/core/math.h"
#include "engine/ui/interface_system.h"

namespace engine {
class Button;
class Camera;
class Text;
}  // namespace engine

namespace app {

class Eye {
public:
    // The sight is the eye's own, filled again in place at each look, so its lists keep their
    // room from one look to the next; its inView answers for the camera of the latest look.
    const Sight& Look(double time);
    // The element a press at a screen point would reach, as Interface::RaycastAt answers it,
    // while the interface is as the latest look saw it (one capture serves the look's buttons
    // and these).
    engine::Graphic* HitAt(const engine::Vec2& screenPoint);

    // The camera's view of the world as it is this frame: whether a world point shows on the
    // screen, clear of the edges (the matrices taken once for all the points of a look).
    class Frame {
    public:
        void Take(const engine::Camera& camera);
        bool Shows(const engine::Vec3& world) const;
        // Where a world point shows, in the reference frame (y down).
        engine::Vec2 OnScreen(const engine::Vec3& world) const;

    private:
        engine::Mat4 view_{1.0f};
        engine::Mat4 projection_{1.0f};
    };

    // A drawn object the eye knows what to make of, and what that is.
    struct Thing {
        const engine::GameObject* object;
        int kind;
    };
    // What an interface element is to the eye, from its names and components: worked out the
    // first time it shows after the interface's tree was walked or any name or parent changed,
    // kept until then.
    struct Part {
        bool known = false;
        bool stick = false;  // the on-screen stick's ring
        int label = 0;       // what its text tells, if it has one
        int press = 0;       // what its button is for, if it has one
        const engine::Button* button = nullptr;
        const engine::Text* text = nullptr;
        const engine::Graphic* graphic = nullptr;
        const engine::GameObject* row = nullptr;  // the recipe upgrade row it belongs to
    };

private:
    // What the list of things was found from: the scene's layout, the shown meshes and canvases.
    struct Layout {
        std::uint64_t names = ~0ull;
        std::uint64_t meshes = ~0ull;
        std::uint64_t canvases = ~0ull;
        bool operator==(const Layout&) const = default;
    };
    void FindThings();

    // Kept between looks, so a look makes no lists of its own.
    Sight sight_;
    Frame frame_;
    Layout layout_;
    std::vector<Thing> things_;
    engine::ShownElements shown_;
    std::vector<Part> parts_;  // by the shown elements' node
    std::uint64_t parts_walk_ = ~0ull;
    std::uint64_t parts_layout_ = ~0ull;
    engine::InterfaceHits hits_;
    bool shown_fresh_ = false;    // shown_ was brought up to date by the latest look
    bool hits_captured_ = false;  // hits_ was taken since
};

}  // namespace app
