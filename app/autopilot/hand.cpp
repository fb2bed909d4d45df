#include "app/autopilot/hand.h"

namespace app {

using engine::InputEvent;
using engine::Vec2;

void Hand::Queue(InputEvent::Type type, int button, const Vec2& at, int framesBefore) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    pending_.push_back({e, framesBefore});
}

void Hand::Steer(const Vec2& stick) {
    if (busy()) return;
    const float length = glm::length(stick);
    const Vec2 push = length > 1.0f ? stick / length : stick;
    if (!dragging_) {
        Queue(InputEvent::Type::kPointerDown, 0, anchor_, 0);
        dragging_ = true;
        drag_origin_ = anchor_;
        finger_ = anchor_;
    }
    // Up the screen is -y in the reference frame.
    const Vec2 target = drag_origin_ + Vec2{push.x, -push.y} * kStickReach;
    if (glm::length(target - finger_) > 0.5f) {
        finger_ = target;
        moved_ = true;
    }
}

void Hand::Release() {
    if (!dragging_) return;
    Queue(InputEvent::Type::kPointerUp, 0, finger_, 0);
    dragging_ = false;
    moved_ = false;
}

void Hand::Tap(const Vec2& point) {
    Release();
    // Over the spot first, pressed on the next frame and let go two frames later, as a finger.
    Queue(InputEvent::Type::kPointerMove, 0, point, 1);
    Queue(InputEvent::Type::kPointerDown, 0, point, 1);
    Queue(InputEvent::Type::kPointerUp, 0, point, 2);
}

void Hand::Emit(std::vector<InputEvent>& events) {
    bool pressed = false;
    while (!pending_.empty()) {
        if (pending_.front().framesBefore > 0) {
            --pending_.front().framesBefore;
            break;
        }
        pressed |= pending_.front().event.type == InputEvent::Type::kPointerDown;
        events.push_back(pending_.front().event);
        pending_.pop_front();
    }
    // The stick centres on where the press lands, so the finger moves from the next frame on.
    if (pending_.empty() && dragging_ && moved_ && !pressed) {
        InputEvent move;
        move.type = InputEvent::Type::kPointerMove;
        move.position = finger_;
        events.push_back(move);
        moved_ = false;
    }
}

}  // namespace app
