#pragma once
// Button: publishes onClick when a press that began on it ends on it, while interactable.
// Its target graphic (the Graphic on its object unless set) is tinted while pressed and while
// not interactable.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Behaviour, public PointerHandler {
public:
    // What a press reaches is kept beside the interface's lists (the autopilot's eye).
    static constexpr bool kKeptByWatchers = true;
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressed_; }

    Ref<Graphic> targetGraphic;
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    Graphic* Target() const;
    void ApplyTint() const;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
