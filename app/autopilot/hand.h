#pragma once
// Hand: the autopilot's fingers. It turns intentions (steer this way, tap there, click the
// secondary button) into the pointer events a person's finger or mouse would make, in the
// portrait reference frame.
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace app {

class Hand {
public:
    // Where a walking drag starts: low in the play area, clear of the interface.
    static constexpr engine::Vec2 kStickAnchor{540.0f, 1450.0f};
    // How far the finger moves from the anchor for a full push of the stick.
    static constexpr float kStickReach = 160.0f;

    // Holds the stick towards `direction` (screen space, y down; length 0..1). Starts a drag if
    // none is under way.
    void Steer(const engine::Vec2& direction);
    // Lifts the finger if a drag is under way.
    void Release();
    // A press and a release at `point` on the next two frames; ends any drag first.
    void Tap(const engine::Vec2& point);
    // A click of the secondary button at `point`.
    void SecondaryClick(const engine::Vec2& point);

    bool dragging() const { return dragging_; }
    bool busy() const { return !pending_.empty(); }

    // Emits this frame's events.
    void Emit(std::vector<engine::InputEvent>& events);

private:
    struct Pending {
        engine::InputEvent event;
        int framesAfter;  // frames to wait after the previous pending event
    };
    static engine::InputEvent Pointer(engine::InputEvent::Type type, int button,
                                      const engine::Vec2& at);
    std::vector<Pending> pending_;
    bool dragging_ = false;
    engine::Vec2 finger_{kStickAnchor};
    bool moved_ = false;
};

}  // namespace app
