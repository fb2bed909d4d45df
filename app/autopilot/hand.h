#pragma once
// Hand: the autopilot's finger. It turns intentions (hold the stick this way, tap there) into the
// pointer events a finger or a mouse would make, in the portrait reference frame, one gesture after
// the other.
#include <deque>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace app {

class Hand {
public:
    // How far the finger moves from where the drag began for a full push: the on-screen
    // stick's reach.
    static constexpr float kStickReach = 140.0f;

    // Where the next walking drag begins (a free spot of the play area).
    void SetAnchor(const engine::Vec2& anchor) { anchor_ = anchor; }
    // Holds the stick towards `stick` (x right, y up the screen; length 0..1), starting a drag
    // if none is under way. Ignored while a tap or a click is still going out.
    void Steer(const engine::Vec2& stick);
    // Lifts the finger if a drag is under way.
    void Release();
    // A press and a release at `point` (ends any drag first).
    void Tap(const engine::Vec2& point);

    bool dragging() const { return dragging_; }
    bool busy() const { return !pending_.empty(); }

    // Appends this frame's events.
    void Emit(std::vector<engine::InputEvent>& events);

private:
    struct Pending {
        engine::InputEvent event;
        int framesBefore;  // frames to wait before it goes out
    };
    void Queue(engine::InputEvent::Type type, int button, const engine::Vec2& at, int framesBefore);

    std::deque<Pending> pending_;
    engine::Vec2 anchor_{540.0f, 1450.0f};
    engine::Vec2 drag_origin_{0.0f};
    engine::Vec2 finger_{0.0f};
    bool dragging_ = false;
    bool moved_ = false;
};

}  // namespace app
