#pragma once
// FitToText: an element that grows and shrinks with a label on it, so a counter's pill holds
// "0" and "73.93K" alike without the digits running into its icon or past its edge. The label
// is laid out from the element's left edge, `before` pixels in (room for an icon). Runs after
// the frame's updates, when the label's text for the frame is set.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {

class FitToText : public Behaviour {
public:
    Ref<Text> text;
    float before = 0.0f;
    float after = 0.0f;
    float minWidth = 0.0f;

    void LateUpdate() override;
};

}  // namespace engine
