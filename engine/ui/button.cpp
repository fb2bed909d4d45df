/*
 * Turns pointer events and the interactable switch into two flags; each change of them goes on to
 * ApplyTint, which picks the tint afresh from the current state.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() const {
    Graphic* g = Target();
    if (!g) return;
    if (!isActiveAndEnabled()) {
        g->SetTint(Color::White());
    } else if (!interactable_) {
        g->SetTint(disabledTint);
    } else {
        g->SetTint(pressed_ ? pressedTint : normalTint);
    }
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    // Drops a press in progress, so switching back on does not bring back the pressed tint.
    if (!on) pressed_ = false;
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable_) onClick.Publish();
}

}  // namespace engine
