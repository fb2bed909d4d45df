/*
 * Measures the label each frame, pins it to the element's left edge, then sizes the element round
 * it.
 */
#include "engine/ui/fit_to_text.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void FitToText::LateUpdate() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    RectTransform* label = text ? text->rectTransform() : nullptr;
    if (!self || !label) return;
    const float width = text->PreferredSize().x;
    label->SetAnchors(Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f});
    label->SetPivot(Vec2{0.0f, 0.5f});
    label->SetAnchoredPosition(Vec2{before, 0.0f});
    label->SetSizeDelta(Vec2{width, label->sizeDelta().y});
    // With before 60, width 80 and after 20 this gives 160, unless minWidth is larger.
    self->SetSizeDelta(Vec2{std::max(minWidth, before + width + after), self->sizeDelta().y});
}

}  // namespace engine
