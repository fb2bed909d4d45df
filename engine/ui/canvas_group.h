#pragma once
// CanvasGroup: fades and gates a whole subtree of interface elements. Alpha multiplies the
// colour of every element below; when not interactable, no element below receives pointer
// events (they still block the pointer); when not blocking, elements below are invisible to the
// pointer and presses fall through to whatever lies beneath.
#include <algorithm>

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    static constexpr bool kKeptByWatchers = true;
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
