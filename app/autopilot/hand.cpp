#include "app/autopilot/hand.h"

#include <algorithm>

namespace app {

using engine::InputEvent;
using engine::Vec2;

InputEvent Hand::Pointer(InputEvent::Type type, int button, const Vec2& at) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    return e;
}

void Hand::Steer(const Vec2& direction) {
    if (busy()) return;
    float length = glm::length(direction);
    Vec2 push = length > 1.0f ? direction / length : direction;
    Vec2 target = kStickAnchor + push * kStickReach;
    if (!dragging_) {
        pending_.push_back({Pointer(InputEvent::Type::kPointerDown, 0, kStickAnchor), 0});
        dragging_ = true;
        finger_ = kStickAnchor;
    }
    if (glm::length(target - finger_) > 0.5f) {
        finger_ = target;
        moved_ = true;
    }
}

void Hand::Release() {
    if (!dragging_) return;
    pending_.push_back({Pointer(InputEvent::Type::kPointerUp, 0, finger_), 0});
    dragging_ = false;
    moved_ = false;
}

void Hand::Tap(const Vec2& point) {
    Release();
    pending_.push_back({Pointer(InputEvent::Type::kPointerMove, 0, point), 1});
    pending_.push_back({Pointer(InputEvent::Type::kPointerDown, 0, point), 0});
    pending_.push_back({Pointer(InputEvent::Type::kPointerUp, 0, point), 2});
}

void Hand::SecondaryClick(const Vec2& point) {
    Release();
    pending_.push_back({Pointer(InputEvent::Type::kPointerDown, 1, point), 1});
    pending_.push_back({Pointer(InputEvent::Type::kPointerUp, 1, point), 1});
}

void Hand::Emit(std::vector<InputEvent>& events) {
    // Pending gestures go out in order, each after its own gap of frames.
    while (!pending_.empty()) {
        if (pending_.front().framesAfter > 0) {
            --pending_.front().framesAfter;
            break;
        }
        events.push_back(pending_.front().event);
        pending_.erase(pending_.begin());
    }
    if (pending_.empty() && dragging_ && moved_) {
        events.push_back(Pointer(InputEvent::Type::kPointerMove, 0, finger_));
        moved_ = false;
    }
}

}  // namespace app
