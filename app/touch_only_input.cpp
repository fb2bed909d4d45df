#include "app/touch_only_input.h"

namespace app {

void TouchOnlyInput::Poll(double time, std::vector<engine::InputEvent>& events) {
    if (!source_) return;
    polled_.clear();
    source_->Poll(time, polled_);
    using Type = engine::InputEvent::Type;
    for (const engine::InputEvent& e : polled_) {
        const bool key = e.type == Type::kKeyDown || e.type == Type::kKeyUp;
        const bool pointer = e.type == Type::kPointerDown || e.type == Type::kPointerUp ||
                             e.type == Type::kPointerMove;
        // The back button still leaves the game: it comes as a quit of its own.
        if (key || (pointer && e.button != 0)) continue;
        events.push_back(e);
    }
}

}  // namespace app
