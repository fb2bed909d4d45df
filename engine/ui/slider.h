#pragma once
// Slider: a value between minValue and maxValue shown by a fill rectangle that grows from the
// left (its right anchor follows the value) and an optional handle. When interactable, a press
// or drag on it sets the value from the pointer's position across it.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Slider : public Behaviour, public PointerHandler {
public:
    Event<float> onValueChanged;

    float minValue() const { return min_value_; }
    float maxValue() const { return max_value_; }
    // Sets the range (swapped if reversed) and clamps the value into it.
    void SetRange(float minValue, float maxValue);
    float value() const { return value_; }
    // Clamped into the range (rounded when wholeNumbers); publishes onValueChanged if it
    // changed. A value that is not a number is ignored. Setting it also lays out the fill and
    // handle, so set it once after assigning them.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool wholeNumbers = false;
    bool interactable = false;  // gauges by default
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override { DragTo(e.position); }
    void OnDrag(const PointerEventData& e) override { DragTo(e.position); }

private:
    bool Set(float v, bool notify);
    void UpdateVisuals() const;
    void DragTo(const Vec2& screenPoint);
    float min_value_ = 0.0f;
    float max_value_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
