/*
 * Keeps a value inside a range and shows it by moving the horizontal anchors of the fill and
 * handle. Range changes, direct values and pointer drags all end in Set, which clamps, stores,
 * lays out and then notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void Slider::SetRange(float minValue, float maxValue) {
    if (std::isnan(minValue) || std::isnan(maxValue)) return;
    // std::clamp in Set needs the lower bound first.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_value_ = minValue;
    max_value_ = maxValue;
    // Narrowing the range can move the value, and listeners then hear of it.
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

bool Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return false;
    v = std::clamp(v, min_value_, max_value_);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();  // also when unchanged, so newly assigned fill and handle catch up
    // Published last, so a listener that reads value() gets the new one.
    if (changed && notify) onValueChanged.Publish(value_);
    return changed;
}

float Slider::normalizedValue() const {
    const float span = max_value_ - min_value_;
    return span > 0.0f ? (value_ - min_value_) / span : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(min_value_ + (max_value_ - min_value_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() const {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the horizontal anchors follow the value.
        fill->SetAnchors({0.0f, fill->anchorMin().y}, {t, fill->anchorMax().y});
    }
    if (RectTransform* h = handleRect.Get()) {
        h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
    }
}

void Slider::DragTo(const Vec2& screenPoint) {
    if (!interactable) return;
    const RectTransform* rt = RectTransform::Of(gameObject());
    Vec2 local;
    if (!rt || !rt->ScreenToLocalPoint(screenPoint, local)) return;
    const Rect r = rt->rect();
    if (r.width <= 0.0f) return;
    // With width 200 and a centred pivot, r.x is -100, so a press at 50 gives 150 / 200 = 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

}  // namespace engine
