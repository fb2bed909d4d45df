#pragma once
// TouchOnlyInput: the input of a touch device. Keys and the secondary pointer button reach
// nothing, so every development aid is off; the primary pointer stays, and acts as a touch.
// It sits before the recorder, so a recording holds only what got through.
#include <vector>

#include "engine/core/input.h"

namespace app {

class TouchOnlyInput : public engine::InputSource {
public:
    explicit TouchOnlyInput(engine::InputSource* source) : source_(source) {}
    void Poll(double time, std::vector<engine::InputEvent>& events) override;

private:
    engine::InputSource* source_;
    std::vector<engine::InputEvent> polled_;
};

}  // namespace app
